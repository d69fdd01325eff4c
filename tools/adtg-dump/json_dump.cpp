// JSON writing for adtg-dump. Written by hand rather than with QJsonDocument
// so that 64-bit integers, currency and decimals keep every digit and
// columns keep their file order.
#include "json_dump.h"

#include <cmath>
#include <variant>

using namespace platform::adtg;

namespace {

void appendString(QByteArray& out, const QString& text) {
    out += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast keeps bytes at or above 0x80 out of this branch on platforms where char is
            // signed, since there they would be negative and pass the test.
            if (static_cast<unsigned char>(c) < 0x20)
                out += "\\u00" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

// Numbers that JSON can carry as number literals: integers, currency and
// decimals (exact text), finite floating point values.
bool isJsonNumber(const Value& value) {
    // NaN and infinities return false here, so appendValue writes them as quoted text, because
    // JSON has no literal for them.
    if (const auto* f = std::get_if<float>(&value))
        return std::isfinite(*f);
    if (const auto* d = std::get_if<double>(&value))
        return std::isfinite(*d);
    return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<std::uint64_t>(value) ||
           std::holds_alternative<Currency>(value) || std::holds_alternative<Decimal>(value);
}

void appendValue(QByteArray& out, const Value& value) {
    // Null is tested first and bool before the number test, so a boolean never reaches toText.
    if (isNull(value))
        out += "null";
    else if (const auto* flag = std::get_if<bool>(&value))
        out += *flag ? "true" : "false";
    else if (isJsonNumber(value))
        out += toText(value).toLatin1();
    else  // date/time (ISO 8601), GUID, text, binary (hex), NaN and infinities
        appendString(out, toText(value));
}

// Keys are the column names in column order. The loop stops at the shorter of values and columns,
// so surplus values, or columns without a value, are left out rather than padded with null.
void appendValues(QByteArray& out, const Recordset& table, const std::vector<Value>& values) {
    out += '{';
    for (std::size_t i = 0; i < values.size() && i < table.columns.size(); ++i) {
        if (i > 0)
            out += ',';
        appendString(out, table.columns[i].name);
        out += ':';
        appendValue(out, values[i]);
    }
    out += '}';
}

// The return after the switch covers a status value outside the four enumerators, which is then
// written as unchanged.
const char* statusName(RowStatus status) {
    switch (status) {
    case RowStatus::Unchanged: return "unchanged";
    case RowStatus::Inserted: return "inserted";
    case RowStatus::Changed: return "changed";
    case RowStatus::Deleted: return "deleted";
    }
    return "unchanged";
}

}  // namespace

// Writes one object with a columns array followed by a rows array. Each element starts on its own
// line after the opening bracket or comma, and the text ends with a newline.
QByteArray recordsetToJson(const Recordset& table) {
    QByteArray out;
    out += "{\"columns\":[";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const Column& column = table.columns[i];
        out += i > 0 ? ",\n" : "\n";
        out += "{\"name\":";
        appendString(out, column.name);
        out += ",\"type\":";
        appendString(out, typeName(column.type));
        out += ",\"maxLength\":" + QByteArray::number(column.maxLength);
        out += column.isNullable() ? ",\"nullable\":true" : ",\"nullable\":false";
        // hidden appears only for invisible columns, so its absence means the column is visible.
        if (!column.visible)
            out += ",\"hidden\":true";
        out += '}';
    }
    out += "],\n\"rows\":[";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const Row& row = table.rows[r];
        out += r > 0 ? ",\n" : "\n";
        out += "{\"status\":\"";
        out += statusName(row.status);
        out += "\",\"values\":";
        appendValues(out, table, row.values);
        // Only changed rows carry an original object; inserted, deleted and unchanged rows have
        // just their values.
        if (row.status == RowStatus::Changed) {
            out += ",\"original\":";
            appendValues(out, table, row.original);
        }
        out += '}';
    }
    out += "]}\n";
    return out;
}
