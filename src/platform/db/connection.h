// One open, keyed SQLCipher database file (RAII over sqlite3*).
#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;

namespace platform::db {

enum class OpenMode {
    ReadOnly,  // catalog browsing; every write is refused by SQLite
    Exclusive, // read-write with an exclusive file lock held while open
    ReadWrite, // read-write, shared (maintenance)
    Create,    // read-write, creates the file if missing (catalog builder)
};

class Connection {
  public:
    Connection() = default;
    // Opens at once; see open().
    Connection(const QString& path, const QString& password, OpenMode mode);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file and applies the key. Throws DbError:
    //   FileMissing             – no such file (modes other than Create)
    //   WrongPasswordOrDamaged  – the key does not fit, the file is no database
    //                             or it is empty (only Create starts from nothing;
    //                             an empty file is left as it is)
    //   Other                   – empty password, not on SQLCipher, locked, ...
    // An already open connection is closed first.
    void open(const QString& path, const QString& password, OpenMode mode);
    // Closing hands a file that was written through the log back in rollback
    // mode.
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // For the exclusive owner, once it knows the file is one it will keep:
    // commits go to a write-ahead log instead of a flushed rollback journal.
    // True when the log is in use (never for the other modes).
    bool writeThroughLog();

    QString path() const { return path_; }
    OpenMode mode() const { return mode_; }
    // PRAGMA cipher_version of the linked library, read at open.
    QString cipherVersion() const { return cipherVersion_; }

    // Runs one or more statements without parameters, e.g. "DELETE FROM POS".
    void execute(const QString& sql);
    // Runs one statement with positional parameters (?, ?2, ...), in order.
    void execute(const QString& sql, const QVariantList& parameters);

    qint64 lastInsertRowId() const;
    // Rows changed by the most recent INSERT, UPDATE or DELETE.
    int changes() const;

    // For Statement; throws DbError when the connection is closed.
    sqlite3* handle() const;

  private:
    sqlite3* db_ = nullptr;
    QString path_;
    OpenMode mode_ = OpenMode::ReadOnly;
    QString cipherVersion_;
    bool writesThroughLog_ = false;
};

} // namespace platform::db
