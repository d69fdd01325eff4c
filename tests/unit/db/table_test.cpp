// Whole-table editing: append, edit, delete and post reach the file.
#include "catalog_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace platform::db {
namespace {

using testing::CatalogFixture;
using testing::kPassword;

// Walks from first to eof collecting the field as text, and leaves the table at eof.
QStringList column(Table& t, const QString& field) {
    QStringList values;
    for (t.first(); !t.eof(); t.next())
        values << t.asText(field);
    return values;
}

// The writes happen in an inner scope, so that connection is closed before a read-only reopen
// checks what reached the file.
TEST(Table, AppendEditDeletePersistAfterReopen) {
    CatalogFixture catalog;
    const QByteArray picture("\xff\xd8\xff\x00\x10", 5);
    {
        Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
        Table pos(db, QStringLiteral("POS"));
        pos.open();
        EXPECT_TRUE(pos.eof());
        for (const char* ident : {"ARTIKEL_US60_1", "ARTIKEL_US30_2", "ARTIKEL_OS60_3"}) {
            // append enters Insert state. setValue fills a buffer that can be read before post,
            // and field names match in any case ("x").
            pos.append();
            EXPECT_EQ(pos.state(), Table::State::Insert);
            pos.setValue(QStringLiteral("IDENT"), QString::fromLatin1(ident));
            pos.setValue(QStringLiteral("x"), 12.5);
            pos.setValue(QStringLiteral("ANZAHL"), 1);
            pos.setValue(QStringLiteral("AKTIV"), true);
            EXPECT_EQ(pos.asText(QStringLiteral("IDENT")), QString::fromLatin1(ident))
                << "buffer is readable";
            // post writes the row and returns to Browse. The row then shows values the file
            // supplied: the default REST of 7 and a generated NR.
            pos.post();
            EXPECT_EQ(pos.state(), Table::State::Browse);
            EXPECT_EQ(pos.asText(QStringLiteral("IDENT")), QString::fromLatin1(ident));
            EXPECT_EQ(pos.asInt(QStringLiteral("REST")), 7) << "column default shows after post";
            EXPECT_GT(pos.asInt(QStringLiteral("NR")), 0) << "rowid alias filled in";
        }
        EXPECT_EQ(pos.recordCount(), 3);
        EXPECT_EQ(pos.recNo(), 3);

        ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_US30_2")));
        pos.edit();
        // Quotes, a newline and SQL text must come back unchanged after the reopen.
        pos.setValue(QStringLiteral("INFO"),
                     QStringLiteral("Zeile 1\nZeile 2 \"zitiert\" '; DROP TABLE POS; --"));
        pos.setValue(QStringLiteral("BILD"), picture);
        // A null QVariant stores NULL, as isNull confirms after the reopen.
        pos.setValue(QStringLiteral("X"), QVariant());
        pos.post();

        ASSERT_TRUE(pos.locate(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_US60_1")));
        // Deleting leaves the cursor on the row that followed the deleted one.
        pos.deleteCurrent();
        EXPECT_EQ(pos.asText(QStringLiteral("IDENT")), QStringLiteral("ARTIKEL_US30_2"))
            << "cursor on next row";
        EXPECT_FALSE(pos.eof());
    }

    Connection db(catalog.path(), kPassword, OpenMode::ReadOnly);
    // The table name matches in any case.
    Table pos(db, QStringLiteral("pos"));
    pos.open();
    EXPECT_EQ(column(pos, QStringLiteral("IDENT")), (QStringList{"ARTIKEL_US30_2", "ARTIKEL_OS60_3"}));
    pos.first();
    EXPECT_EQ(pos.asText(QStringLiteral("INFO")),
              QStringLiteral("Zeile 1\nZeile 2 \"zitiert\" '; DROP TABLE POS; --"));
    EXPECT_EQ(pos.asBlob(QStringLiteral("BILD")), picture);
    EXPECT_TRUE(pos.isNull(QStringLiteral("X")));
    EXPECT_TRUE(pos.asBool(QStringLiteral("AKTIV")));
    pos.next();
    EXPECT_DOUBLE_EQ(pos.asDouble(QStringLiteral("X")), 12.5);
}

TEST(Table, WritesNeedEditOrAppendStateAndCancelDropsThem) {
    CatalogFixture catalog;
    Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
    Table alist(db, QStringLiteral("ALIST"));
    alist.open();
    // In Browse state, both setValue and post throw.
    EXPECT_THROW(alist.setValue(QStringLiteral("ARTNR"), QStringLiteral("X")), DbError);
    EXPECT_THROW(alist.post(), DbError);

    alist.moveTo(2);
    // Cancelling an append drops the buffer and returns to row 2, where the cursor stood before.
    alist.append();
    alist.setValue(QStringLiteral("ARTNR"), QStringLiteral("NEU"));
    alist.cancel();
    EXPECT_EQ(alist.recNo(), 2);
    EXPECT_EQ(alist.asText(QStringLiteral("ARTNR")), QStringLiteral("US30"));

    alist.edit();
    alist.setValue(QStringLiteral("ARTNR"), QStringLiteral("GEÄNDERT"));
    alist.cancel();
    EXPECT_EQ(alist.asText(QStringLiteral("ARTNR")), QStringLiteral("US30"));

    // Moving away from a pending edit posts it, as a data-aware grid would.
    alist.edit();
    alist.setValue(QStringLiteral("BREITE"), 45);
    // Moving with a pending edit posts it. refresh then rereads the file, which shows 45 on row 2
    // and still three rows.
    alist.first();
    alist.refresh();
    EXPECT_EQ(column(alist, QStringLiteral("BREITE")), (QStringList{"60", "45", "60"}));
    EXPECT_EQ(alist.recordCount(), 3);
}

// MESH holds three rows. Deleting the last one sets eof with the cursor on the new last row,
// BODEN. Two deletes from the first row then empty the table.
TEST(Table, DeletingTheLastRowsEndsAtEof) {
    CatalogFixture catalog;
    Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
    Table mesh(db, QStringLiteral("MESH"));
    mesh.open();
    mesh.last();
    mesh.deleteCurrent();
    EXPECT_TRUE(mesh.eof());
    EXPECT_EQ(mesh.asText(QStringLiteral("IDENT")), QStringLiteral("BODEN"));
    mesh.first();
    mesh.deleteCurrent();
    mesh.deleteCurrent();
    EXPECT_TRUE(mesh.eof());
    EXPECT_TRUE(mesh.bof());
    EXPECT_EQ(mesh.recordCount(), 0);
    // On an empty table, deleteCurrent and edit throw.
    EXPECT_THROW(mesh.deleteCurrent(), DbError);
    EXPECT_THROW(mesh.edit(), DbError);
    mesh.refresh();
    EXPECT_EQ(mesh.recordCount(), 0);
}

// The failed post raises DbError carrying SQLITE_READONLY and leaves the edit pending. cancel and
// refresh then show the unchanged KAT.
TEST(Table, ReadOnlyConnectionRefusesPostAndKeepsTheEdit) {
    CatalogFixture catalog;
    Connection db(catalog.path(), kPassword, OpenMode::ReadOnly);
    Table alist(db, QStringLiteral("ALIST"));
    alist.open();
    alist.edit();
    alist.setValue(QStringLiteral("KAT"), QStringLiteral("KNEU"));
    try {
        alist.post();
        ADD_FAILURE() << "post succeeded on a read-only connection";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqliteCode(), SQLITE_READONLY);
    }
    EXPECT_EQ(alist.state(), Table::State::Edit);
    alist.cancel();
    alist.refresh();
    EXPECT_EQ(alist.asText(QStringLiteral("KAT")), QStringLiteral("KUS"));
}

// A separator, a quote, an empty name, a space or a schema prefix is refused in the constructor. A
// well-formed name that does not exist fails only on open.
TEST(Table, NamesAreCheckedBeforeTheyReachSql) {
    CatalogFixture catalog;
    Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
    for (const char* bad : {"ALIST; DROP TABLE ALIST", "ALIST\"", "", "A LIST", "main.ALIST"})
        EXPECT_THROW(Table(db, QString::fromLatin1(bad)), DbError) << bad;
    Table missing(db, QStringLiteral("GIBTESNICHT"));
    EXPECT_THROW(missing.open(), DbError);
    Table alist(db, QStringLiteral("ALIST"));
    alist.open();
    EXPECT_EQ(alist.recordCount(), 3);
}

} // namespace
} // namespace platform::db
