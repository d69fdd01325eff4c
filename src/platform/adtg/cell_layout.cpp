// Cell sizes per column type and the length-prefix rule of variable-length
// columns: fixed-length text/binary of at most 255 bytes has no prefix,
// otherwise the prefix is 1 byte up to 255 bytes of declared size, else 4.
#include "platform/adtg/cell_layout.h"

#include "platform/adtg/adtg.h"

namespace platform::adtg {

int fixedCellSize(DataType type) {
    switch (type) {
    case DataType::I1:
    case DataType::UI1: return 1;
    case DataType::I2:
    case DataType::UI2:
    case DataType::Bool: return 2;
    case DataType::I4:
    case DataType::UI4:
    case DataType::R4:
    case DataType::Error: return 4;
    case DataType::R8:
    case DataType::Currency:
    case DataType::Date:
    case DataType::I8:
    case DataType::UI8:
    case DataType::FileTime: return 8;
    case DataType::DbDate:
    case DataType::DbTime: return 6;
    case DataType::Variant:
    case DataType::Decimal:
    case DataType::Guid:
    case DataType::DbTimeStamp: return 16;
    case DataType::Numeric: return 19;
    case DataType::Bytes:
    case DataType::Str:
    case DataType::WStr: return -1;
    }
    return -2;
}

CellLayout cellLayout(const Column& column) {
    const int fixed = fixedCellSize(column.type);
    if (fixed >= 0)
        return {CellLength::Fixed, static_cast<std::uint32_t>(fixed)};
    if (fixed < -1) {
        throw AdtgError(QStringLiteral("column \"%1\" has the unsupported type %2")
                            .arg(column.name, typeName(column.type))
                            .toStdString());
    }
    const std::uint64_t maxBytes = column.type == DataType::WStr ? 2 * std::uint64_t{column.maxLength} : column.maxLength;
    if ((column.flags & ColumnFlag::FixedLength) && !(column.flags & ColumnFlag::Long) && maxBytes <= 255)
        return {CellLength::Fixed, static_cast<std::uint32_t>(maxBytes)};
    return {maxBytes <= 255 ? CellLength::Prefix1 : CellLength::Prefix4, 0};
}

}  // namespace platform::adtg
