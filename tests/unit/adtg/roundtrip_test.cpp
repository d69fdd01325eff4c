// Saving and loading back: every column type with rows in every status,
// the values the writer refuses, and the safe replace of saveFile, also on a full disk.
#include "platform/adtg/adtg.h"

#include "file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

using namespace platform::adtg;

namespace {

// ID plus one column of the type under test; rows in every status, with and
// without NULLs, in the order the writer groups them.
Recordset tableOf(const Column& column, const Value& a, const Value& b, const Value& c) {
    // Column 0 is a non-nullable integer ID, so each row can be told apart after loading. The
    // second column carries the values under test.
    Recordset table;
    table.columns = {Column::integer("ID", false), column};
    // Only Changed rows get an original. Every other status keeps whatever original appendRow gave
    // it, which the AdtgValue test shows is empty for a plain row.
    const auto add = [&](RowStatus status, int id, const Value& value, const Value& original) {
        Row& row = table.appendRow(status);
        row.values = {std::int64_t{id}, value};
        if (status == RowStatus::Changed)
            row.original = {std::int64_t{id}, original};
    };
    // A default-constructed Value is the NULL. A fresh row's cells are null too, as the AdtgValue
    // test checks with isNull.
    const Value null;
    // Rows are added as Deleted, Changed, Unchanged, Inserted. WriterGroupsRowsAsAdoDoes shows the
    // writer emits them in that grouping. Added in any other order, load(save(table)) would come
    // back reordered and the equality check would fail.
    add(RowStatus::Deleted, 1, a, null);
    add(RowStatus::Deleted, 2, null, null);
    // The three Changed rows cover value to value (id 3, a to b), value to NULL (id 4, b to NULL)
    // and NULL to value (id 5, NULL to c).
    add(RowStatus::Changed, 3, b, a);
    add(RowStatus::Changed, 4, null, b);
    add(RowStatus::Changed, 5, c, null);
    add(RowStatus::Unchanged, 6, c, null);
    add(RowStatus::Unchanged, 7, null, null);
    add(RowStatus::Unchanged, 8, a, null);
    add(RowStatus::Inserted, 9, b, null);
    add(RowStatus::Inserted, 10, null, null);
    return table;
}

// Each case names one column type and three values, usually near the ends of that type's range.
// Every case is saved, loaded and saved again.
TEST(AdtgRoundTrip, EveryColumnTypeInEveryRowStatus) {
    struct Case {
        Column column;
        Value a, b, c;
    };
    // "Küche " is six characters, so 400 repeats give 2400 characters. That is far beyond the 50
    // of the plain text case, and it carries non-ASCII letters.
    const QString longText = QString("Küche ").repeated(400);
    // A fixed-length text column of 8. All three values in its case are exactly 8 characters,
    // padding spaces included.
    Column fixedText = Column::text("T", 8);
    fixedText.flags |= ColumnFlag::FixedLength;
    const Case cases[] = {
        {Column::text("T", 50), QString("Unterschrank 60"), QString(""), QString("Größe ÄÖÜ €")},
        {fixedText, QString("A       "), QString("12345678"), QString("        ")},
        {Column::memo("M"), longText, QString("kurz"), QString("")},
        {Column::number("N"), 0.1, -1e300, 123.456},
        {Column::integer("I"), std::int64_t{std::numeric_limits<std::int32_t>::min()}, std::int64_t{0},
         std::int64_t{std::numeric_limits<std::int32_t>::max()}},
        {Column::boolean("B"), true, false, true},
        {Column::make("X", DataType::I1), std::int64_t{-128}, std::int64_t{0}, std::int64_t{127}},
        {Column::make("X", DataType::I2), std::int64_t{-32768}, std::int64_t{1}, std::int64_t{32767}},
        {Column::make("X", DataType::I8), std::int64_t{std::numeric_limits<std::int64_t>::min()}, std::int64_t{-1},
         std::int64_t{std::numeric_limits<std::int64_t>::max()}},
        {Column::make("X", DataType::UI1), std::int64_t{0}, std::int64_t{128}, std::int64_t{255}},
        {Column::make("X", DataType::UI2), std::int64_t{0}, std::int64_t{40000}, std::int64_t{65535}},
        {Column::make("X", DataType::UI4), std::int64_t{0}, std::int64_t{1}, std::int64_t{4294967295}},
        {Column::make("X", DataType::UI8), std::uint64_t{0}, std::uint64_t{1},
         std::numeric_limits<std::uint64_t>::max()},
        {Column::make("X", DataType::R4), 1.5f, -0.0f, 3.4e38f},
        {Column::make("X", DataType::Currency), Currency{std::numeric_limits<std::int64_t>::min()}, Currency{1},
         Currency{std::numeric_limits<std::int64_t>::max()}},
        {Column::make("X", DataType::Decimal), Decimal{1, 0, 28, true}, Decimal{~0ull, 0xFFFFFFFF, 0, false},
         Decimal{0, 0, 4, false}},
        {Column::make("X", DataType::Numeric), Decimal{~0ull, ~0ull, 0, false}, Decimal{12345, 0, 2, true},
         Decimal{0, 0, 0, false}},
        {Column::make("X", DataType::Date), DateTime{100, 1, 1, 0, 0, 0, 0}, DateTime{1899, 12, 29, 18, 30, 0, 0},
         DateTime{2024, 2, 29, 13, 45, 30, 123000000}},
        {Column::make("X", DataType::DbDate), DateTime{-32768, 1, 1}, DateTime{1, 1, 1}, DateTime{9999, 12, 31}},
        {Column::make("X", DataType::DbTime), DateTime{1899, 12, 30, 0, 0, 0, 0}, DateTime{1899, 12, 30, 12, 0, 1, 0},
         DateTime{1899, 12, 30, 23, 59, 59, 0}},
        {Column::make("X", DataType::DbTimeStamp), DateTime{1, 1, 1, 0, 0, 0, 0}, DateTime{2038, 1, 19, 3, 14, 7, 999999999},
         DateTime{1899, 12, 30, 0, 0, 0, 1}},
        {Column::make("X", DataType::FileTime), DateTime{1601, 1, 1, 0, 0, 0, 0}, DateTime{2000, 1, 1, 0, 0, 1, 100},
         DateTime{30828, 9, 14, 2, 48, 5, 477580700}},
        {Column::make("X", DataType::Guid), QUuid(), QUuid("{01234567-89AB-CDEF-0123-456789ABCDEF}"),
         QUuid("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}")},
        {Column::make("X", DataType::Bytes, 8), QByteArray::fromHex("00ff10"), QByteArray(), QByteArray(8, '\x7f')},
        {Column::make("X", DataType::Bytes, 100000), QByteArray(70000, '\x01'), QByteArray("x"), QByteArray()},
        {Column::make("X", DataType::Str, 20), QString("Größe"), QString("€ ‰"), QString("")},
        {Column::make("X", DataType::Variant), std::int64_t{-5}, 2.5, DateTime{2001, 2, 3, 4, 5, 6, 0}},
        {Column::make("X", DataType::Variant), Decimal{7, 0, 3, true}, true, Currency{-1}},
    };
    for (const Case& c : cases) {
        // The trace is the type name plus at most the first 20 characters of value a's text. This
        // keeps the 2400-character memo case and the 70000-byte case readable in failure output.
        SCOPED_TRACE(typeName(c.column.type).toStdString() + " " + toText(c.a).left(20).toStdString());
        const Recordset table = tableOf(c.column, c.a, c.b, c.c);
        const QByteArray bytes = save(table);
        const Recordset back = load(bytes);
        // The loaded table must equal the saved one in columns, row statuses, values and
        // originals.
        EXPECT_EQ(back, table);
        // Saving the loaded table must reproduce the first bytes exactly. The reader must keep
        // everything the writer emits, and the writer must give the same bytes for equal tables.
        EXPECT_EQ(save(back), bytes);
    }
}

// One integer column, and six rows whose ID is their 1-based position in input order.
TEST(AdtgRoundTrip, WriterGroupsRowsAsAdoDoes) {
    Recordset table;
    table.columns = {Column::integer("ID")};
    for (RowStatus status : {RowStatus::Inserted, RowStatus::Unchanged, RowStatus::Changed, RowStatus::Deleted,
                             RowStatus::Unchanged, RowStatus::Inserted}) {
        Row& row = table.appendRow(status);
        // Read after appendRow, rows.size() already counts the new row. IDs therefore run 1 to 6
        // in input order.
        row.values[0] = std::int64_t{static_cast<int>(table.rows.size())};
        // appendRow(Changed) sizes original to the column count, so index 0 exists to be assigned
        // here.
        if (status == RowStatus::Changed)
            row.original[0] = std::int64_t{0};
    }
    std::vector<std::int64_t> order;
    for (const Row& row : load(save(table)).rows)
        order.push_back(std::get<std::int64_t>(row.values[0]));
    // Input statuses by ID are Inserted 1, Unchanged 2, Changed 3, Deleted 4, Unchanged 5,
    // Inserted 6. Grouped as Deleted, Changed, Unchanged, Inserted, keeping input order within
    // each group, this gives 4, 3, 2, 5, 1, 6.
    EXPECT_EQ(order, (std::vector<std::int64_t>{4, 3, 2, 5, 1, 6}));
}

// For each refused value, save must throw AdtgError, and the message must contain the given reason
// as a substring.
TEST(AdtgRoundTrip, WriterRefusesValuesThatDoNotFit) {
    struct Case {
        Column column;
        Value value;
        const char* reason;
    };
    const Case cases[] = {
        {Column::text("T", 5), QString("123456"), "longer than the column's maximum"},
        {Column::make("T", DataType::Bytes, 2), QByteArray("abc"), "longer than the column's maximum"},
        {Column::integer("I", false), Value(), "not nullable"},
        {Column::integer("I"), QString("1"), "cannot hold a text value"},
        {Column::integer("I"), 1.5, "not an integer"},
        {Column::make("S", DataType::I2), std::int64_t{70000}, "out of range"},
        {Column::make("U", DataType::UI1), std::int64_t{-1}, "out of range"},
        {Column::boolean("B"), QString("true"), "cannot hold a text value"},
        {Column::make("S", DataType::Str, 10), QString("한"), "cannot be written in code page 1252"},
        {Column::make("F", DataType::FileTime), DateTime{1600, 12, 31}, "cannot be stored as FILETIME"},
        {Column::make("D", DataType::Date), DateTime{2000, 13, 1}, "invalid date/time"},
        {Column::make("D", DataType::Date), DateTime{99, 12, 31}, "cannot be stored as DATE"},
        {Column::make("D", DataType::Decimal), Decimal{0, 1ull << 40, 0, false}, "exceeds 96 bits"},
        {Column::make("V", DataType::Variant), QString("x"), "cannot hold a text value"},
        {Column::make("X", static_cast<DataType>(0x08)), QString("x"), "unsupported type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Recordset table;
        table.columns = {c.column};
        // appendRow() with no status gives a row whose values are already sized to the one column,
        // so index 0 can be assigned.
        table.appendRow().values[0] = c.value;
        // ADD_FAILURE only runs if save returns. It records a failure without stopping the loop
        // over the remaining cases.
        try {
            save(table);
            ADD_FAILURE() << "saved";
        } catch (const AdtgError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    // The row is pushed directly rather than through appendRow. It carries one value for two
    // columns, and the writer must refuse this mismatch too.
    Recordset ragged;
    ragged.columns = {Column::integer("A"), Column::integer("B")};
    ragged.rows.push_back(Row{RowStatus::Unchanged, {std::int64_t{1}}, {}});
    EXPECT_THROW(save(ragged), AdtgError);
}

// Each test gets a fresh temporary directory and a one-row table with a POS integer and an IDENT
// text of at most 50 characters.
class AdtgSaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp aborts the test if the temporary directory could not be created.
        ASSERT_TRUE(dir_.isValid());
        table_.columns = {Column::integer("POS"), Column::text("IDENT", 50)};
        Row& row = table_.appendRow();
        row.values = {std::int64_t{1}, QString("ARTIKEL_1001")};
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Hidden entries are listed as well, so a leftover temporary file with a leading dot would
    // still show up. The "." and ".." entries are excluded.
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QTemporaryDir dir_;
    Recordset table_;
};

// The file is saved new, then replaced with a changed IDENT, and loaded after each save.
TEST_F(AdtgSaveFile, WritesAndReplacesWithoutLeftovers) {
    saveFile(table_, path("KUECHE.POS"));
    EXPECT_EQ(loadFile(path("KUECHE.POS")), table_);
    table_.rows[0].values[1] = QString("ARTIKEL_1002");
    saveFile(table_, path("KUECHE.POS"));
    EXPECT_EQ(loadFile(path("KUECHE.POS")), table_);
    // After both saves the directory holds only the target, so no temporary or backup file may
    // remain from the replace.
    EXPECT_EQ(entries(), QStringList{"KUECHE.POS"});
}

TEST_F(AdtgSaveFile, FailedSaveLeavesTheOldFileUntouched) {
    saveFile(table_, path("KUECHE.POS"));
    QFile file(path("KUECHE.POS"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    table_.rows[0].values[1] = QString(51, 'x');  // longer than IDENT allows
    // The 51-character IDENT makes the writer throw before the old file is touched.
    EXPECT_THROW(saveFile(table_, path("KUECHE.POS")), AdtgError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must hold the bytes of the first save, unchanged.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(entries(), QStringList{"KUECHE.POS"});
}

// The targets are a file in a folder that does not exist and the directory path itself. For each,
// the error message must contain the target path.
TEST_F(AdtgSaveFile, FileErrorsAreReported) {
    const QString missingFolder = path("fehlt/KUECHE.POS");
    const QString folder = dir_.path();
    for (const QString& target : {missingFolder, folder}) {
        SCOPED_TRACE(target.toStdString());
        try {
            saveFile(table_, target);
            ADD_FAILURE() << "saved";
        } catch (const AdtgError& error) {
            EXPECT_NE(std::string(error.what()).find(target.toStdString()), std::string::npos) << error.what();
        }
    }
    // Loading a file that does not exist must throw rather than return an empty table.
    EXPECT_THROW(loadFile(path("fehlt.QPL")), AdtgError);
    // The failed saves must not create anything, not even the missing folder.
    EXPECT_TRUE(entries().isEmpty());
}

// A disk that refuses writes part-way or from the first byte: the old file
// stays as it was, the error names the file, no temporary file is left.
TEST_F(AdtgSaveFile, AFailingWriteKeepsTheOldFile) {
    saveFile(table_, path("KUECHE.POS"));
    QFile file(path("KUECHE.POS"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The new IDENT makes a successful save differ from the bytes captured in before.
    table_.rows[0].values[1] = QString("ARTIKEL_1002");
    // A room of 0 refuses writes from the first byte, and 40 refuses them part-way.
    for (const rlim_t room : {rlim_t{0}, rlim_t{40}}) {
        SCOPED_TRACE(room);
        try {
            // `full` lives only inside the try block. It is destroyed before the catch handler and
            // the checks below run, so those reads are not limited.
            const FileSizeLimit full(room);
            saveFile(table_, path("KUECHE.POS"));
            ADD_FAILURE() << "saved on a full disk";
        } catch (const AdtgError& error) {
            EXPECT_NE(std::string(error.what()).find("KUECHE.POS"), std::string::npos) << error.what();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        EXPECT_EQ(entries(), QStringList{"KUECHE.POS"});
    }
}

}  // namespace
