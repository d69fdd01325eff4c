// DbError: keeps kind, readable message and SQLite code together.
#include "platform/db/db_error.h"

namespace platform::db {

DbError::DbError(Kind kind, const QString& message, int sqliteCode)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message), sqliteCode_(sqliteCode) {}

} // namespace platform::db
