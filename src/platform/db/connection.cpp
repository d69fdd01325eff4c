// Connection: open, key and verify an SQLCipher file; run plain statements.
#include "platform/db/connection.h"

#include "platform/db/db_error.h"
#include "platform/db/sqlite_failure.h"
#include "platform/db/statement.h"

// sqlite3_key() is only declared with the codec switch on.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QFileInfo>

namespace platform::db {

namespace {

QString readSingleText(const Connection& connection, const QString& sql) {
    Statement statement(connection, sql);
    return statement.step() ? statement.columnValue(0).toString() : QString();
}

} // namespace

Connection::Connection(const QString& path, const QString& password, OpenMode mode) {
    open(path, password, mode);
}

Connection::~Connection() {
    close();
}

void Connection::open(const QString& path, const QString& password, OpenMode mode) {
    close();

    const QFileInfo info(path);
    if (mode != OpenMode::Create && !info.exists())
        throw DbError(DbError::Kind::FileMissing, QStringLiteral("Database file not found: %1").arg(path));
    if (info.exists() && !info.isFile())
        throw DbError(DbError::Kind::Other, QStringLiteral("Not a file: %1").arg(path));
    // SQLite would take an empty file for a new database and write its first
    // page on the first transaction: a file to be opened is never that.
    if (mode != OpenMode::Create && info.size() == 0)
        throw DbError(DbError::Kind::WrongPasswordOrDamaged, QStringLiteral("Empty file: %1").arg(path), 26);
    if (password.isEmpty())
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("An empty password would leave the database unencrypted"));

    int flags = 0;
    switch (mode) {
    case OpenMode::ReadOnly:
        flags = SQLITE_OPEN_READONLY;
        break;
    case OpenMode::Exclusive:
    case OpenMode::ReadWrite:
        flags = SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::Create:
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DbError(DbError::Kind::Other, QStringLiteral("Cannot open %1: %2").arg(path, text), rc & 0xff);
    }
    db_ = db;
    path_ = path;
    mode_ = mode;
    // SQLite quietly opens a file it may not write read-only; a connection
    // that was asked to write says so now instead of at its first write.
    if (mode != OpenMode::ReadOnly && sqlite3_db_readonly(db_, "main") == 1) {
        close();
        throw DbError(DbError::Kind::Other, QStringLiteral("Cannot open %1 for writing: read-only").arg(path),
                      SQLITE_READONLY);
    }

    try {
        const QByteArray key = password.toUtf8();
        const int keyRc = sqlite3_key(db_, key.constData(), static_cast<int>(key.size()));
        if (keyRc != SQLITE_OK)
            throwSqliteFailure(db_, keyRc, QStringLiteral("Setting the key"));

        // Without SQLCipher underneath the key would silently do nothing.
        cipherVersion_ = readSingleText(*this, QStringLiteral("PRAGMA cipher_version"));
        if (cipherVersion_.isEmpty())
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("The SQLite library in use has no encryption (SQLCipher)"));

        if (mode == OpenMode::Exclusive)
            execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));

        // The key is applied lazily: the first read tells a wrong key or a
        // damaged file (SQLITE_NOTADB) apart from a good one.
        readSingleText(*this, QStringLiteral("SELECT count(*) FROM sqlite_master"));

        // Take the write lock now and keep it until close.
        if (mode == OpenMode::Exclusive) {
            execute(QStringLiteral("BEGIN EXCLUSIVE; COMMIT"));
        }
    } catch (const DbError& error) {
        close();
        if (error.kind() == DbError::Kind::WrongPasswordOrDamaged)
            throw DbError(
                error.kind(),
                QStringLiteral("Wrong password or damaged database file: %1 (%2)").arg(path, error.message()),
                error.sqliteCode());
        throw;
    }
}

void Connection::close() {
    if (db_) {
        // Hand the file back in rollback mode: the log is copied into it and
        // removed, so that read-only readers and tools find a plain file.
        // Should a statement still be running, SQLite refuses; the log is then
        // copied back at close and the next exclusive open finds WAL mode.
        if (writesThroughLog_)
            sqlite3_exec(db_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        writesThroughLog_ = false;
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    cipherVersion_.clear();
}

bool Connection::writeThroughLog() {
    if (mode_ != OpenMode::Exclusive || !db_)
        return false;
    if (!writesThroughLog_) {
        // The planner commits a record on every editing step. In rollback
        // mode each commit waits for three or four flushes to the disk; with
        // a write-ahead log it appends to the log and flushes only when the
        // log is copied back. A crash of the program loses no commit, a power
        // cut at most the last ones, and the file stays consistent. The lock
        // is exclusive, so the log's index lives in memory and no
        // shared-memory file is made.
        writesThroughLog_ =
            readSingleText(*this, QStringLiteral("PRAGMA journal_mode = WAL")).compare("wal", Qt::CaseInsensitive) == 0;
        if (writesThroughLog_)
            execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    return writesThroughLog_;
}

sqlite3* Connection::handle() const {
    if (!db_)
        throw DbError(DbError::Kind::Other, QStringLiteral("The database connection is closed"));
    return db_;
}

void Connection::execute(const QString& sql) {
    sqlite3* db = handle();
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        throw DbError(kindForSqliteCode(rc), QStringLiteral("%1 (%2)").arg(text).arg(rc & 0xff), rc & 0xff);
    }
}

void Connection::execute(const QString& sql, const QVariantList& parameters) {
    Statement statement(*this, sql);
    for (int i = 0; i < parameters.size(); ++i)
        statement.bind(i + 1, parameters.at(i));
    statement.execute();
}

qint64 Connection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(handle());
}

int Connection::changes() const {
    return sqlite3_changes(handle());
}

} // namespace platform::db
