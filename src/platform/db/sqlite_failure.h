// Internal: turns an SQLite result code into a DbError.
#pragma once

#include "platform/db/db_error.h"

struct sqlite3;

namespace platform::db {

// NOTADB and CORRUPT become WrongPasswordOrDamaged, everything else Other.
DbError::Kind kindForSqliteCode(int rc);
[[noreturn]] void throwSqliteFailure(sqlite3* db, int rc, const QString& context);

} // namespace platform::db
