// Column declarations and small conveniences of the recordset model.
#include "platform/adtg/recordset.h"

#include "platform/adtg/cell_layout.h"

#include <utility>

namespace platform::adtg {

namespace {

// Size given to MEMO columns: the 2^29 - 2 characters Jet 4.0 reports for
// MEMO fields. Like any size above 127 characters it selects the 4-byte
// length prefix that long text needs.
constexpr std::uint32_t memoMaxLength = 536870910;

}  // namespace

// Maps each listed code to its DBTYPE name; the names follow the DBTYPE spelling rather than the
// enumerator, so Currency prints as "CY" and FileTime as "FILETIME".
QString typeName(DataType type) {
    switch (type) {
    case DataType::I2: return QStringLiteral("I2");
    case DataType::I4: return QStringLiteral("I4");
    case DataType::R4: return QStringLiteral("R4");
    case DataType::R8: return QStringLiteral("R8");
    case DataType::Currency: return QStringLiteral("CY");
    case DataType::Date: return QStringLiteral("DATE");
    case DataType::Error: return QStringLiteral("ERROR");
    case DataType::Bool: return QStringLiteral("BOOL");
    case DataType::Variant: return QStringLiteral("VARIANT");
    case DataType::Decimal: return QStringLiteral("DECIMAL");
    case DataType::I1: return QStringLiteral("I1");
    case DataType::UI1: return QStringLiteral("UI1");
    case DataType::UI2: return QStringLiteral("UI2");
    case DataType::UI4: return QStringLiteral("UI4");
    case DataType::I8: return QStringLiteral("I8");
    case DataType::UI8: return QStringLiteral("UI8");
    case DataType::FileTime: return QStringLiteral("FILETIME");
    case DataType::Guid: return QStringLiteral("GUID");
    case DataType::Bytes: return QStringLiteral("BYTES");
    case DataType::Str: return QStringLiteral("STR");
    case DataType::WStr: return QStringLiteral("WSTR");
    case DataType::Numeric: return QStringLiteral("NUMERIC");
    case DataType::DbDate: return QStringLiteral("DBDATE");
    case DataType::DbTime: return QStringLiteral("DBTIME");
    case DataType::DbTimeStamp: return QStringLiteral("DBTIMESTAMP");
    }
    // Reached for any code that is not an enumerator, such as a value read from a file: 0x88
    // prints as "0x0088", always four hex digits padded with zeros.
    return QStringLiteral("0x%1").arg(static_cast<unsigned>(type), 4, 16, QLatin1Char('0'));
}

// The flags always include Write; the others depend on the type. A fixed-size type ignores the
// maxLength argument and takes its cell size, so make("X", DataType::R8, 100) gets maxLength 8 and
// flags 0x04 | 0x10 | 0x20 = 0x34. Variable-length and unsupported types keep the given maxLength
// and never get FixedLength.
Column Column::make(QString name, DataType type, std::uint32_t maxLength, bool nullable) {
    Column column;
    column.name = std::move(name);
    column.type = type;
    const int fixedSize = fixedCellSize(type);
    // fixedSize is -1 for BYTES, STR and WSTR and -2 for unsupported codes; both keep the caller's
    // maxLength.
    column.maxLength = fixedSize >= 0 ? static_cast<std::uint32_t>(fixedSize) : maxLength;
    column.flags = ColumnFlag::Write;
    if (fixedSize >= 0)
        column.flags |= ColumnFlag::FixedLength;
    if (nullable)
        column.flags |= ColumnFlag::Nullable;
    // Precision is 28 for DECIMAL and 38 for NUMERIC; scale stays 0 for both.
    if (type == DataType::Decimal || type == DataType::Numeric) {
        column.precision = type == DataType::Decimal ? 28 : 38;
    }
    return column;
}

Column Column::text(QString name, std::uint32_t maxLength, bool nullable) {
    return make(std::move(name), DataType::WStr, maxLength, nullable);
}

// Adding Long (0x80) to the 0x24 of a nullable WSTR gives the 0xA4 of the table in the header.
Column Column::memo(QString name, bool nullable) {
    Column column = make(std::move(name), DataType::WStr, memoMaxLength, nullable);
    column.flags |= ColumnFlag::Long;
    return column;
}

Column Column::number(QString name, bool nullable) {
    return make(std::move(name), DataType::R8, 0, nullable);
}

Column Column::integer(QString name, bool nullable) {
    return make(std::move(name), DataType::I4, 0, nullable);
}

Column Column::boolean(QString name, bool nullable) {
    return make(std::move(name), DataType::Bool, 0, nullable);
}

// Linear scan in column order, so when two names differ only in case the first one wins.
int Recordset::columnIndex(QStringView name) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (QStringView(columns[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The returned reference points into rows and becomes invalid once a later append reallocates the
// vector. Only Changed rows get an original vector; for other statuses it stays empty.
Row& Recordset::appendRow(RowStatus status) {
    Row& row = rows.emplace_back();
    row.status = status;
    row.values.resize(columns.size());
    if (status == RowStatus::Changed)
        row.original.resize(columns.size());
    return row;
}

}  // namespace platform::adtg
