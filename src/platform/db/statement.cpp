// Statement: prepare, bind, step and read one SQL statement.
#include "platform/db/statement.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/sqlite_failure.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>

#include <limits>
#include <utility>

namespace platform::db {

// Prepares the first statement, then prepares each remaining fragment only to test whether it is
// another statement; blanks, comments and ';' prepare to a null statement and pass.
Statement::Statement(const Connection& connection, const QString& sql) {
    sqlite3* db = connection.handle();
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK)
        throwSqliteFailure(db, rc, QStringLiteral("Preparing \"%1\"").arg(sql));
    // SQLITE_OK with a null statement means the text held only blanks or comments.
    if (!stmt_)
        throw DbError(DbError::Kind::Other, QStringLiteral("No SQL statement in \"%1\"").arg(sql));

    // Whatever follows must not be another statement (comments and ';' are fine).
    const char* end = text.constData() + text.size();
    while (tail && tail < end) {
        sqlite3_stmt* extra = nullptr;
        const char* next = nullptr;
        const int extraRc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &extra, &next);
        const bool isStatement = extra != nullptr;
        sqlite3_finalize(extra);
        // Example: "SELECT 1; SELECT 2" leaves tail at " SELECT 2", which prepares to a statement
        // and throws; "SELECT 1; -- done" leaves a tail that prepares to nothing.
        if (extraRc != SQLITE_OK || isStatement) {
            // The constructor is throwing, so the destructor will not run; stmt_ must be finalized
            // here or it would leak.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("Only one SQL statement allowed in \"%1\"").arg(sql));
        }
        // If SQLite consumed nothing, nothing more can be consumed, and stopping keeps the loop
        // from running forever.
        if (next == tail)
            break;
        tail = next;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The current statement is released before taking over the other's. Self-assignment is
        // skipped so the statement is not finalized and then reused.
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void Statement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK)
        throwSqliteFailure(stmt_ ? sqlite3_db_handle(stmt_) : nullptr, rc, QString::fromLatin1(what));
}

void Statement::checkPosition(int position) const {
    if (!stmt_)
        throw DbError(DbError::Kind::Other, QStringLiteral("Statement was moved from"));
    // SQLite reports the largest parameter index as the count, so positions 1..count are accepted;
    // 0 or count+1 throw here before SQLite sees them.
    if (position < 1 || position > sqlite3_bind_parameter_count(stmt_))
        throw DbError(
            DbError::Kind::Other,
            QStringLiteral("No parameter %1 (statement has %2)").arg(position).arg(parameterCount()));
}

int Statement::parameterCount() const {
    return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

// A name that already has a prefix is looked up as given. A bare name is tried with ':', '@' and
// '$' in that order, and the first match wins. Empty names and moved-from statements give 0.
int Statement::parameterIndex(const QString& name) const {
    if (!stmt_ || name.isEmpty())
        return 0;
    const QChar first = name.front();
    if (first == QLatin1Char(':') || first == QLatin1Char('@') || first == QLatin1Char('$'))
        return sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData());
    for (const char* prefix : {":", "@", "$"}) {
        const int index =
            sqlite3_bind_parameter_index(stmt_, (QByteArray(prefix) + name.toUtf8()).constData());
        if (index > 0)
            return index;
    }
    return 0;
}

void Statement::bind(int position, const QVariant& value) {
    // An invalid QVariant and a null one of any type both bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        bindNull(position);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        bindInt(position, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        bindInt(position, value.toLongLong());
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        // Unsigned values above the qint64 maximum cannot be stored as SQLite integers, so 2^63
        // throws instead of wrapping to a negative number.
        if (v > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("Integer too large for the database: %1").arg(v));
        bindInt(position, static_cast<qint64>(v));
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        bindDouble(position, value.toDouble());
        return;
    case QMetaType::QByteArray:
        bindBlob(position, value.toByteArray());
        return;
    case QMetaType::QString:
        bindText(position, value.toString());
        return;
    case QMetaType::QDate:
        // Dates become ISO-8601 text, with milliseconds for QDateTime; columnValue later returns
        // such a value as QString, not as a date.
        bindText(position, value.toDate().toString(Qt::ISODate));
        return;
    case QMetaType::QDateTime:
        bindText(position, value.toDateTime().toString(Qt::ISODateWithMs));
        return;
    default:
        // Any type not listed, such as QVariantList, is refused rather than converted through
        // toString.
        throw DbError(
            DbError::Kind::Other,
            QStringLiteral("Cannot bind a value of type %1").arg(QString::fromLatin1(value.typeName())));
    }
}

void Statement::bind(const QString& name, const QVariant& value) {
    const int position = parameterIndex(name);
    if (position == 0)
        throw DbError(DbError::Kind::Other, QStringLiteral("No parameter named %1").arg(name));
    bind(position, value);
}

void Statement::bindText(int position, const QString& value) {
    checkPosition(position);
    const QByteArray utf8 = value.toUtf8();
    check(
        sqlite3_bind_text(stmt_, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT),
        "Binding text");
}

void Statement::bindInt(int position, qint64 value) {
    checkPosition(position);
    check(sqlite3_bind_int64(stmt_, position, value), "Binding an integer");
}

void Statement::bindDouble(int position, double value) {
    checkPosition(position);
    check(sqlite3_bind_double(stmt_, position, value), "Binding a number");
}

void Statement::bindBlob(int position, const QByteArray& value) {
    checkPosition(position);
    // A null data pointer would bind NULL instead of an empty blob.
    if (value.isEmpty())
        check(sqlite3_bind_zeroblob(stmt_, position, 0), "Binding a blob");
    else
        check(sqlite3_bind_blob(stmt_, position, value.constData(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT),
              "Binding a blob");
}

void Statement::bindNull(int position) {
    checkPosition(position);
    check(sqlite3_bind_null(stmt_, position), "Binding NULL");
}

void Statement::clearBindings() {
    if (stmt_)
        sqlite3_clear_bindings(stmt_);
}

bool Statement::step() {
    if (!stmt_)
        throw DbError(DbError::Kind::Other, QStringLiteral("Statement was moved from"));
    const int rc = sqlite3_step(stmt_);
    // SQLITE_ROW leaves a row readable through columnValue until the next step or reset.
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // With prepare_v2 the precise code comes back from step itself.
    throwSqliteFailure(sqlite3_db_handle(stmt_), rc,
                       QStringLiteral("Running \"%1\"").arg(QString::fromUtf8(sqlite3_sql(stmt_))));
}

void Statement::execute() {
    while (step()) {
    }
}

void Statement::reset() {
    // sqlite3_reset keeps the bound values; call clearBindings as well to start again from NULLs.
    if (stmt_)
        sqlite3_reset(stmt_);
}

int Statement::columnCount() const {
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString Statement::columnName(int column) const {
    // An out-of-range column or a moved-from statement gives an empty string rather than throwing.
    const char* name = stmt_ ? sqlite3_column_name(stmt_, column) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

QString Statement::columnDeclaredType(int column) const {
    // SQLite gives no declared type for expressions and computed columns, so the result is an
    // empty string.
    const char* type = stmt_ ? sqlite3_column_decltype(stmt_, column) : nullptr;
    return type ? QString::fromUtf8(type) : QString();
}

QVariant Statement::columnValue(int column) const {
    if (!stmt_ || column < 0 || column >= sqlite3_column_count(stmt_))
        throw DbError(DbError::Kind::Other, QStringLiteral("No result column %1").arg(column));
    // The value's storage class decides the QVariant type, not the declared column type, so one
    // column can yield qint64 on one row and QString on another.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // Text is read before its byte count, as SQLite advises, and the explicit length keeps
        // embedded NUL characters.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        const int size = sqlite3_column_bytes(stmt_, column);
        // SQLite returns a null pointer for a zero-length blob; QByteArray("") keeps it an empty,
        // non-null value, distinct from SQL NULL, which yields QVariant().
        return QVariant(size > 0 ? QByteArray(data, size) : QByteArray(""));
    }
    default:
        return QVariant();
    }
}

} // namespace platform::db
