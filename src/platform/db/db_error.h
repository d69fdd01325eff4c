// Exception type for every failure of the catalog database layer.
#pragma once

#include <QString>

#include <stdexcept>

namespace platform::db {

class DbError : public std::runtime_error {
  public:
    enum class Kind {
        FileMissing,            // the database file does not exist
        WrongPasswordOrDamaged, // key does not fit, or the file is not a database
        Other,                  // anything else: SQL errors, read-only, misuse
    };

    DbError(Kind kind, const QString& message, int sqliteCode = 0);

    Kind kind() const { return kind_; }
    QString message() const { return message_; }
    // Primary SQLite result code when the failure came from SQLite, else 0.
    int sqliteCode() const { return sqliteCode_; }

  private:
    Kind kind_;
    QString message_;
    int sqliteCode_;
};

} // namespace platform::db
