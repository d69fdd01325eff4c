// Plan tables saved as ADTG files and loaded back into another table of the
// same layout, through a real encrypted database.
#include "platform/adtg/adtg.h"
#include "platform/db/connection.h"
#include "platform/tablefile/table_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// One column list for both tables, so POSTEMP has exactly the layout of POS; its 14 columns are
// the ones counted after the save.
const char* kPosLayout = "(POS INTEGER, IDENT TEXT(50), ARTNR TEXT(30), ARTNRNEU TEXT(30), BREITE DOUBLE, "
                         "TIEFE DOUBLE, HOEHE DOUBLE, ANSCHLAG INTEGER, FRONTNR INTEGER, SOCKEL INTEGER, "
                         "X DOUBLE, Y DOUBLE, Z DOUBLE, WINKEL DOUBLE)";

struct Db {
    QTemporaryDir dir;
    db::Connection c;
    Db() {
        c.open(dir.filePath("QPL.VCD"), "plavo", db::OpenMode::Create);
        c.execute(QString("CREATE TABLE POS ") + kPosLayout);
        c.execute(QString("CREATE TABLE POSTEMP ") + kPosLayout);
        // Row 1 has a fractional X and a negative angle, which must survive the round trip.
        c.execute("INSERT INTO POS VALUES (1, 'ARTIKEL_U60_1001', 'U60', 'U 60', 60, 56, 72, 1, 1, 1, 100.5, "
                  "0, 10, -90)");
        // Row 2 has escaped double quotes and a non-ASCII letter in ARTNRNEU, a NULL X and a
        // negative SOCKEL, each checked after the load.
        c.execute("INSERT INTO POS VALUES (2, 'ARTIKEL_H60_1002', 'H60', 'H \"60\" ä', 60, 35, 70, 0, 2, -1, "
                  "NULL, 30.25, 140, 22.5)");
    }
};

} // namespace

TEST(TableFile, PosRoundTripThroughAnAdtgFile) {
    Db d;
    db::Table pos(d.c, "POS");
    pos.open();
    const QString file = d.dir.filePath("PLAN1.POS");
    tablefile::saveTable(pos, file);

    // The file is a TableGram with Jet-like column types.
    const adtg::Recordset rs = adtg::loadFile(file);
    // INTEGER is expected as I4, TEXT(50) as WStr with a maximum length of 50, and DOUBLE as R8.
    ASSERT_EQ(rs.columns.size(), 14u);
    EXPECT_EQ(rs.columns[0].type, adtg::DataType::I4);
    EXPECT_EQ(rs.columns[1].type, adtg::DataType::WStr);
    EXPECT_EQ(rs.columns[1].maxLength, 50u);
    EXPECT_EQ(rs.columns[4].type, adtg::DataType::R8);
    ASSERT_EQ(rs.rows.size(), 2u);

    db::Table temp(d.c, "POSTEMP");
    temp.open();
    // POSTEMP starts empty, so two records afterwards means both saved rows came back and nothing
    // else was added.
    tablefile::loadTable(d.c, temp, file);
    ASSERT_EQ(temp.recordCount(), 2);
    temp.first();
    EXPECT_EQ(temp.asText("IDENT"), "ARTIKEL_U60_1001");
    EXPECT_DOUBLE_EQ(temp.asDouble("X"), 100.5);
    EXPECT_DOUBLE_EQ(temp.asDouble("WINKEL"), -90);
    temp.next();
    EXPECT_EQ(temp.asText("ARTNRNEU"), QString::fromUtf8("H \"60\" ä"));
    EXPECT_TRUE(temp.isNull("X"));
    EXPECT_EQ(temp.asInt("SOCKEL"), -1);
}

TEST(TableFile, BrokenFileLeavesTheTableAsItWas) {
    Db d;
    db::Table pos(d.c, "POS");
    pos.open();
    const QString file = d.dir.filePath("PLAN1.POS");
    tablefile::saveTable(pos, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QString broken = d.dir.filePath("BROKEN.POS");
    QFile b(broken);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // The broken copy is the valid file without its last 7 bytes.
    b.write(bytes.left(bytes.size() - 7));
    b.close();

    // Loading the intact file into POS itself leaves 2 records, so a load replaces the rows rather
    // than adding to them.
    tablefile::loadTable(d.c, pos, file); // fine: same rows again
    EXPECT_EQ(pos.recordCount(), 2);
    EXPECT_THROW(tablefile::loadTable(d.c, pos, broken), adtg::AdtgError);
    // After the failed load throws, a refresh still shows 2 records, so the half-read file left no
    // changes in the table.
    pos.refresh();
    EXPECT_EQ(pos.recordCount(), 2);
    // A file that does not exist also throws AdtgError, and the table keeps its rows.
    EXPECT_THROW(tablefile::loadTable(d.c, pos, d.dir.filePath("MISSING.POS")), adtg::AdtgError);
    EXPECT_EQ(pos.recordCount(), 2);
}
