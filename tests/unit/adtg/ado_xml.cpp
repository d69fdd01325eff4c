// Reader for ADO's XML persistence format: the schema (s:AttributeType with
// s:datatype) gives the columns, rs:data the rows: plain z:row elements,
// rs:insert and rs:delete groups, and rs:update with rs:original followed by
// the changed attributes (and rs:forcenull for values set to NULL).
#include "ado_xml.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <stdexcept>

using namespace platform::adtg;

namespace adtg_test {

namespace {

// Every parse error ends the read with a std::runtime_error carrying this message.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// The two type attributes of a column's s:datatype element, kept as text until dataTypeOf picks
// the DataType from their combination.
struct ColumnText {
    QString name;
    QString xmlType;  // dt:type
    QString dbType;   // rs:dbtype
};

// An rs:dbtype listed in byDbType decides the type whatever dt:type says; for example, dt:type
// "string" with rs:dbtype "str" gives Str. Without an rs:dbtype, "string" is WStr and the plain
// table maps the rest. Any other combination throws, including a plain dt:type paired with an
// rs:dbtype that is not listed.
DataType dataTypeOf(const ColumnText& c) {
    static const std::map<QString, DataType> plain = {
        {"int", DataType::I4},       {"i1", DataType::I1},     {"i2", DataType::I2},       {"i8", DataType::I8},
        {"ui1", DataType::UI1},      {"ui2", DataType::UI2},   {"ui4", DataType::UI4},     {"ui8", DataType::UI8},
        {"r4", DataType::R4},        {"float", DataType::R8},  {"boolean", DataType::Bool}, {"uuid", DataType::Guid},
        {"date", DataType::DbDate},  {"time", DataType::DbTime}, {"bin.hex", DataType::Bytes}};
    static const std::map<QString, DataType> byDbType = {
        {"variantdate", DataType::Date}, {"timestamp", DataType::DbTimeStamp}, {"filetime", DataType::FileTime},
        {"currency", DataType::Currency}, {"decimal", DataType::Decimal},     {"numeric", DataType::Numeric},
        {"str", DataType::Str}};
    if (auto it = byDbType.find(c.dbType); it != byDbType.end())
        return it->second;
    if (c.xmlType == "string" && c.dbType.isEmpty())
        return DataType::WStr;
    if (auto it = plain.find(c.xmlType); it != plain.end() && c.dbType.isEmpty())
        return it->second;
    fail("unknown XML column type " + c.xmlType + "/" + c.dbType);
}

// An unsigned 128-bit integer from a compiler extension, wide enough to hold the Decimal's high
// and low words together.
__extension__ typedef unsigned __int128 Wide;

// 128-bit magnitude times 10 plus a digit.
void mulAdd(Decimal& d, unsigned digit) {
    // The high and low words are joined, the arithmetic is done in 128 bits and the result is
    // split again, so a carry out of the low word moves into the high word.
    const Wide value = ((static_cast<Wide>(d.high) << 64) | d.low) * 10 + digit;
    d.high = static_cast<std::uint64_t>(value >> 64);
    d.low = static_cast<std::uint64_t>(value);
}

// Exact decimal text ("-1.23", ".0000") at the given scale.
Decimal parseDecimal(QString text, int scale) {
    Decimal d;
    d.scale = static_cast<std::uint8_t>(scale);
    if (text.startsWith('-')) {
        d.negative = true;
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf('.');
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // More fraction digits than the scale allows would need rounding, so they are refused.
    if (fraction.size() > scale)
        fail("more decimal places than the scale: " + text);
    // The fraction is padded to the scale, so the digits read as one integer are the value times
    // 10^scale: "-1.23" at scale 4 reads 1 2 3 0 0, giving 12300 with negative set, and ".0000"
    // gives 0.
    fraction = fraction.leftJustified(scale, '0');
    // A second point, a sign anywhere but the first character, or any other non-digit fails here.
    for (QChar c : whole + fraction) {
        if (!c.isDigit())
            fail("not a decimal: " + text);
        mulAdd(d, static_cast<unsigned>(c.digitValue()));
    }
    return d;
}

// A DbTime value is all clock. Other values split at 'T' into date and clock, and text without a
// 'T' is all date; the fields of a part that is absent are not set here.
DateTime parseDateTime(const QString& text, DataType type) {
    DateTime v;
    QString date = text;
    QString clock;
    if (type == DataType::DbTime) {
        date.clear();
        clock = text;
    } else if (const qsizetype t = text.indexOf('T'); t >= 0) {
        date = text.left(t);
        clock = text.mid(t + 1);
    }
    if (!date.isEmpty()) {
        const QStringList parts = date.split('-');
        if (parts.size() != 3)
            fail("bad date " + text);
        v.year = parts[0].toInt();
        v.month = parts[1].toInt();
        v.day = parts[2].toInt();
    }
    if (!clock.isEmpty()) {
        const QStringList parts = clock.split(':');
        if (parts.size() != 3)
            fail("bad time " + text);
        v.hour = parts[0].toInt();
        v.minute = parts[1].toInt();
        const QStringList seconds = parts[2].split('.');
        v.second = seconds[0].toInt();
        // The fraction of a second is padded to nine digits so that it counts nanoseconds:
        // "12:30:05.5" gives 500000000.
        if (seconds.size() > 1)
            v.nanosecond = seconds[1].leftJustified(9, '0').toInt();
    }
    return v;
}

// Only the numeric conversions can clear ok; the decimal cases report their own errors by throwing
// from parseDecimal.
Value parseValue(const QString& text, const Column& column) {
    bool ok = true;
    Value v;
    switch (column.type) {
    case DataType::I1:
    case DataType::I2:
    case DataType::I4:
    case DataType::I8:
    case DataType::UI1:
    case DataType::UI2:
    // All signed types and the smaller unsigned ones are held as int64; only UI8 needs uint64.
    case DataType::UI4: v = std::int64_t{text.toLongLong(&ok)}; break;
    case DataType::UI8: v = std::uint64_t{text.toULongLong(&ok)}; break;
    case DataType::R4: v = text.toFloat(&ok); break;
    case DataType::R8: v = text.toDouble(&ok); break;
    // Any text other than "true", in any letter case, reads as false; "1" does too.
    case DataType::Bool: v = text.compare("true", Qt::CaseInsensitive) == 0; break;
    case DataType::Currency: {
        const Decimal d = parseDecimal(text, 4);
        // A Currency value is a 64-bit count of ten-thousandths, so only the low word is used:
        // "-1.0001" gives a magnitude of 10001, and 0 - 10001 wraps to the 64-bit pattern of
        // -10001.
        v = Currency{static_cast<std::int64_t>(d.negative ? 0 - d.low : d.low)};  // modular: keeps the minimum
        break;
    }
    case DataType::Decimal:
    case DataType::Numeric: v = parseDecimal(text, column.scale); break;
    case DataType::Date:
    case DataType::DbDate:
    case DataType::DbTime:
    case DataType::DbTimeStamp:
    case DataType::FileTime: v = parseDateTime(text, column.type); break;
    case DataType::Guid: v = QUuid::fromString(text); break;
    case DataType::Bytes: v = QByteArray::fromHex(text.toLatin1()); break;
    // The remaining types, such as WStr and Str, keep the text as it is.
    default: v = text;
    }
    if (!ok)
        fail("cannot read " + text + " as " + typeName(column.type));
    return v;
}

// Walks the XML once, building the columns from the schema and the rows from rs:data in document
// order, then sorts the rows by status. Each reader serves one read() call, which moves the table
// out.
class AdoXmlReader {
public:
    explicit AdoXmlReader(QIODevice* device) : xml_(device) {}

    Recordset read() {
        while (!xml_.atEnd()) {
            if (xml_.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Elements not matched below are entered rather than skipped, so a z:row or a group
            // nested inside them is still found.
            const QStringView name = xml_.qualifiedName();
            if (name == u"s:AttributeType")
                readColumn();
            else if (name == u"z:row")
                addRow(RowStatus::Unchanged);
            else if (name == u"rs:insert" || name == u"rs:delete")
                readGroup(name == u"rs:insert" ? RowStatus::Inserted : RowStatus::Deleted);
            else if (name == u"rs:update")
                readUpdate();
            // Anything else (xml, s:Schema, s:ElementType, rs:data, ...) is entered.
        }
        if (xml_.hasError())
            fail("XML error: " + xml_.errorString());
        // The order ADO writes rows to ADTG files.
        const auto rank = [](const Row& row) {
            switch (row.status) {
            case RowStatus::Deleted: return 0;
            case RowStatus::Changed: return 1;
            case RowStatus::Unchanged: return 2;
            case RowStatus::Inserted: return 3;
            }
            return 4;
        };
        std::stable_sort(table_.rows.begin(), table_.rows.end(),
                         [&](const Row& a, const Row& b) { return rank(a) < rank(b); });
        return std::move(table_);
    }

private:
    // Columns must come numbered 1, 2, 3 and so on in document order, each with s:datatype as its
    // first child element. The type, maxLength, precision and scale come from s:datatype; the
    // flags come from the attributes of both elements.
    void readColumn() {
        const QXmlStreamAttributes column = xml_.attributes();
        ColumnText text{column.value("name").toString(), {}, {}};
        if (column.value("rs:number").toInt() != static_cast<int>(table_.columns.size()) + 1)
            fail("columns out of order");
        if (!xml_.readNextStartElement() || xml_.qualifiedName() != u"s:datatype")
            fail("column without s:datatype");
        const QXmlStreamAttributes type = xml_.attributes();
        text.xmlType = type.value("dt:type").toString();
        text.dbType = type.value("rs:dbtype").toString();
        const auto yes = [](const QXmlStreamAttributes& attributes, const char* name) {
            return attributes.value(QLatin1String(name)) == u"true";
        };
        Column c = Column::make(text.name, dataTypeOf(text), type.value("dt:maxLength").toUInt(), false);
        c.flags = (yes(column, "rs:write") ? ColumnFlag::Write : 0) | (yes(type, "rs:fixedlength") ? ColumnFlag::FixedLength : 0) |
                  (yes(column, "rs:nullable") ? ColumnFlag::Nullable : 0) | (yes(type, "rs:maybenull") ? ColumnFlag::MaybeNull : 0) |
                  (yes(type, "rs:long") ? ColumnFlag::Long : 0);
        c.precision = type.value("rs:precision").toUInt();
        c.scale = type.value("rs:scale").toInt();
        table_.columns.push_back(c);
        // The first skip ends s:datatype and the second the enclosing s:AttributeType, which
        // leaves the reader after the column.
        xml_.skipCurrentElement();  // s:datatype
        xml_.skipCurrentElement();  // s:AttributeType
    }

    // Applies the attributes of the current z:row to `values` and consumes it.
    void applyRow(std::vector<Value>& values) {
        if (xml_.qualifiedName() != u"z:row")
            fail("expected z:row, found " + xml_.qualifiedName().toString());
        for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
            // rs:forcenull lists the space-separated names of the columns set to NULL.
            if (attribute.qualifiedName() == u"rs:forcenull") {
                for (const QString& name : attribute.value().toString().split(' ', Qt::SkipEmptyParts))
                    values.at(index(name)) = std::monostate{};
                continue;
            }
            // Every other attribute names a column; an unknown name throws through index().
            const int i = index(attribute.qualifiedName().toString());
            values.at(i) = parseValue(attribute.value().toString(), table_.columns[i]);
        }
        // Consuming the element means the caller's next readNextStartElement moves on to the row's
        // next sibling.
        xml_.skipCurrentElement();
    }

    int index(const QString& name) const {
        const int i = table_.columnIndex(name);
        if (i < 0)
            fail("unknown column " + name);
        return i;
    }

    void addRow(RowStatus status) {
        Row& row = table_.appendRow(status);
        applyRow(row.values);
    }

    // Every child element of rs:insert or rs:delete becomes a row of that status, and addRow
    // throws if a child is not a z:row. The loop stops at the group's end element.
    void readGroup(RowStatus status) {
        while (xml_.readNextStartElement())
            addRow(status);
    }

    // Each change is an rs:original holding the old row, followed by a z:row with only the changed
    // attributes. The new values start as a copy of the original, so unchanged columns keep their
    // old values: an original of ID 1 and NAME "A" with a z:row of NAME "B" gives the values 1 and
    // "B".
    void readUpdate() {
        while (xml_.readNextStartElement()) {
            if (xml_.qualifiedName() != u"rs:original")
                fail("rs:update without rs:original");
            Row& row = table_.appendRow(RowStatus::Changed);
            if (!xml_.readNextStartElement())
                fail("empty rs:original");
            applyRow(row.original);
            // Anything after the first z:row inside rs:original is skipped together with the rest
            // of that element.
            xml_.skipCurrentElement();  // rs:original
            row.values = row.original;
            if (!xml_.readNextStartElement())
                fail("rs:update without new values");
            applyRow(row.values);
        }
    }

    QXmlStreamReader xml_;
    Recordset table_;
};

// Each cell is written as the index of its variant alternative plus its text, or as NULL, so a
// value of the wrong type shows up even when its text matches.
std::string describe(const std::vector<Value>& values) {
    QStringList parts;
    for (const Value& v : values)
        parts << (isNull(v) ? QStringLiteral("NULL") : QString("%1:%2").arg(v.index()).arg(toText(v)));
    return parts.join(", ").toStdString();
}

}  // namespace

// The file is read in one pass and is closed when the QFile goes out of scope after read()
// returns.
Recordset readAdoXml(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot open " + path);
    return AdoXmlReader(&file).read();
}

// Compares the column count, then each column, then the row count, then each row in order, and
// describes only the first mismatch. A row mismatch prints the status and both value lists of each
// side, and column flags are printed in hex.
std::string firstDifference(const Recordset& actual, const Recordset& expected) {
    if (actual.columns.size() != expected.columns.size())
        return "column count " + std::to_string(actual.columns.size()) + " vs " + std::to_string(expected.columns.size());
    for (std::size_t i = 0; i < actual.columns.size(); ++i) {
        const Column& a = actual.columns[i];
        const Column& e = expected.columns[i];
        if (!(a == e)) {
            return QString("column %1: %2 %3 len %4 prec %5 scale %6 flags %7 vs %8 %9 len %10 prec %11 scale %12 flags %13")
                .arg(i)
                .arg(a.name, typeName(a.type))
                .arg(a.maxLength)
                .arg(a.precision)
                .arg(a.scale)
                .arg(a.flags, 0, 16)
                .arg(e.name, typeName(e.type))
                .arg(e.maxLength)
                .arg(e.precision)
                .arg(e.scale)
                .arg(e.flags, 0, 16)
                .toStdString();
        }
    }
    if (actual.rows.size() != expected.rows.size())
        return "row count " + std::to_string(actual.rows.size()) + " vs " + std::to_string(expected.rows.size());
    for (std::size_t r = 0; r < actual.rows.size(); ++r) {
        const Row& a = actual.rows[r];
        const Row& e = expected.rows[r];
        if (!(a == e)) {
            return "row " + std::to_string(r) + ": status " + std::to_string(static_cast<int>(a.status)) + " [" +
                   describe(a.values) + "] / [" + describe(a.original) + "] vs status " +
                   std::to_string(static_cast<int>(e.status)) + " [" + describe(e.values) + "] / [" +
                   describe(e.original) + "]";
        }
    }
    return {};
}

}  // namespace adtg_test
