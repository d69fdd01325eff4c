// Text forms and readings of cell values, and the recordset conveniences
// the database layer uses to build and read tables.
#include "platform/adtg/recordset.h"

#include <limits>

#include <gtest/gtest.h>

using namespace platform::adtg;

namespace {

// Currency has four implied decimals: 15000 gives 1.5 and -1 gives -0.0001. Decimal keeps its
// scale even for zero, so scale 2 gives "0.00". Date fractions drop trailing zeros: 120000000 ns
// gives ".12". Negative years are zero-padded, as in -0001. Byte arrays print as lower-case hex
// and GUIDs as upper-case in braces.
TEST(AdtgValue, ExactTextOfNumbersAndDates) {
    struct Case {
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {Currency{std::numeric_limits<std::int64_t>::min()}, "-922337203685477.5808"},
        {Currency{15000}, "1.5"},
        {Currency{-1}, "-0.0001"},
        {Currency{0}, "0"},
        {Decimal{12345, 0, 4, true}, "-1.2345"},
        {Decimal{5, 0, 3, false}, "0.005"},
        {Decimal{0, 0, 2, false}, "0.00"},
        {Decimal{0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFull, 28, false}, "7.9228162514264337593543950335"},
        {Decimal{~0ull, ~0ull, 0, true}, "-340282366920938463463374607431768211455"},
        {DateTime{2026, 6, 12, 14, 30, 15, 0}, "2026-06-12T14:30:15"},
        {DateTime{-1, 1, 2, 3, 4, 5, 120000000}, "-0001-01-02T03:04:05.12"},
        {0.1, "0.1"},
        {1.5f, "1.5"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {QUuid("{01234567-89ab-cdef-0123-456789abcdef}"), "{01234567-89AB-CDEF-0123-456789ABCDEF}"},
        {QByteArray("\x00\xAB", 2), "00ab"},
        {true, "true"},
        {Value(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toText(c.value).toStdString(), c.text);
    }
}

// toInt rounds half away from zero: 2.5 gives 3, and -2.5f gives -3. Currency -25000 is -2.5 and
// also gives -3. A double of 1e300 saturates at the int64 maximum. The text "12" reads as 0 and
// false, so text is never parsed as a number. A negative Decimal zero is still false.
TEST(AdtgValue, NumericReadingsAcrossTypes) {
    struct Case {
        Value value;
        double asDouble;
        std::int64_t asInt;
        bool asBool;
    };
    const Case cases[] = {
        {Value(), 0.0, 0, false},
        {true, 1.0, 1, true},
        {std::int64_t{-7}, -7.0, -7, true},
        {2.5, 2.5, 3, true},
        {-2.5f, -2.5, -3, true},
        {1e300, 1e300, std::numeric_limits<std::int64_t>::max(), true},
        {Currency{-25000}, -2.5, -3, true},
        {Decimal{15, 0, 1, false}, 1.5, 2, true},
        {Decimal{0, 0, 3, true}, 0.0, 0, false},
        {QString("12"), 0.0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toText(c.value).toStdString());
        EXPECT_DOUBLE_EQ(toDouble(c.value), c.asDouble);
        EXPECT_EQ(toInt(c.value), c.asInt);
        EXPECT_EQ(toBool(c.value), c.asBool);
    }
}

// columnIndex ignores case, so "ident" finds IDENT, and it returns -1 for a missing name.
// appendRow sizes values to the columns with NULLs, and sizes original only for Changed rows.
TEST(AdtgValue, RecordsetHelpersFindColumnsAndAddRows) {
    Recordset table;
    table.columns = {Column::integer("POS"), Column::text("IDENT", 50), Column::number("BREITE")};
    EXPECT_EQ(table.columnIndex(u"ident"), 1);
    EXPECT_EQ(table.columnIndex(u"Breite"), 2);
    EXPECT_EQ(table.columnIndex(u"HOEHE"), -1);
    const Row& plain = table.appendRow();
    EXPECT_EQ(plain.values.size(), 3u);
    EXPECT_TRUE(isNull(plain.values[0]));
    EXPECT_TRUE(plain.original.empty());
    const Row& changed = table.appendRow(RowStatus::Changed);
    EXPECT_EQ(changed.original.size(), 3u);
}

// Passing false as the third argument to text drops 0x20 from the flags (0x24 becomes 0x04). For
// Currency, the length passed to make is ignored: 99 becomes 8. Precision, scale and visibility
// are the same for every builder.
TEST(AdtgValue, JetColumnBuildersDeclareTypesAsAdoDoes) {
    struct Case {
        Column column;
        DataType type;
        std::uint32_t maxLength;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {Column::text("T", 50), DataType::WStr, 50, 0x24},
        {Column::text("T", 50, false), DataType::WStr, 50, 0x04},
        {Column::memo("M"), DataType::WStr, 536870910, 0xA4},
        {Column::number("N"), DataType::R8, 8, 0x34},
        {Column::integer("I"), DataType::I4, 4, 0x34},
        {Column::boolean("B"), DataType::Bool, 2, 0x34},
        {Column::make("C", DataType::Currency, 99), DataType::Currency, 8, 0x34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(typeName(c.type).toStdString());
        EXPECT_EQ(c.column.type, c.type);
        EXPECT_EQ(c.column.maxLength, c.maxLength);
        EXPECT_EQ(c.column.flags, c.flags);
        EXPECT_EQ(c.column.precision, 0u);
        EXPECT_EQ(c.column.scale, 0);
        EXPECT_TRUE(c.column.visible);
    }
}

}  // namespace
