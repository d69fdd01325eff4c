// One prepared SQL statement with bound parameters (RAII over sqlite3_stmt*).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace platform::db {

class Connection;

// Values travel only through bindings; the SQL text holds placeholders
// (?, ?N, :name, @name, $name). Parameter positions are 1-based.
class Statement {
  public:
    // Prepares exactly one statement; trailing text other than blanks and
    // ';' is refused so that a second statement cannot ride along.
    Statement(const Connection& connection, const QString& sql);
    ~Statement();

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    int parameterCount() const;
    // Position of a named parameter; the name may be given with or without
    // its prefix (":KAT" or "KAT"). 0 when the statement has no such name.
    int parameterIndex(const QString& name) const;

    // QVariant dispatch: invalid/null → NULL, bool and integers → integer,
    // float/double → real, QByteArray → blob, QString → text,
    // QDate/QDateTime → ISO-8601 text. Other types throw DbError.
    void bind(int position, const QVariant& value);
    void bind(const QString& name, const QVariant& value);
    void bindText(int position, const QString& value);
    void bindInt(int position, qint64 value);
    void bindDouble(int position, double value);
    void bindBlob(int position, const QByteArray& value);
    void bindNull(int position);
    void clearBindings();

    // Advances; true when a result row is available. Throws DbError.
    bool step();
    // Steps until done, ignoring any rows.
    void execute();
    // Back to before the first row; bindings stay.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // Declared type of a table column; empty for expressions.
    QString columnDeclaredType(int column) const;
    // Current row's value: null → QVariant(), integer → qint64, real → double,
    // text → QString, blob → QByteArray.
    QVariant columnValue(int column) const;

  private:
    void check(int rc, const char* what) const;
    void checkPosition(int position) const;

    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace platform::db
