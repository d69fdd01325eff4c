// Byte-level behaviour on small hand-checked TableGrams: the worked example
// of the format notes (ID I4 not nullable, NAME WSTR(50) nullable; rows
// (1, "A") and (2, NULL)), presence-map bit order, length prefixes, and the
// reasons given for malformed input.
#include "platform/adtg/adtg.h"

#include <QCryptographicHash>

#include <functional>

#include <gtest/gtest.h>

using namespace platform::adtg;

namespace {

// QByteArray::fromHex skips the spaces, so the bytes can be laid out in groups. The offsets below
// and the checksum test depend on this exact content.
const QByteArray workedExample = QByteArray::fromHex(
    "01 07 54 47 21 00 00 00 00 02 19 00 B6 92 F2 3F 04 B2 CF 11 8D 23 00 AA 00 5F FE 58"
    "01 00 00 00 00 00 00 01 00 03 67 00 D2 AD 63 F6 02 EB CF 11 B0 E3 00 AA 00 3F 00 0F"
    "00 00 00 02 00 02 00 00 00 00 00 00 00 02 00 00 00 01 00 C1 3C 8E B6 EB 6D D0 11 8D"
    "F6 00 AA 00 5F FE 58 07 00 0B 00 00 00 04 00 01 00 00 00 13 00 00 00 04 00 01 00 00"
    "00 0D 00 00 00 00 00 0E 00 00 00 00 00 0F 00 00 00 00 00 10 00 00 00 00 00 12 00 00"
    "00 00 00 10 7C 00 02 00 BE 22 B5 C8 F3 5C CE 11 AD E5 00 AA 00 44 77 3D 04 00 7F 00"
    "00 00 02 00 FF FF 86 00 00 00 02 00 FF FF 22 00 00 00 04 00 1E 00 00 00 49 00 00 00"
    "04 00 00 00 00 00 C1 3C 8E B6 EB 6D D0 11 8D F6 00 AA 00 5F FE 58 05 00 04 00 00 00"
    "04 00 0F 00 00 00 05 00 00 00 04 00 02 00 00 00 03 00 00 00 04 00 0F 00 00 00 07 00"
    "00 00 04 00 32 00 00 00 08 00 00 00 04 00 03 00 00 00 06 21 00 80 01 00 01 00 02 00"
    "49 00 44 00 03 00 04 00 00 00 0A 00 00 00 FF 00 00 00 14 00 00 00 00 00 FF FF 06 25"
    "00 80 01 00 02 00 04 00 4E 00 41 00 4D 00 45 00 82 00 32 00 00 00 FF 00 00 00 FF 00"
    "00 00 64 00 00 00 00 00 FF FF 07 80 01 00 00 00 02 41 00 07 00 02 00 00 00 0F");

// Offsets in the worked example.
constexpr qsizetype rowsStart = 0x15A;
// left(endToken) gives the example without its end token.
constexpr qsizetype endToken = 0x169;

// Keeps the header and column descriptions up to rowsStart, puts the given row bytes in place of
// the example's rows and closes with the end token 0x0F.
QByteArray withRows(const char* rowsHex) {
    return workedExample.left(rowsStart) + QByteArray::fromHex(rowsHex) + QByteArray(1, '\x0F');
}

// Overwrites the bytes from the offset with the same number of bytes, so the length and every
// later offset stay the same.
QByteArray patched(QByteArray bytes, qsizetype at, const char* hex) {
    const QByteArray replacement = QByteArray::fromHex(hex);
    bytes.replace(at, replacement.size(), replacement);
    return bytes;
}

// Cell bytes of the only row of a one-column, non-nullable table (the bytes
// between the row token and the end token), and the value read back.
std::pair<QByteArray, Value> onlyCell(const Column& column, const Value& value) {
    Recordset table;
    table.columns = {column};
    // The empty table's last byte is its end token. With one row, a row token takes that offset
    // and is followed by the cell and a new end token, so the cell is the size - rowToken - 2
    // bytes in between.
    const qsizetype rowToken = save(table).size() - 1;  // where the end token of the empty table is
    table.appendRow().values[0] = value;
    const QByteArray bytes = save(table);
    EXPECT_EQ(bytes[rowToken], '\x07');
    EXPECT_EQ(bytes.back(), '\x0F');
    return {bytes.mid(rowToken + 1, bytes.size() - rowToken - 2), load(bytes).rows.at(0).values.at(0)};
}

// Both sides of every byte comparison go through hex(), so the expected strings may use any letter
// case and spacing, and a mismatch prints readable bytes.
std::string hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toStdString();
}

std::string hex(const char* text) {
    return hex(QByteArray::fromHex(text));
}

TEST(AdtgFormat, WorkedExampleDecodes) {
    // The checksum pins the example's bytes, so that the offsets used by the other tests point
    // where they are meant to.
    ASSERT_EQ(QCryptographicHash::hash(workedExample, QCryptographicHash::Sha256).toHex(),
              "540a0f8142afca5778c8f92f9bca7d0d7933c7250148997ca64b38faa3f2740b");
    const Recordset table = load(workedExample);
    ASSERT_EQ(table.columns.size(), 2u);
    // The expected columns are built with the Column helpers, then given the precision, scale and
    // flags the example is expected to carry.
    Column id = Column::make("ID", DataType::I4, 0, false);
    id.precision = 10;
    id.scale = 255;
    Column name = Column::text("NAME", 50);
    name.precision = 255;
    name.scale = 255;
    name.flags |= ColumnFlag::MaybeNull;
    EXPECT_EQ(table.columns[0], id);
    EXPECT_EQ(table.columns[1], name);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (Row{RowStatus::Unchanged, {std::int64_t{1}, QString("A")}, {}}));
    EXPECT_EQ(table.rows[1], (Row{RowStatus::Unchanged, {std::int64_t{2}, std::monostate{}}, {}}));
}

TEST(AdtgFormat, WorkedExampleIsWrittenInAdosSpelling) {
    // The notes list where ADO's own output differs from the example: async
    // option 0, command timeout 0 and unused presence-map bits set.
    QByteArray ado = patched(workedExample, 0x23, "00 00");
    ado = patched(ado, 0xBC, "00");
    ado = patched(ado, 0x15B, "FF");
    ado = patched(ado, 0x164, "7F");
    // Saving the loaded example must give the example with those four patches, compared as hex so
    // that a failure shows the bytes.
    EXPECT_EQ(hex(save(load(workedExample))), hex(ado));
}

// All three spellings must load to the same two rows, (1, "A") and (2, NULL), which differ only in
// the row status each case expects.
TEST(AdtgFormat, RowSpellingsOfAdoAndOfPendingInsertsDecodeToTheSameValues) {
    struct Case {
        const char* rows;
        RowStatus status;
    };
    const Case cases[] = {
        {"07 FF 01 00 00 00 02 41 00  07 7F 02 00 00 00", RowStatus::Unchanged},
        {"0D C0 00 01 00 00 00 02 41 00  0D 80 40 02 00 00 00", RowStatus::Inserted},
        // Update and force-null both set: NULL, nothing stored.
        {"0D C0 00 01 00 00 00 02 41 00  0D C0 40 02 00 00 00", RowStatus::Inserted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const Recordset table = load(withRows(c.rows));
        ASSERT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(table.rows[0], (Row{c.status, {std::int64_t{1}, QString("A")}, {}}));
        EXPECT_EQ(table.rows[1], (Row{c.status, {std::int64_t{2}, std::monostate{}}, {}}));
    }
}

TEST(AdtgFormat, ChangeAndDeleteApplyToTheRowBeforeThem) {
    // Row 1 changes NAME to "B", row 2 sets NAME to NULL from "C", row 3 is deleted.
    const Recordset table = load(withRows("07 FF 01 00 00 00 02 41 00  0A 40 00 02 42 00"
                                          "07 FF 02 00 00 00 02 43 00  0A 00 40"
                                          "07 FF 03 00 00 00 02 44 00  0C"));
    // Each change keeps the values from before it as the original, while the deleted row keeps its
    // values and has no original.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (Row{RowStatus::Changed, {std::int64_t{1}, QString("B")}, {std::int64_t{1}, QString("A")}}));
    EXPECT_EQ(table.rows[1],
              (Row{RowStatus::Changed, {std::int64_t{2}, std::monostate{}}, {std::int64_t{2}, QString("C")}}));
    EXPECT_EQ(table.rows[2], (Row{RowStatus::Deleted, {std::int64_t{3}, QString("D")}, {}}));
}

// Nine columns need a two-byte presence map. The rows are saved in order, so the last row (8 I4
// cells, 3 + 32 bytes) sits just before the end token, with the first row (3 + 4 bytes) right
// before it.
TEST(AdtgFormat, PresenceMapBitsRunMostSignificantFirst) {
    Recordset table;
    for (int i = 1; i <= 9; ++i)
        table.columns.push_back(Column::integer(QString("C%1").arg(i)));
    Row& ninthOnly = table.appendRow();
    ninthOnly.values[8] = std::int64_t{9};
    Row& firstEight = table.appendRow();
    for (int i = 0; i < 8; ++i)
        firstEight.values[i] = std::int64_t{i};
    const QByteArray bytes = save(table);
    // Row 1: token, map 00 FF (column 9 is bit 0x80 of byte 2, unused bits set), one I4.
    const qsizetype row1 = bytes.size() - 1 - (3 + 4) - (3 + 8 * 4);
    EXPECT_EQ(hex(bytes.mid(row1, 3)), "07 00 ff");
    // In the second row's second map byte, 0x80 is clear for the absent ninth column and the
    // unused bits are set.
    EXPECT_EQ(hex(bytes.mid(row1 + 7, 3)), "07 ff 7f");
    // The round trip must give back the table, with each row's NULLs in place.
    EXPECT_EQ(load(bytes), table);
}

// The listed cells show the prefix: one byte up to maxLength 127, and four bytes from 128 on and
// for memo. Fixed-length text has no prefix and is padded with spaces to its 12 characters, which
// are read back as well. The Str and Bytes cases show the one-byte and the four-byte prefix for
// single-byte text and for binary.
TEST(AdtgFormat, TextLengthPrefixFollowsTheDeclaredByteSize) {
    Column fixed12 = Column::text("T", 12, false);
    fixed12.flags |= ColumnFlag::FixedLength;
    struct Case {
        Column column;
        const char* cell;
        QString decoded = "Ab";
    };
    const Case cases[] = {
        {Column::text("T", 50, false), "04 41 00 62 00"},
        {Column::text("T", 120, false), "04 41 00 62 00"},
        {Column::text("T", 127, false), "04 41 00 62 00"},
        {Column::text("T", 128, false), "04 00 00 00 41 00 62 00"},
        {Column::text("T", 220, false), "04 00 00 00 41 00 62 00"},
        {Column::text("T", 255, false), "04 00 00 00 41 00 62 00"},
        {Column::memo("T", false), "04 00 00 00 41 00 62 00"},
        {fixed12, "41 00 62 00 20 00 20 00 20 00 20 00 20 00 20 00 20 00 20 00 20 00 20 00", "Ab          "},
        {Column::make("T", DataType::Str, 255, false), "02 41 62"},
        {Column::make("T", DataType::Bytes, 256, false), "02 00 00 00 41 62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.maxLength);
        // Bytes columns take and give back a QByteArray; the others use a QString.
        const bool binary = c.column.type == DataType::Bytes;
        const auto [cell, decoded] = onlyCell(c.column, binary ? Value(QByteArray("Ab")) : Value(QString("Ab")));
        EXPECT_EQ(hex(cell), hex(c.cell));
        EXPECT_EQ(decoded, binary ? Value(QByteArray("Ab")) : Value(c.decoded));
    }
}

// Each value must encode to exactly the listed bytes and also decode back equal, so both
// directions are checked in one pass.
TEST(AdtgFormat, FixedSizeCellEncodings) {
    struct Case {
        Column column;
        Value value;
        const char* cell;
    };
    const Case cases[] = {
        {Column::integer("I", false), std::int64_t{-2}, "FE FF FF FF"},
        {Column::make("I", DataType::I2, 0, false), std::int64_t{300}, "2C 01"},
        {Column::make("R", DataType::R4, 0, false), 1.5f, "00 00 C0 3F"},
        {Column::number("R", false), 1.5, "00 00 00 00 00 00 F8 3F"},
        {Column::boolean("B", false), true, "FF FF"},
        {Column::boolean("B", false), false, "00 00"},
        {Column::make("C", DataType::Currency, 0, false), Currency{-10001}, "EF D8 FF FF FF FF FF FF"},
        {Column::make("G", DataType::Guid, 0, false), QUuid("{3FF292B6-B204-11CF-8D23-00AA005FFE58}"),
         "B6 92 F2 3F 04 B2 CF 11 8D 23 00 AA 00 5F FE 58"},
        // OLE dates before 1899-12-30 count the time of day away from zero.
        {Column::make("D", DataType::Date, 0, false), DateTime{1899, 12, 29, 6, 0, 0, 0}, "00 00 00 00 00 00 F4 BF"},
        {Column::make("D", DataType::Date, 0, false), DateTime{1999, 12, 31, 23, 59, 58, 0}, "6F 74 CF FF BF D5 E1 40"},
        {Column::make("F", DataType::FileTime, 0, false), DateTime{1601, 1, 1, 0, 0, 1, 100}, "81 96 98 00 00 00 00 00"},
        {Column::make("S", DataType::DbTimeStamp, 0, false), DateTime{-1, 2, 3, 4, 5, 6, 7},
         "FF FF 02 00 03 00 04 00 05 00 06 00 07 00 00 00"},
        {Column::make("V", DataType::Variant, 0, false), std::int64_t{7}, "03 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00"},
        {Column::make("V", DataType::Variant, 0, false), Decimal{5, 0, 1, true}, "0E 00 01 80 00 00 00 00 05 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(typeName(c.column.type).toStdString() + " " + toText(c.value).toStdString());
        const auto [cell, decoded] = onlyCell(c.column, c.value);
        EXPECT_EQ(hex(cell), hex(c.cell));
        EXPECT_EQ(decoded, c.value);
    }
}

// A row appended without a value keeps NULL, and that NULL must survive the round trip distinct
// from the empty string in the row before it.
TEST(AdtgFormat, EmptyTextAndNullStayDistinct) {
    Recordset table;
    table.columns = {Column::text("T", 20)};
    table.appendRow().values[0] = QString("");
    table.appendRow();
    const Recordset back = load(save(table));
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[0].values[0], Value(QString("")));
    EXPECT_TRUE(isNull(back.rows[1].values[0]));
}

TEST(AdtgFormat, MalformedInputIsRejectedWithAReason) {
    Recordset zeroWidth;  // non-nullable zero-width text columns: rows without a single byte per cell
    // 1000 columns times 1000 rows make a million cells that take no bytes, so the input never
    // runs out of data and only the cell count can reject it.
    for (int i = 0; i < 1000; ++i) {
        Column c = Column::text(QString("Z%1").arg(i), 0, false);
        c.flags |= ColumnFlag::FixedLength;
        zeroWidth.columns.push_back(c);
    }
    for (int r = 0; r < 1000; ++r) {
        for (Value& v : zeroWidth.appendRow().values)
            v = QString();
    }
    struct Case {
        const char* name;
        std::function<QByteArray()> input;
        const char* reason;
    };
    // Builds a case input from the worked example with the hex patched in at the offset; the
    // lambda copies both, so the input is built only when its case runs.
    const auto at = [](qsizetype offset, const char* hex) { return [=] { return patched(workedExample, offset, hex); }; };
    const Case cases[] = {
        {"empty", [] { return QByteArray(); }, "not an ADTG file"},
        {"text file", [] { return QByteArray("KOPF;POS\n"); }, "not an ADTG file"},
        {"big-endian", at(7, "01"), "big-endian"},
        {"missing handler options", at(9, "03"), "expected handler options"},
        {"second result descriptor", [] { return withRows("03"); }, "hierarchical"},
        {"chapter column", at(0x144, "88"), "hierarchical"},
        {"child row token", at(rowsStart, "87"), "hierarchical"},
        {"computed column", at(0x113, "04"), "computed columns"},
        {"unknown token", at(rowsStart, "42"), "unknown token 0x42"},
        {"change without a row", at(rowsStart, "0A"), "without a row before it"},
        {"unsupported column type", at(0x144, "08"), "unsupported type"},
        {"column count mismatch", at(0x3D, "03"), "announces 3 columns"},
        {"duplicate ordinal", at(0x138, "01"), "appears twice"},
        {"odd UTF-16 byte count", at(0x160, "01"), "odd byte count"},
        {"huge length prefix", at(0x146, "00 01"), "unexpected end of data"},
        {"truncated", [] { return workedExample.left(endToken); }, "unexpected end of data"},
        {"bytes after the end", [] { return workedExample + QByteArray(1, '\0'); }, "after the end token"},
        {"implausible cell count", [&] { return save(zeroWidth); }, "implausibly many cells"},
    };
    // Each input must throw an AdtgError whose message contains the case's reason; a load that
    // returns normally is recorded as a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray input = c.input();
        try {
            load(input);
            ADD_FAILURE() << "accepted";
        } catch (const AdtgError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
