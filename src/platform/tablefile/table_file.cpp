// Plan tables to and from ADTG files.
#include "platform/tablefile/table_file.h"

#include "platform/adtg/adtg.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/identifier.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVariantList>

namespace platform::tablefile {

using platform::adtg::Column;
using platform::adtg::Recordset;
using platform::db::FieldKind;

namespace {

// Takes the first number in parentheses: "VARCHAR(40)" gives 40. No number, or one outside 1 to
// 255, gives 255.
int declaredTextLength(const QString& declared) {
    static const QRegularExpression re(R"(\(\s*(\d+)\s*\))");
    const auto m = re.match(declared);
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n > 0 && n <= 255)
            return n;
    }
    return 255;
}

// Text leaves the switch and becomes a text column sized from the declared type.
Column columnFor(const platform::db::ColumnInfo& info) {
    switch (info.kind) {
    case FieldKind::Memo:
        return Column::memo(info.name);
    case FieldKind::Integer:
        return Column::integer(info.name);
    case FieldKind::Number:
        return Column::number(info.name);
    case FieldKind::Boolean:
        return Column::boolean(info.name);
    case FieldKind::DateTime:
        return Column::make(info.name, adtg::DataType::Date);
    case FieldKind::Blob:
        return Column::make(info.name, adtg::DataType::Bytes);
    case FieldKind::Text:
        break;
    }
    return Column::text(info.name, declaredTextLength(info.declaredType));
}

// A null or invalid variant becomes the null value. A date-time is split into fields, with
// milliseconds scaled to nanoseconds (250 ms becomes 250000000), and Text and Memo stay strings.
adtg::Value valueFor(const QVariant& v, FieldKind kind) {
    if (!v.isValid() || v.isNull())
        return std::monostate{};
    switch (kind) {
    case FieldKind::Integer:
        return static_cast<std::int64_t>(v.toLongLong());
    case FieldKind::Number:
        return v.toDouble();
    case FieldKind::Boolean:
        return v.toBool();
    case FieldKind::Blob:
        return v.toByteArray();
    case FieldKind::DateTime: {
        const QDateTime t = v.toDateTime();
        adtg::DateTime d;
        d.year = t.date().year();
        d.month = t.date().month();
        d.day = t.date().day();
        d.hour = t.time().hour();
        d.minute = t.time().minute();
        d.second = t.time().second();
        d.nanosecond = t.time().msec() * 1000000;
        return d;
    }
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }
    return v.toString();
}

// The reverse of valueFor for binding. Booleans become 1 or 0, both integer widths become
// qlonglong, and dates lose everything below milliseconds. Any other alternative is bound as text.
QVariant variantOf(const adtg::Value& v) {
    if (adtg::isNull(v))
        return QVariant();
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    if (const auto* b = std::get_if<QByteArray>(&v))
        return *b;
    if (const auto* f = std::get_if<bool>(&v))
        return *f ? 1 : 0;
    if (std::holds_alternative<std::int64_t>(v) || std::holds_alternative<std::uint64_t>(v))
        return static_cast<qlonglong>(adtg::toInt(v));
    if (std::holds_alternative<double>(v) || std::holds_alternative<float>(v))
        return adtg::toDouble(v);
    if (const auto* d = std::get_if<adtg::DateTime>(&v))
        return QDateTime(QDate(d->year, d->month, d->day), QTime(d->hour, d->minute, d->second, d->nanosecond / 1000000));
    return adtg::toText(v);
}

} // namespace

// Columns are added before the emptiness check, so an empty table still yields its schema. The
// cursor position is saved and restored around the walk, and each row is marked Unchanged with
// values in table-column order.
Recordset recordsetOf(platform::db::Table& table) {
    Recordset rs;
    const auto& cols = table.columns();
    for (const auto& c : cols)
        rs.columns.push_back(columnFor(c));
    if (table.isEmpty())
        return rs;
    const int keep = table.recNo();
    table.first();
    while (!table.eof()) {
        auto& row = rs.appendRow(adtg::RowStatus::Unchanged);
        for (size_t i = 0; i < cols.size(); ++i)
            row.values[i] = valueFor(table.value(cols[i].name), cols[i].kind);
        table.next();
    }
    table.moveTo(keep);
    return rs;
}

void saveTable(platform::db::Table& table, const QString& path) {
    adtg::saveFile(recordsetOf(table), path);
}

// The recordset is returned as it was read, including rows that replaceRows skipped.
Recordset loadTable(platform::db::Connection& connection, platform::db::Table& table, const QString& path) {
    Recordset rs = adtg::loadFile(path);
    replaceRows(connection, table, rs);
    return rs;
}

// File columns are matched to table fields by name. A field with no file column is inserted as
// NULL, and file columns the table lacks are ignored.
void replaceRows(platform::db::Connection& connection, platform::db::Table& table, const Recordset& rs) {
    const auto& cols = table.columns();
    // Table field index -> file column index (or -1).
    std::vector<int> source(cols.size(), -1);
    QStringList names, marks;
    for (size_t i = 0; i < cols.size(); ++i) {
        source[i] = rs.columnIndex(cols[i].name);
        names << platform::db::quoteIdentifier(cols[i].name);
        marks << "?";
    }
    // The table name is checked and the column names quoted, while the values go in as bound
    // parameters.
    const QString table_ = platform::db::checkedIdentifier(table.tableName());
    const QString insert = QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, names.join(", "), marks.join(", "));
    // A savepoint is a transaction of its own outside one and nests inside
    // one, so a caller may put several tables into one transaction.
    connection.execute("SAVEPOINT replace_rows");
    // All existing rows are deleted, then every row not marked Deleted is inserted, all within the
    // savepoint.
    try {
        connection.execute("DELETE FROM " + table_);
        for (const auto& row : rs.rows) {
            if (row.status == adtg::RowStatus::Deleted)
                continue;
            QVariantList params;
            for (size_t i = 0; i < cols.size(); ++i)
                params << (source[i] >= 0 ? variantOf(row.values[static_cast<size_t>(source[i])]) : QVariant());
            connection.execute(insert, params);
        }
        connection.execute("RELEASE replace_rows");
    } catch (...) {
        // Rolls back to the savepoint and releases it; errors from the cleanup are swallowed, so
        // the original exception is the one rethrown.
        try {
            connection.execute("ROLLBACK TO replace_rows");
            connection.execute("RELEASE replace_rows");
        } catch (...) {
        }
        throw;
    }
    // Reached only on success: the table is reloaded and put on its first row.
    table.refresh();
    table.first();
}

} // namespace platform::tablefile
