// "Speichern" and "Neu": the two plan files, their names and folder, what
// a failed write leaves behind, the kiosk code and the empty plan.
#include "plan_fixture.h"

#include "../adtg/file_size_limit.h"

#include "editing/property_panel.h"
#include "plans/plan_commands.h"
#include "plans/plan_files.h"
#include "plans/plan_records.h"
#include "platform/adtg/adtg.h"
#include "platform/tablefile/table_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

using plantest::PlannerTest;
using namespace platform;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PlanSaving : public PlannerTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        plantest::place(p, "U60D6", 0, 0);
        plantest::place(p, "H60D6", 60, 0, 0, 147);
        plantest::place(p, "U60D6", 200.5f, 30, -90);
        p.flagGEAENDERT = true;
    }
    bool saveAs(const QString& name) {
        ui.files.push_back(name);
        return plans::Speichern1Click(p);
    }
    // Every value of the table, row by row, as the ADTG writer sees it.
    static adtg::Recordset contents(db::Table& table) { return tablefile::recordsetOf(table); }

    QTemporaryDir folder;
};

TEST_F(PlanSaving, WritesHeaderAndPositionsThatLoadBackWithEveryField) {
    const QString name = folder.filePath("KUECHE.QPL");
    ASSERT_TRUE(saveAs(name));

    EXPECT_FALSE(p.flagGEAENDERT);
    EXPECT_EQ(ui["MainFm"].text, p.captionBASE + "  >>  " + name);
    EXPECT_TRUE(ui["viewerAUF"].enabled);
    EXPECT_TRUE(ui["viewer3D"].enabled);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].filter, "MIRU Küchenplanungen (*.QPL)");
    EXPECT_EQ(ui.fileDialogs[0].defaultName, "PLAN1.QPL");
    EXPECT_FALSE(ui.fileDialogs[0].folder.isEmpty());

    auto& c = p.db();
    const adtg::Recordset kopf = adtg::loadFile(name);
    const adtg::Recordset pos = adtg::loadFile(folder.filePath("KUECHE.POS"));
    EXPECT_EQ(kopf, contents(c.tableKOPF));
    EXPECT_EQ(pos, contents(c.tablePOS));
    ASSERT_EQ(pos.rows.size(), 3u);
    ASSERT_EQ(kopf.rows.size(), 1u);
    EXPECT_EQ(adtg::toText(kopf.rows[0].values[0]), "0.98a");

    // Columns as ADO declares Jet fields: TEXT as WSTR(255), numbers as
    // doubles, integers as longs, all nullable.
    const std::pair<const adtg::Recordset*, const std::vector<plans::PlanField>*> files[] = {
        {&kopf, &plans::kopfFields()}, {&pos, &plans::posFields()}};
    for (const auto& [file, fields] : files) {
        ASSERT_EQ(file->columns.size(), fields->size());
        for (size_t i = 0; i < fields->size(); ++i) {
            const adtg::Column& col = file->columns[i];
            EXPECT_EQ(col.name, QString::fromLatin1((*fields)[i].name));
            switch ((*fields)[i].kind) {
            case db::FieldKind::Text:
                EXPECT_EQ(col, adtg::Column::text(col.name)) << col.name.toStdString();
                break;
            case db::FieldKind::Number:
                EXPECT_EQ(col, adtg::Column::number(col.name)) << col.name.toStdString();
                break;
            default:
                EXPECT_EQ(col, adtg::Column::integer(col.name)) << col.name.toStdString();
                break;
            }
        }
    }

    // Loading the files into the spare tables gives the plan back unchanged.
    tablefile::loadTable(c.ADOConnection1, c.tablePOSTEMP, folder.filePath("KUECHE.POS"));
    tablefile::loadTable(c.ADOConnection1, c.tableKOPFTEMP, name);
    EXPECT_EQ(contents(c.tablePOSTEMP).rows, contents(c.tablePOS).rows);
    EXPECT_EQ(contents(c.tableKOPFTEMP).rows, contents(c.tableKOPF).rows);

    // The next save proposes the name of this one.
    saveAs(folder.filePath("ZWEI.QPL"));
    ASSERT_EQ(ui.fileDialogs.size(), 2u);
    EXPECT_EQ(ui.fileDialogs[1].defaultName, name);
}

TEST_F(PlanSaving, FileNames) {
    struct Case {
        const char *chosen, *header, *positions;
    };
    const Case cases[] = {
        {"/plaene/KUECHE.QPL", "/plaene/KUECHE.QPL", "/plaene/KUECHE.POS"},
        {"/plaene/KUECHE", "/plaene/KUECHE.QPL", "/plaene/KUECHE.POS"},
        {"/plaene/kueche.qpl", "/plaene/kueche.qpl", "/plaene/kueche.POS"},
        {"/plaene.alt/Plan 2", "/plaene.alt/Plan 2.QPL", "/plaene.alt/Plan 2.POS"},
        {"/plaene/Plan.v2", "/plaene/Plan.v2.QPL", "/plaene/Plan.v2.POS"},
        {"/plaene/ALT.VK3", "/plaene/ALT.VK3", "/plaene/ALT.POS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plans::headerFileName(c.chosen), c.header);
        EXPECT_EQ(plans::positionsFileName(plans::headerFileName(c.chosen)), c.positions);
    }
    // A name typed without extension ends up as N.QPL and N.POS.
    ASSERT_TRUE(saveAs(folder.filePath("KUECHE")));
    EXPECT_TRUE(QFile::exists(folder.filePath("KUECHE.QPL")));
    EXPECT_TRUE(QFile::exists(folder.filePath("KUECHE.POS")));
    EXPECT_EQ(plans::planFileName(p), folder.filePath("KUECHE.QPL"));
}

TEST_F(PlanSaving, DialogStartsInTheApplicationFolderWhenWritable) {
    EXPECT_EQ(plans::saveFolder(folder.path()), QFileInfo(folder.path()).absoluteFilePath());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(plans::saveFolder(folder.filePath("fehlt")), documents);
    EXPECT_EQ(plans::saveFolder(QString()), documents);
}

TEST_F(PlanSaving, AWriteErrorKeepsTheOldPlanAndTheChangedMark) {
    // An older plan of the same name whose positions file cannot be replaced.
    const QString name = folder.filePath("ALT.QPL");
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alter Kopf");
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("ALT.POS"));
    const QString caption = ui["MainFm"].text;

    const QString targets[] = {name, folder.filePath("fehlt/NEU.QPL")};
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        ui.messages.clear();
        EXPECT_FALSE(saveAs(target));
        EXPECT_TRUE(p.flagGEAENDERT);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].contains(target)) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui["viewerAUF"].enabled);
        EXPECT_TRUE(ui["viewer3D"].enabled);
        EXPECT_EQ(ui["MainFm"].text, caption);
        EXPECT_EQ(plans::planFileName(p), "PLAN1.QPL");
    }
    EXPECT_EQ(fileBytes(name), "alter Kopf");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ALT.QPL"});
    EXPECT_FALSE(QFile::exists(folder.filePath("fehlt")));
}

// A disk that fills up while the plan is written: nothing fits, part of
// each file fits, or only the smaller file fits.  The plan saved before
// stays byte for byte, the save reports the failure and the plan stays
// marked changed, so closing still asks.  (The plan tables are in memory
// here, so that only the plan files meet the full disk.)
TEST_F(PlanSaving, AFullDiskKeepsTheOldPlanAndTheChangedMark) {
    p.FreeForm1->destroyChildren();
    plantest::openPlanner(p, true);
    plantest::place(p, "U60D6", 0, 0);
    plantest::place(p, "H60D6", 60, 0, 0, 147);
    plantest::place(p, "U60D6", 200.5f, 30, -90);
    const QString name = folder.filePath("KUECHE.QPL");
    const QString positions = folder.filePath("KUECHE.POS");
    ASSERT_TRUE(saveAs(name));
    const QByteArray oldHeader = fileBytes(name), oldPositions = fileBytes(positions);
    ASSERT_FALSE(oldHeader.isEmpty());
    ASSERT_FALSE(oldPositions.isEmpty());
    const QString caption = ui["MainFm"].text;

    plantest::place(p, "U60D6", 100, 0);
    // The header keeps its size; the positions, one row longer, still fit
    // below it.
    const auto allButTheHeader = static_cast<rlim_t>(oldHeader.size() - 1);
    for (const rlim_t room : {rlim_t{0}, rlim_t{100}, allButTheHeader}) {
        SCOPED_TRACE(room);
        p.flagGEAENDERT = true;
        ui.messages.clear();
        {
            const FileSizeLimit full(room);
            EXPECT_FALSE(saveAs(name));
        }
        EXPECT_TRUE(p.flagGEAENDERT);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].contains(name)) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].contains("Ihre Planung ist noch geöffnet")) << ui.messages[0].toStdString();
        EXPECT_EQ(ui["MainFm"].text, caption);
        EXPECT_EQ(fileBytes(name), oldHeader);
        EXPECT_EQ(fileBytes(positions), oldPositions);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"KUECHE.POS", "KUECHE.QPL"}));
    }
    ASSERT_TRUE(saveAs(name)); // room again: the same name saves
    EXPECT_EQ(adtg::loadFile(positions).rows.size(), 4u);
}

// The two files of one save tell that they belong together; a positions
// file from another save does not.
TEST_F(PlanSaving, HeaderAndPositionsOfOneSave) {
    const QString name = folder.filePath("KUECHE.QPL");
    const QString positions = folder.filePath("KUECHE.POS");
    EXPECT_FALSE(plans::sameSave(name, positions));
    ASSERT_TRUE(saveAs(name));
    EXPECT_TRUE(plans::sameSave(name, positions));

    QFile old(positions);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QFileInfo(name).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    old.close();
    EXPECT_FALSE(plans::sameSave(name, positions));
    EXPECT_FALSE(plans::sameSave(name, folder.filePath("fehlt.POS")));
}

TEST_F(PlanSaving, CancelledDialogAndWrongKioskCodeDoNothing) {
    EXPECT_FALSE(plans::Speichern1Click(p)); // the dialog answers nothing
    EXPECT_EQ(ui.fileDialogs.size(), 1u);

    p.flagKIOSK = true;
    ui.inputs.push_back(QString("falsch"));
    EXPECT_FALSE(saveAs(folder.filePath("KIOSK.QPL")));
    EXPECT_EQ(ui.fileDialogs.size(), 1u); // no dialog after a wrong code
    ui.files.clear();

    ui.inputs.push_back(p.kioskCode.toLower());
    EXPECT_TRUE(saveAs(folder.filePath("KIOSK.QPL")));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(p.flagGEAENDERT);
    EXPECT_TRUE(QFile::exists(folder.filePath("KIOSK.POS")));
}

TEST_F(PlanSaving, NeuEmptiesThePlanAndKeepsTheRest) {
    const QString caption = ui["MainFm"].text;
    p.curFRONT = "F100";
    p.flagGEAENDERT = false; // an unchanged plan goes without a question
    EXPECT_TRUE(plans::Neu1Click(p));
    EXPECT_TRUE(ui.questions.empty());

    EXPECT_EQ(p.FreeForm1->count(), 0);
    EXPECT_EQ(p.db().tablePOS.recordCount(), 0);
    EXPECT_EQ(p.cntARTIKEL, 1000);
    EXPECT_FALSE(p.selARTIKEL);
    EXPECT_FALSE(p.flagGEAENDERT);
    EXPECT_EQ(ui["MainFm"].text, caption);
    EXPECT_TRUE(ui.messages.empty());

    ASSERT_TRUE(saveAs(folder.filePath("LEER.QPL")));
    EXPECT_TRUE(adtg::loadFile(folder.filePath("LEER.POS")).rows.empty());
    const adtg::Recordset kopf = adtg::loadFile(folder.filePath("LEER.QPL"));
    EXPECT_EQ(adtg::toText(kopf.rows.at(0).values.at(static_cast<size_t>(kopf.columnIndex(u"FRONT")))),
              "F100");

    EXPECT_TRUE(plantest::place(p, "U60D6", 0, 0)->name.endsWith("_1001"));
}

// "Neu" on a changed plan asks "Planung speichern?" first, like closing:
// Yes saves and empties only when the save worked; No empties; Cancel, a
// cancelled save dialog and a failed save keep the plan as it is.
TEST_F(PlanSaving, NeuOnAChangedPlanAsksToSaveFirst) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("ORDNER.POS"));
    const struct {
        const char* name;
        core::Answer answer;
        std::optional<QString> file; // the save dialog's answer
        bool emptied;
        bool savedAs;
    } cases[] = {
        {"cancel", core::Answer::Cancel, std::nullopt, false, false},
        {"yes, dialog cancelled", core::Answer::Yes, std::nullopt, false, false},
        {"yes, save fails", core::Answer::Yes, folder.filePath("ORDNER.QPL"), false, false},
        {"yes, saved", core::Answer::Yes, folder.filePath("GESPEICHERT.QPL"), true, true},
        {"no", core::Answer::No, std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (p.FreeForm1->count() == 0)
            plantest::place(p, "U60D6", 0, 0);
        const int articles = p.FreeForm1->count();
        p.flagGEAENDERT = true;
        ui.questions.clear();
        ui.answers = {c.answer};
        ui.files = {c.file};
        QFile::remove(folder.filePath("GESPEICHERT.QPL"));

        EXPECT_EQ(plans::Neu1Click(p), c.emptied);
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].first, "Planung speichern?");
        EXPECT_EQ(ui.questions[0].second, QStringLiteral("Bestätigung"));
        EXPECT_EQ(p.FreeForm1->count(), c.emptied ? 0 : articles);
        EXPECT_EQ(p.db().tablePOS.recordCount(), c.emptied ? 0 : articles);
        EXPECT_EQ(QFile::exists(folder.filePath("GESPEICHERT.QPL")), c.savedAs);
        if (c.savedAs) {
            EXPECT_EQ(adtg::loadFile(folder.filePath("GESPEICHERT.POS")).rows.size(), static_cast<size_t>(articles));
        }
    }
}

} // namespace
