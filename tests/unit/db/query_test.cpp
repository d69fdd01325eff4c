// Query text handling, static cursor movement, locate and typed field reads.
#include "catalog_fixture.h"

#include "platform/db/column_info.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace platform::db {
namespace {

using testing::CatalogFixture;
using testing::kPassword;

// Members are built in declaration order, so the catalog file exists before the connection opens
// it. The connection is read-only, so these tests only read.
class QueryTest : public ::testing::Test {
  protected:
    CatalogFixture catalog;
    Connection db{catalog.path(), kPassword, OpenMode::ReadOnly};
};

// The text is kept as lines. The query is built from three lines, and with kat bound to KUS it
// finds two rows, of which US30 sorts first.
TEST_F(QueryTest, FirstLineIsReplacedAndTheRestKept) {
    Query q(db, QStringLiteral("SELECT * FROM ALIST\nWHERE KAT = :kat\nORDER BY ARTNR"));
    ASSERT_EQ(q.sqlLines().size(), 3);
    EXPECT_EQ(q.firstLine(), QStringLiteral("SELECT * FROM ALIST"));
    q.bind(QStringLiteral("kat"), QStringLiteral("KUS"));
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.asText(QStringLiteral("ARTNR")), QStringLiteral("US30"));

    // Only the first line is swapped, and doing so closes the query, so it must be opened again.
    // The WHERE and ORDER BY lines and the :kat binding carry over, giving two columns over the
    // same two rows.
    q.setFirstLine(QStringLiteral("SELECT ARTNR, BREITE FROM ALIST"));
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(q.sql(), QStringLiteral("SELECT ARTNR, BREITE FROM ALIST\nWHERE KAT = :kat\nORDER BY ARTNR"));
    q.open();
    EXPECT_EQ(q.fieldCount(), 2);
    EXPECT_EQ(q.recordCount(), 2);

    q.bind(QStringLiteral("kat"), QStringLiteral("KOS"));
    // requery runs the unchanged text again with the new binding. KOS matches one row, OS60.
    q.requery();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asText(QStringLiteral("ARTNR")), QStringLiteral("OS60"));

    // Swapped for a text without the parameter and back, the binding stays.
    const QStringList kept = q.sqlLines();
    // A named binding survives a text that has no :kat: that text returns all three rows.
    // Restoring the saved lines filters back down to one row.
    q.setSql(QStringLiteral("SELECT * FROM ALIST ORDER BY ARTNRNEU"));
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    q.setSqlLines(kept);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

// recNo counts from 1. Opening a non-empty result stands on row 1 with neither eof nor bof set.
TEST_F(QueryTest, StaticCursorMovesLikeARecordset) {
    Query q(db, QStringLiteral("SELECT ARTNR FROM ALIST ORDER BY ARTNR")); // OS60, US30, US60
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.eof());
    EXPECT_FALSE(q.bof());

    QStringList seen;
    // next on the last row sets eof without moving, which is why recNo still reads 3 after the
    // loop.
    for (q.first(); !q.eof(); q.next())
        seen << q.asText(QStringLiteral("ARTNR"));
    EXPECT_EQ(seen, (QStringList{"OS60", "US30", "US60"}));
    EXPECT_EQ(q.recNo(), 3) << "eof keeps standing on the last row";

    // From eof on row 3, prior clears eof and moves to row 2, US30.
    q.prior();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.asText(QStringLiteral("ARTNR")), QStringLiteral("US30"));
    q.first();
    // prior on row 1 sets bof and stays on row 1.
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    q.last();
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_FALSE(q.eof());

    // moveTo takes 1-based numbers. For three rows, 0 and 4 are out of range: they return false
    // and leave the cursor on row 2.
    EXPECT_TRUE(q.moveTo(2));
    EXPECT_EQ(q.asText(QStringLiteral("ARTNR")), QStringLiteral("US30"));
    EXPECT_FALSE(q.moveTo(0));
    EXPECT_FALSE(q.moveTo(4));
    EXPECT_EQ(q.recNo(), 2);

    // Once closed, both moving and reading fields throw DbError rather than returning stale
    // values.
    q.close();
    EXPECT_THROW(q.next(), DbError);
    EXPECT_THROW(q.asText(QStringLiteral("ARTNR")), DbError);
}

// An empty result sets eof and bof together and reports recNo 0. Reading an existing field then
// gives null and an empty QString instead of throwing, and locate finds nothing.
TEST_F(QueryTest, EmptyResultIsBothEofAndBofAndReadsNull) {
    Query q(db, QStringLiteral("SELECT * FROM ALIST WHERE KAT = ?"));
    // Positional parameters are bound by their 1-based index.
    q.bind(1, QStringLiteral("KEINE"));
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.isNull(QStringLiteral("ARTNR")));
    EXPECT_EQ(q.asText(QStringLiteral("ARTNR")), QString());
    EXPECT_FALSE(q.locate(QStringLiteral("ARTNR"), QStringLiteral("US60")));
}

// Table-driven locate cases. The expected numbers show MESH holding BODEN2, BODEN and DECKE as
// rows 1 to 3.
TEST_F(QueryTest, LocateExactPrefixAndCase) {
    struct Case {
        const char* field;
        QVariant value;
        LocateOptions options;
        int expectedRecNo; // 0: not found
    };
    // Field names match in any case ("ident"), values only with CaseInsensitive. Prefix needs the
    // value to begin the field, so BODEN2X, longer than any IDENT, matches nothing.
    const Case cases[] = {
        {"IDENT", QStringLiteral("BODEN"), LocateOption::Prefix, 1}, // BODEN2 comes first in table order
        {"IDENT", QStringLiteral("BODEN"), LocateOption::Exact, 2},
        {"ident", QStringLiteral("DECKE"), LocateOption::Exact, 3},
        {"IDENT", QStringLiteral("boden"), LocateOption::Exact, 0},
        {"IDENT", QStringLiteral("boden"), LocateOption::Exact | LocateOption::CaseInsensitive, 2},
        {"IDENT", QStringLiteral("dec"), LocateOption::Prefix, 0},
        {"IDENT", QStringLiteral("dec"), LocateOption::Prefix | LocateOption::CaseInsensitive, 3},
        {"IDENT", QStringLiteral("BODEN2X"), LocateOption::Prefix, 0},
    };
    Query q(db, QStringLiteral("SELECT * FROM MESH;"));
    q.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
        // Every case starts past row 3, at eof. A hit on row 1 shows locate searching rows before
        // the current one, and a hit clears eof.
        ASSERT_TRUE(q.moveTo(3));
        q.next(); // sets eof, which a successful locate clears
        const bool found = q.locate(QString::fromLatin1(c.field), c.value, c.options);
        EXPECT_EQ(found, c.expectedRecNo != 0);
        EXPECT_EQ(q.recNo(), found ? c.expectedRecNo : 3) << "a failed locate stays put";
        EXPECT_EQ(q.eof(), !found);
    }
    // An unknown field name throws, whereas a value that is not found only returns false.
    EXPECT_THROW(q.locate(QStringLiteral("NOFIELD"), 1), DbError);
}

// The search starts from the last row, yet it finds earlier rows.
TEST_F(QueryTest, LocateComparesNumbersNumerically) {
    Query q(db, QStringLiteral("SELECT * FROM ALIST ORDER BY ARTNR")); // OS60, US30, US60
    q.open();
    q.last();
    // BREITE 30 matches US30, and the double 1.0 matches the integer ANSCHLAG of US60, so the
    // comparison is by number, not by type. A null QVariant matches the row whose T2 is NULL.
    EXPECT_TRUE(q.locate(QStringLiteral("BREITE"), 30));
    EXPECT_EQ(q.asText(QStringLiteral("ARTNR")), QStringLiteral("US30"));
    EXPECT_TRUE(q.locate(QStringLiteral("ANSCHLAG"), 1.0));
    EXPECT_EQ(q.asText(QStringLiteral("ARTNR")), QStringLiteral("US60"));
    EXPECT_TRUE(q.locate(QStringLiteral("T2"), QVariant()));
    EXPECT_EQ(q.asText(QStringLiteral("ARTNR")), QStringLiteral("US30"));
}

// The join condition is constant, so each ALIST row pairs with the BODEN mesh row. The WHERE
// clause leaves the single US60 row.
TEST_F(QueryTest, FieldsReadByNameInEveryType) {
    Query q(db, QStringLiteral("SELECT A.*, M.\"3DS\" FROM ALIST A JOIN MESH M ON M.IDENT = 'BODEN'"
                               " WHERE A.ARTNR = 'US60'"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // Names match in any case ("artnrneu", "Anschlag", "3ds").
    EXPECT_EQ(q.asText(QStringLiteral("artnrneu")), QStringLiteral("US 60"));
    EXPECT_EQ(q.asText(QStringLiteral("T2")), QStringLiteral("Unterschrank\nmit Tür"));
    EXPECT_EQ(q.asInt(QStringLiteral("Anschlag")), 1);
    // The numeric BREITE reads as 60.0, "60" or 60 depending on the accessor.
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("BREITE")), 60.0);
    EXPECT_EQ(q.asText(QStringLiteral("BREITE")), QStringLiteral("60"));
    EXPECT_EQ(q.asInt(QStringLiteral("BREITE")), 60);
    // The explicit size 8 counts three bytes plus the five letters, so the embedded zero byte
    // stays in the expected array instead of ending it.
    EXPECT_EQ(q.asBlob(QStringLiteral("3ds")), QByteArray("\x4d\x4d\x00"
                                                          "BODEN",
                                                          8));
    EXPECT_FALSE(q.isNull(QStringLiteral("T2")));
    // A name that is not among the result's columns throws.
    EXPECT_THROW(q.asText(QStringLiteral("T3")), DbError);
}

// Columns come in select order. Each carries the type declared in the schema and the kind mapped
// from that type.
TEST_F(QueryTest, ColumnsCarryDeclaredTypesAndKinds) {
    Query q(db, QStringLiteral("SELECT * FROM POS"));
    q.open();
    const struct {
        const char* name;
        const char* declared;
        FieldKind kind;
    } expected[] = {
        {"NR", "INTEGER", FieldKind::Integer},     {"IDENT", "TEXT", FieldKind::Text},
        {"INFO", "MEMO", FieldKind::Memo},         {"X", "DOUBLE", FieldKind::Number},
        {"ANZAHL", "INTEGER", FieldKind::Integer}, {"AKTIV", "BOOLEAN", FieldKind::Boolean},
        {"BILD", "BLOB", FieldKind::Blob},         {"DATUM", "DATETIME", FieldKind::DateTime},
        {"REST", "NUMERIC", FieldKind::Number},
    };
    ASSERT_EQ(q.fieldCount(), static_cast<int>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const ColumnInfo& col = q.columns()[i];
        EXPECT_EQ(col.name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(col.declaredType, QString::fromLatin1(expected[i].declared));
        EXPECT_EQ(col.kind, expected[i].kind);
    }

    // Expressions have no declared type; their values decide.
    Query e(db, QStringLiteral(
                    "SELECT ANSCHLAG + 1 AS N, BREITE / 2 AS H, ARTNR || KAT AS T, T2 AS M FROM ALIST"));
    e.open();
    // Computed columns take their kind from their values: ANSCHLAG + 1 is Integer, BREITE / 2 is
    // Number and a concatenation is Text. The alias M of a plain column still keeps Memo from T2's
    // declaration.
    EXPECT_EQ(e.column(QStringLiteral("N")).kind, FieldKind::Integer);
    EXPECT_EQ(e.column(QStringLiteral("H")).kind, FieldKind::Number);
    EXPECT_EQ(e.column(QStringLiteral("T")).kind, FieldKind::Text);
    EXPECT_EQ(e.column(QStringLiteral("M")).kind, FieldKind::Memo)
        << "a plain column keeps its declared type";
}

// The mapping ignores case ("memo") and any size in parentheses. "LONG TEXT" becomes Memo even
// though "TEXT" alone is Text.
TEST(FieldKind, DeclaredTypeNamesMapToKinds) {
    const struct {
        const char* declared;
        FieldKind kind;
    } cases[] = {
        {"TEXT", FieldKind::Text},
        {"VARCHAR(50)", FieldKind::Text},
        {"LONG TEXT", FieldKind::Memo},
        {"memo", FieldKind::Memo},
        {"CLOB", FieldKind::Memo},
        {"INTEGER", FieldKind::Integer},
        {"SMALLINT", FieldKind::Integer},
        {"DOUBLE", FieldKind::Number},
        {"REAL", FieldKind::Number},
        {"DECIMAL(10,2)", FieldKind::Number},
        {"BOOLEAN", FieldKind::Boolean},
        {"BLOB", FieldKind::Blob},
        {"LONGBINARY", FieldKind::Blob},
        {"DATETIME", FieldKind::DateTime},
        {"", FieldKind::Text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldKindFromDeclaredType(QString::fromLatin1(c.declared)), c.kind) << c.declared;
}

} // namespace
} // namespace platform::db

namespace platform::db {
namespace {

// The connection is read-write so the test can later change a blob in the file. whole holds every
// field of every row, while perRow is compared against it.
TEST(QueryBlobsPerRow, BlobsAreReadFromTheFileForTheCurrentRowOnly) {
    testing::CatalogFixture catalog;
    Connection db{catalog.path(), testing::kPassword, OpenMode::ReadWrite};
    Query whole(db, QStringLiteral("SELECT * FROM MESH;"));
    whole.open();
    Query perRow(db, QStringLiteral("SELECT * FROM MESH;"));
    // Set before open. Blobs of MESH are then read for the current row, with IDENT as the key.
    perRow.readBlobsPerRow(QStringLiteral("MESH"), QStringLiteral("IDENT"));
    perRow.open();
    ASSERT_EQ(perRow.recordCount(), whole.recordCount());
    EXPECT_EQ(perRow.column(QStringLiteral("3DS")).kind, FieldKind::Blob);
    // The same rows, fields and blobs as the query that holds everything.
    for (whole.first(), perRow.first(); !whole.eof(); whole.next(), perRow.next()) {
        EXPECT_EQ(perRow.asText(QStringLiteral("IDENT")), whole.asText(QStringLiteral("IDENT")));
        EXPECT_EQ(perRow.asBlob(QStringLiteral("3DS")), whole.asBlob(QStringLiteral("3DS")));
        EXPECT_FALSE(perRow.isNull(QStringLiteral("3DS")));
    }
    // Begins-with and exact locates stand on the rows whose blobs they read.
    ASSERT_TRUE(perRow.locate(QStringLiteral("IDENT"), QStringLiteral("BODEN"), LocateOption::Prefix));
    EXPECT_EQ(perRow.asBlob(QStringLiteral("3DS")), QByteArray("\x4d\x4d\x00", 3) + "BODEN2");
    ASSERT_TRUE(perRow.locate(QStringLiteral("IDENT"), QStringLiteral("DECKE")));
    EXPECT_EQ(perRow.asBlob(QStringLiteral("3DS")), QByteArray("\x4d\x4d\x00", 3) + "DECKE");

    // Nothing of the blobs is held: a blob changed in the file is read as it is now.
    db.execute(QStringLiteral("UPDATE MESH SET \"3DS\" = ? WHERE IDENT = ?"),
               {QByteArray("NEU"), QStringLiteral("BODEN")});
    ASSERT_TRUE(perRow.locate(QStringLiteral("IDENT"), QStringLiteral("BODEN")));
    EXPECT_EQ(perRow.asBlob(QStringLiteral("3DS")), QByteArray("NEU"));
    ASSERT_TRUE(whole.locate(QStringLiteral("IDENT"), QStringLiteral("BODEN")));
    EXPECT_NE(whole.asBlob(QStringLiteral("3DS")), QByteArray("NEU"));
}

// Pages the connection read from the file since its cache was last emptied.
int pagesRead(const Connection& db) {
    int current = 0, highest = 0;
    // The last argument 1 resets the miss counter after reading it, so each call reports the
    // misses since the previous call.
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 1);
    return current;
}

// A 400 KiB blob is added by a writer whose scope closes it before any measuring.
TEST(QueryBlobsPerRow, OpeningDoesNotReadTheBlobs) {
    testing::CatalogFixture catalog;
    {
        Connection writer{catalog.path(), testing::kPassword, OpenMode::ReadWrite};
        // A blob of a few hundred pages, as a kitchen unit's mesh has.
        writer.execute(QStringLiteral("INSERT INTO MESH VALUES (?, ?)"),
                       {QStringLiteral("GROSS"), QByteArray(400 * 1024, 'x')});
    }
    // Fresh connections with empty caches: one reads the whole table, one leaves the blobs out.
    const auto pagesForOpen = [&](bool perRow) {
        // A new read-only connection per call starts with an empty cache, so the two counts
        // compare fairly.
        Connection db{catalog.path(), testing::kPassword, OpenMode::ReadOnly};
        Query q(db, QStringLiteral("SELECT * FROM MESH;  "));
        if (perRow)
            q.readBlobsPerRow(QStringLiteral("MESH"), QStringLiteral("IDENT"));
        // The result is discarded; the call only zeroes the counter before open.
        pagesRead(db);
        q.open();
        const int pages = pagesRead(db);
        EXPECT_TRUE(q.locate(QStringLiteral("IDENT"), QStringLiteral("GROSS")));
        // Both ways must still deliver the whole blob after locate, and both keep the declared
        // kinds.
        EXPECT_EQ(q.asBlob(QStringLiteral("3DS")).size(), 400 * 1024) << "perRow " << perRow;
        EXPECT_EQ(q.column(QStringLiteral("3DS")).kind, FieldKind::Blob);
        EXPECT_EQ(q.column(QStringLiteral("IDENT")).kind, FieldKind::Text);
        return pages;
    };
    const int whole = pagesForOpen(false);
    const int perRow = pagesForOpen(true);
    // Opening the whole table must read over 100 pages, while the per-row query stays under 20.
    EXPECT_GT(whole, 100);
    EXPECT_LT(perRow, 20) << "the blob's overflow pages were read on open";
}

} // namespace
} // namespace platform::db
