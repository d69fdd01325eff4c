// Query: keeps its SQL text and bindings, fills the static cursor on open.
#include "platform/db/query.h"

#include "platform/db/identifier.h"
#include "platform/db/statement.h"

#include <QSet>

namespace platform::db {

Query::Query(const Connection& connection, const QString& sql) : connection_(&connection) {
    setSql(sql);
}

void Query::setSql(const QString& sql) {
    QString text = sql;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setSqlLines(sql.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

void Query::setSqlLines(const QStringList& lines) {
    close();
    lines_ = lines;
}

QString Query::sql() const {
    return lines_.join(QLatin1Char('\n'));
}

QString Query::firstLine() const {
    return lines_.isEmpty() ? QString() : lines_.front();
}

void Query::setFirstLine(const QString& line) {
    close();
    if (lines_.isEmpty())
        lines_.append(line);
    else
        lines_.front() = line;
}

void Query::bind(int position, const QVariant& value) {
    positional_[position] = value;
}

void Query::bind(const QString& name, const QVariant& value) {
    for (auto& entry : named_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    named_.emplace_back(name, value);
}

void Query::clearBindings() {
    positional_.clear();
    named_.clear();
}

void Query::bindTo(Statement& statement) const {
    for (const auto& [position, value] : positional_)
        statement.bind(position, value);
    // A text swapped for another (callers save and restore the first line)
    // keeps its bindings; names the current text does not use are skipped.
    for (const auto& [name, value] : named_)
        if (statement.parameterIndex(name) > 0)
            statement.bind(name, value);
}

QString Query::sqlWithoutBlobs(const Statement& described) const {
    // SQLite reads every result column of a row when it steps, blobs and
    // their overflow pages included (each page decrypted), whether or not
    // the value is asked for: select NULL in their place instead.  SQLite
    // flattens the inner query, so the blobs' pages are not touched at all.
    QStringList columns;
    QSet<QString> names;
    bool leftOut = false;
    for (int c = 0; c < described.columnCount(); ++c) {
        ColumnInfo info;
        info.name = described.columnName(c);
        info.declaredType = described.columnDeclaredType(c);
        info.kind = fieldKindFromDeclaredType(info.declaredType);
        // Duplicate names (joins) cannot be told apart from outside.
        if (names.contains(info.name.toLower()))
            return {};
        names.insert(info.name.toLower());
        const bool kept = keepsColumn(info);
        leftOut = leftOut || !kept;
        columns << (kept ? quoteIdentifier(info.name) : QStringLiteral("NULL"));
    }
    if (!leftOut)
        return {};
    QString inner = sql().trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    if (inner.contains(QLatin1Char(';')))
        return {}; // more than one statement: leave the text alone
    return QStringLiteral("SELECT %1 FROM (\n%2\n)").arg(columns.join(QStringLiteral(", ")), inner);
}

void Query::open() {
    close();
    Statement statement(*connection_, sql());
    bindTo(statement);
    const QString withoutBlobs = blobTable_.isEmpty() ? QString() : sqlWithoutBlobs(statement);
    if (withoutBlobs.isEmpty()) {
        load(statement, false);
        return;
    }
    Statement rows(*connection_, withoutBlobs);
    bindTo(rows);
    load(statement, rows, false);
}

void Query::close() {
    clear();
    cachedRow_ = cachedColumn_ = -1;
    cachedBlob_ = QVariant();
}

void Query::readBlobsPerRow(const QString& table, const QString& keyField) {
    close();
    blobTable_ = table;
    blobKey_ = keyField;
}

bool Query::keepsColumn(const ColumnInfo& info) const {
    return blobTable_.isEmpty() || info.kind != FieldKind::Blob;
}

QVariant Query::cell(int column) const {
    if (current_ < 0 || keepsColumn(columns_[static_cast<size_t>(column)]))
        return RowSet::cell(column);
    if (cachedRow_ == current_ && cachedColumn_ == column)
        return cachedBlob_;
    const QVariant key = storedCell(requireField(blobKey_));
    Statement statement(*connection_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                          .arg(checkedIdentifier(columns_[static_cast<size_t>(column)].name),
                                               checkedIdentifier(blobTable_), checkedIdentifier(blobKey_)));
    statement.bind(1, key);
    QVariant value = statement.step() ? statement.columnValue(0) : QVariant();
    cachedRow_ = current_;
    cachedColumn_ = column;
    cachedBlob_ = value;
    return value;
}

void Query::requery() {
    open();
}

} // namespace platform::db
