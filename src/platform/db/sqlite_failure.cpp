// Internal: SQLite result code and message → DbError.
#include "platform/db/sqlite_failure.h"

#include <sqlite3.h>

namespace platform::db {

DbError::Kind kindForSqliteCode(int rc) {
    // Extended codes keep the primary code in the low byte, so SQLITE_CORRUPT_VTAB (267) masks to
    // 11, which is SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return DbError::Kind::WrongPasswordOrDamaged;
    return DbError::Kind::Other;
}

void throwSqliteFailure(sqlite3* db, int rc, const QString& context) {
    // With a handle, the connection's detailed message is used; without one, only the code's
    // generic text is available.
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw DbError(kindForSqliteCode(rc),
                  QStringLiteral("%1: %2 (%3)").arg(context, QString::fromUtf8(text)).arg(rc & 0xff),
                  rc & 0xff);
}

} // namespace platform::db
