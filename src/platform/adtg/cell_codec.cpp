// Cell encodings: little-endian integers and IEEE floats, VARIANT_BOOL,
// currency, DECIMAL/NUMERIC, the date types, GUIDs, VARIANT cells, and
// text/binary with or without a length prefix.
#include "platform/adtg/cell_codec.h"

#include "platform/adtg/calendar.h"
#include "platform/adtg/value_fit.h"
#include "platform/adtg/variant_cell.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform::adtg {

namespace {

// The first three GUID fields are little-endian integers, but the last 8 bytes are kept in stream
// order.
QUuid readGuid(ByteReader& in) {
    const std::uint32_t data1 = in.u32();
    const std::uint16_t data2 = in.u16();
    const std::uint16_t data3 = in.u16();
    const auto* d4 = reinterpret_cast<const unsigned char*>(in.bytes(8));
    return QUuid(data1, data2, data3, d4[0], d4[1], d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]);
}

void writeGuid(ByteWriter& out, const QUuid& id) {
    out.u32(id.data1);
    out.u16(id.data2);
    out.u16(id.data3);
    out.bytes(reinterpret_cast<const char*>(id.data4), 8);
}

// Text and binary: raw bytes of a cell, with or without a length prefix.
QByteArrayView readRaw(ByteReader& in, const CellLayout& layout) {
    // Fixed cells take layout.size bytes, and prefixed cells read a u8 or u32 byte count first.
    // The view points into the reader's buffer, so callers copy it before that buffer goes away.
    std::size_t size = layout.size;
    if (layout.length == CellLength::Prefix1)
        size = in.u8();
    else if (layout.length == CellLength::Prefix4)
        size = in.u32();
    return QByteArrayView(in.bytes(size), static_cast<qsizetype>(size));
}

void writeRaw(ByteWriter& out, const Column& column, const CellLayout& layout, QByteArrayView data, char padding,
              qsizetype unitsUsed, std::uint64_t unitsAllowed) {
    // maxLength is compared in characters for WStr and in bytes for Str and Bytes. For Str it is
    // the length after code-page encoding, which can differ from the character count.
    if (static_cast<std::uint64_t>(unitsUsed) > unitsAllowed) {
        refuseValue(column, QStringLiteral("value of %1 %2 is longer than the column's maximum of %3")
                           .arg(unitsUsed)
                           .arg(column.type == DataType::WStr ? QStringLiteral("characters") : QStringLiteral("bytes"))
                           .arg(unitsAllowed));
    }
    switch (layout.length) {
    case CellLength::Fixed:
        out.bytes(data.data(), data.size());
        // Fixed cells are padded to layout.size. WStr pads each UTF-16 unit as the low byte
        // padding then a high byte of zero, so ' ' gives a UTF-16 space; Bytes pad with zero
        // bytes.
        for (qsizetype i = data.size(); i < static_cast<qsizetype>(layout.size); ++i)
            out.u8(static_cast<std::uint8_t>(column.type == DataType::WStr && i % 2 == 1 ? 0 : padding));
        break;
    case CellLength::Prefix1:
        // A one-byte prefix can count at most 255 bytes, whatever the column's maxLength allows.
        if (data.size() > 255)
            refuseValue(column, QStringLiteral("value of %1 bytes exceeds the 255 bytes of a short cell").arg(data.size()));
        out.u8(static_cast<std::uint8_t>(data.size()));
        out.bytes(data.data(), data.size());
        break;
    case CellLength::Prefix4:
        out.u32(static_cast<std::uint32_t>(data.size()));
        out.bytes(data.data(), data.size());
        break;
    }
}

}  // namespace

Value decodeCell(ByteReader& in, const Column& column, const CellLayout& layout, TextCodec& codec) {
    switch (column.type) {
    // All integer types are widened to int64 except UI8, which stays uint64 so that its full range
    // survives.
    case DataType::I1: return std::int64_t{static_cast<std::int8_t>(in.u8())};
    case DataType::UI1: return std::int64_t{in.u8()};
    case DataType::I2: return std::int64_t{in.i16()};
    case DataType::UI2: return std::int64_t{in.u16()};
    case DataType::I4:
    case DataType::Error: return std::int64_t{in.i32()};
    case DataType::UI4: return std::int64_t{in.u32()};
    case DataType::I8: return in.i64();
    case DataType::UI8: return in.u64();
    case DataType::R4: return in.f32();
    case DataType::R8: return in.f64();
    case DataType::Currency: return Currency{in.i64()};
    // Any nonzero word reads as true; encoding always writes 0xFFFF or 0.
    case DataType::Bool: return in.u16() != 0;
    case DataType::Date: {
        // The offset is taken before the read so a range error from fromOleDate names the cell's
        // start, not the following byte.
        const std::size_t at = in.offset();
        const double days = in.f64();
        try {
            return fromOleDate(days);
        } catch (const AdtgError& error) {
            ByteReader::failAt(at, QString::fromStdString(error.what()));
        }
    }
    case DataType::FileTime: return fromFileTime(in.u64());
    case DataType::DbDate: {
        DateTime d;
        d.year = in.i16();
        d.month = in.u16();
        d.day = in.u16();
        return d;
    }
    case DataType::DbTime: {
        DateTime t;
        t.hour = in.u16();
        t.minute = in.u16();
        t.second = in.u16();
        return t;
    }
    case DataType::DbTimeStamp: {
        DateTime d;
        d.year = in.i16();
        d.month = in.u16();
        d.day = in.u16();
        d.hour = in.u16();
        d.minute = in.u16();
        d.second = in.u16();
        // Fractions above 999,999,999 are clamped rather than refused, so they pass checkDateTime
        // later.
        d.nanosecond = static_cast<int>(std::min<std::uint32_t>(in.u32(), 999'999'999));
        return d;
    }
    case DataType::Decimal:
        // Two leading bytes are skipped on read and written as zeros by encodeCell.
        in.skip(2);
        return readDecimalBody(in);
    case DataType::Numeric: {
        // precision, scale, sign (1 = positive), 16-byte little-endian magnitude
        in.skip(1);
        Decimal d;
        d.scale = in.u8();
        // Sign byte 0 means negative, and any other value reads as positive.
        d.negative = in.u8() == 0;
        d.low = in.u64();
        d.high = in.u64();
        return d;
    }
    case DataType::Guid: return readGuid(in);
    case DataType::Variant: return readVariant(in, column);
    case DataType::Bytes: return readRaw(in, layout).toByteArray();
    case DataType::Str: {
        const QByteArrayView raw = readRaw(in, layout);
        return codec.decode(raw.data(), raw.size());
    }
    case DataType::WStr: {
        const std::size_t at = in.offset();
        const QByteArrayView raw = readRaw(in, layout);
        // UTF-16 text needs an even byte count, so a prefix giving 7 bytes is rejected with the
        // cell's offset.
        if (raw.size() % 2 != 0)
            ByteReader::failAt(at, QStringLiteral("odd byte count in UTF-16 text"));
        QString text(raw.size() / 2, Qt::Uninitialized);
        std::memcpy(text.data(), raw.data(), static_cast<std::size_t>(raw.size()));
        return text;
    }
    }
    // Reached only for types the switch does not handle; fail throws, so nothing is returned.
    in.fail(QStringLiteral("column \"%1\" has the unsupported type %2").arg(column.name, typeName(column.type)));
}

void encodeCell(ByteWriter& out, const Column& column, const CellLayout& layout, const Value& value, TextCodec& codec) {
    using Limits32 = std::numeric_limits<std::int32_t>;
    switch (column.type) {
    // integerOf refuses values outside the given range; the cast then stores negatives in two's
    // complement, so -1 in I2 becomes 0xFFFF.
    case DataType::I1: out.u8(static_cast<std::uint8_t>(integerOf(column, value, -128, 127))); return;
    case DataType::UI1: out.u8(static_cast<std::uint8_t>(integerOf(column, value, 0, 255))); return;
    case DataType::I2: out.u16(static_cast<std::uint16_t>(integerOf(column, value, -32768, 32767))); return;
    case DataType::UI2: out.u16(static_cast<std::uint16_t>(integerOf(column, value, 0, 65535))); return;
    case DataType::I4:
    case DataType::Error:
        out.u32(static_cast<std::uint32_t>(integerOf(column, value, Limits32::min(), Limits32::max())));
        return;
    case DataType::UI4: out.u32(static_cast<std::uint32_t>(integerOf(column, value, 0, 0xFFFFFFFF))); return;
    case DataType::I8:
        out.u64(static_cast<std::uint64_t>(integerOf(column, value, std::numeric_limits<std::int64_t>::min(),
                                                     std::numeric_limits<std::int64_t>::max())));
        return;
    case DataType::UI8: out.u64(unsignedOf(column, value)); return;
    case DataType::R4: out.f32(static_cast<float>(floatingOf(column, value))); return;
    case DataType::R8: out.f64(floatingOf(column, value)); return;
    case DataType::Currency: out.u64(static_cast<std::uint64_t>(currencyOf(column, value).scaled)); return;
    case DataType::Bool: out.u16(booleanOf(column, value) ? 0xFFFF : 0x0000); return;
    // Date and FileTime accept only a DateTime value; toOleDate and toFileTime throw for values
    // they cannot represent.
    case DataType::Date: out.f64(toOleDate(exactly<DateTime>(column, value))); return;
    case DataType::FileTime: out.u64(toFileTime(exactly<DateTime>(column, value))); return;
    case DataType::DbDate:
    case DataType::DbTime:
    case DataType::DbTimeStamp: {
        const DateTime& d = exactly<DateTime>(column, value);
        // Each field only has to fit its 16-bit slot: year as signed, the rest as unsigned. So
        // month 13 is accepted here, unlike checkDateTime for Date.
        const auto field = [&](int v, int low, int high) {
            if (v < low || v > high)
                refuseValue(column, QStringLiteral("date/time %1 out of range").arg(d.toIsoString()));
            out.u16(static_cast<std::uint16_t>(v));
        };
        if (column.type != DataType::DbTime) {
            field(d.year, -32768, 32767);
            field(d.month, 0, 65535);
            field(d.day, 0, 65535);
        }
        if (column.type != DataType::DbDate) {
            field(d.hour, 0, 65535);
            field(d.minute, 0, 65535);
            field(d.second, 0, 65535);
        }
        if (column.type == DataType::DbTimeStamp) {
            if (d.nanosecond < 0 || d.nanosecond > 999'999'999)
                refuseValue(column, QStringLiteral("invalid fraction of a second"));
            out.u32(static_cast<std::uint32_t>(d.nanosecond));
        }
        return;
    }
    case DataType::Decimal:
        out.zeros(2);
        writeDecimalBody(out, column, decimalOf(column, value));
        return;
    case DataType::Numeric: {
        const Decimal d = decimalOf(column, value);
        // Precision comes from the column, not from the value; scale and sign come from the
        // decimal itself.
        out.u8(static_cast<std::uint8_t>(std::min<std::uint32_t>(column.precision, 255)));
        out.u8(d.scale);
        out.u8(d.negative ? 0 : 1);
        out.u64(d.low);
        out.u64(d.high);
        return;
    }
    case DataType::Guid: writeGuid(out, exactly<QUuid>(column, value)); return;
    case DataType::Variant: writeVariant(out, column, value); return;
    case DataType::Bytes: {
        const QByteArray& data = exactly<QByteArray>(column, value);
        writeRaw(out, column, layout, data, '\0', data.size(), column.maxLength);
        return;
    }
    case DataType::Str: {
        // The text is encoded with the code page before the length check, so characters the codec
        // turns into several bytes count as several.
        const QByteArray data = codec.encode(exactly<QString>(column, value));
        writeRaw(out, column, layout, data, ' ', data.size(), column.maxLength);
        return;
    }
    case DataType::WStr: {
        const QString& text = exactly<QString>(column, value);
        // The view borrows the QString's UTF-16 buffer, which stays alive through writeRaw; the
        // limit is checked in code units.
        const QByteArrayView data(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
        writeRaw(out, column, layout, data, ' ', text.size(), column.maxLength);
        return;
    }
    }
    // Types without a case here are refused through refuseValue.
    refuseValue(column, QStringLiteral("unsupported type"));
}

}  // namespace platform::adtg
