// Query: keeps its SQL text and bindings, fills the static cursor on open.
#include "platform/db/query.h"

#include "platform/db/identifier.h"
#include "platform/db/statement.h"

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

void Query::open() {
    close();
    Statement statement(*connection_, sql());
    for (const auto& [position, value] : positional_)
        statement.bind(position, value);
    // A text swapped for another (callers save and restore the first line)
    // keeps its bindings; names the current text does not use are skipped.
    for (const auto& [name, value] : named_)
        if (statement.parameterIndex(name) > 0)
            statement.bind(name, value);
    load(statement, false);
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
