// VARIANT and DECIMAL cell layouts. A VARIANT keeps its value, not its
// exact VARTYPE: integers are written as VT_I4 (VT_I8 when they need it).
#include "platform/adtg/variant_cell.h"

#include "platform/adtg/calendar.h"
#include "platform/adtg/value_fit.h"

#include <limits>

namespace platform::adtg {

namespace {

// VARTYPE codes of VARIANT cells.
enum VarType : std::uint16_t {
    VtEmpty = 0,
    VtNull = 1,
    VtI2 = 2,
    VtI4 = 3,
    VtR4 = 4,
    VtR8 = 5,
    VtCy = 6,
    VtDate = 7,
    VtBool = 11,
    VtDecimal = 14,
    VtI1 = 16,
    VtUi1 = 17,
    VtUi2 = 18,
    VtUi4 = 19,
    VtI8 = 20,
    VtUi8 = 21,
    VtInt = 22,
    VtUint = 23,
};

}  // namespace

// Reads the 14 bytes that follow the two reserved bytes: scale, sign, high 32 bits, low 64 bits.
// Inside a VARIANT cell the reserved pair is the VARTYPE that readVariant has already consumed, so
// 2 + 14 fills the 16-byte cell.
Decimal readDecimalBody(ByteReader& in) {
    Decimal d;
    d.scale = in.u8();
    // Only the top bit of the sign byte counts: 0x80 and 0xFF read as negative, and 0x00 or 0x7F
    // read as positive.
    d.negative = (in.u8() & 0x80) != 0;
    d.high = in.u32();
    d.low = in.u64();
    return d;
}

void writeDecimalBody(ByteWriter& out, const Column& column, const Decimal& d) {
    // The check runs before any byte of the body is written. In a VARIANT cell the VARTYPE has
    // already been written by then.
    if (d.high > 0xFFFFFFFFu || d.scale > 28)
        refuseValue(column, QStringLiteral("decimal %1 exceeds 96 bits or 28 decimal places").arg(d.toString()));
    out.u8(d.scale);
    out.u8(d.negative ? 0x80 : 0x00);
    out.u32(static_cast<std::uint32_t>(d.high));
    out.u64(d.low);
}

Value readVariant(ByteReader& in, const Column& column) {
    // Every value is read through a 16-byte sub-reader, so a read for one value stays inside its
    // own cell.
    ByteReader cell = in.sub(16);
    const std::uint16_t vt = cell.u16();
    // DECIMAL is tested before the skip because its body starts right after the VARTYPE at offset
    // 2. Every other value sits at offset 8, after 6 padding bytes.
    if (vt == VtDecimal)
        return readDecimalBody(cell);
    cell.skip(6);
    switch (vt) {
    case VtEmpty:
    case VtNull: return std::monostate{};
    // The byte is reinterpreted as signed: 0xFF reads as -1, while the same byte under VT_UI1
    // reads as 255.
    case VtI1: return std::int64_t{static_cast<std::int8_t>(cell.u8())};
    case VtUi1: return std::int64_t{cell.u8()};
    case VtI2: return std::int64_t{cell.i16()};
    case VtUi2: return std::int64_t{cell.u16()};
    case VtI4:
    case VtInt: return std::int64_t{cell.i32()};
    case VtUi4:
    // Widening into int64 keeps unsigned 32-bit values exact: 0xFFFFFFFF reads as 4294967295, not
    // -1.
    case VtUint: return std::int64_t{cell.u32()};
    case VtI8: return cell.i64();
    // VT_UI8 stays uint64_t because its values can exceed the int64 range.
    case VtUi8: return cell.u64();
    case VtR4: return cell.f32();
    case VtR8: return cell.f64();
    case VtCy: return Currency{cell.i64()};
    case VtDate: return fromOleDate(cell.f64());
    // Any non-zero word reads as true. writeVariant writes 0xFFFF for true.
    case VtBool: return cell.u16() != 0;
    default:
        in.fail(QStringLiteral("column \"%1\": unsupported VARIANT type %2").arg(column.name).arg(vt));
    }
}

// Writes the VARTYPE and 6 zero bytes, then the value, then zero padding measured from start so
// that each cell is exactly 16 bytes.
void writeVariant(ByteWriter& out, const Column& column, const Value& value) {
    const qsizetype start = out.size();
    const auto header = [&](std::uint16_t vt) {
        out.u16(vt);
        out.zeros(6);
    };
    if (const auto* flag = std::get_if<bool>(&value)) {
        header(VtBool);
        out.u16(*flag ? 0xFFFF : 0x0000);
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        // Example: -5 fits, so it is written as VT_I4 with the bits 0xFFFFFFFB. 2147483648 does
        // not fit, so it is written as VT_I8.
        const bool fits32 = *i >= std::numeric_limits<std::int32_t>::min() && *i <= std::numeric_limits<std::int32_t>::max();
        header(fits32 ? VtI4 : VtI8);
        if (fits32)
            out.u32(static_cast<std::uint32_t>(*i));
        else
            out.u64(static_cast<std::uint64_t>(*i));
    } else if (const auto* u = std::get_if<std::uint64_t>(&value)) {
        header(VtUi8);
        out.u64(*u);
    } else if (const auto* f = std::get_if<float>(&value)) {
        header(VtR4);
        out.f32(*f);
    } else if (const auto* d = std::get_if<double>(&value)) {
        header(VtR8);
        out.f64(*d);
    } else if (const auto* money = std::get_if<Currency>(&value)) {
        header(VtCy);
        out.u64(static_cast<std::uint64_t>(money->scaled));
    } else if (const auto* decimal = std::get_if<Decimal>(&value)) {
        // Unlike the header lambda, this writes no 6-byte pad: the 14-byte DECIMAL body follows
        // the VARTYPE directly.
        out.u16(VtDecimal);
        writeDecimalBody(out, column, *decimal);
    } else if (const auto* date = std::get_if<DateTime>(&value)) {
        header(VtDate);
        out.f64(toOleDate(*date));
    } else {
        wrongKind(column, value);  // ADO refuses text, binary and GUIDs in VARIANT cells too
    }
    // Example: VT_BOOL ends at 8 + 2 = 10 bytes, so 6 zeros follow. VT_R8 and DECIMAL end at 16,
    // so none follow.
    out.zeros(16 - (out.size() - start));
}

}  // namespace platform::adtg
