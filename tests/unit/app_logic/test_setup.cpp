// The main window's staged set-up against a real catalog file: stage order,
// texts and progress, caption in both languages, the emptied positions, the
// floor and ceiling meshes, maintenance and kiosk mode, a cancelled start
// and a catalog that cannot be opened; INFO on the opened catalog.
#include "catalog/catalog_access.h"
#include "core/planner.h"
#include "platform/db/connection.h"
#include "recording_ui.h"
#include "shell/form_design.h"
#include "shell/main_setup.h"
#include "shell/shell.h"
#include "shell_catalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using namespace shell;
using shelltest::RecordingUi;

namespace {

// A planner in a working folder that holds the test catalog.
class StagedSetUp : public ::testing::Test {
protected:
    // The working folder moves into the temporary directory and QPL.VCD is written there, because
    // the set-up looks for the catalog in the working folder.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        shelltest::writeShellCatalog(dir.filePath("QPL.VCD"));
    }
    // The previous folder comes back, and the password variable that one case sets is cleared,
    // even when that case stops at a failed assertion.
    void TearDown() override {
        QDir::setCurrent(previous);
        qunsetenv("PLANNER_CATALOG_PASSWORD");
    }
    struct Run {
        // Both form designs load before any stage runs. buttonSTART starts latched down, so
        // waiting for the start returns without a simulated press.
        explicit Run(QStringList args) : p(ui, std::move(args)), s(p) {
            loadForm1Design(ui);
            loadMainFmDesign(ui);
            ui.controls["buttonSTART"].down = true;
        }
        RecordingUi ui;
        core::Planner p;
        Shell s;
    };
    // The directory and the catalog in it are deleted when the fixture ends.
    QTemporaryDir dir;
    QString previous;
};

} // namespace

TEST_F(StagedSetUp, StagesInOrderWithTheirProgress) {
    Run r({});
    ASSERT_TRUE(FormCreate(r.s));
    // Each pair is a stage text and its progress bar position. Positions 14 and 17 repeat, 11
    // never shows, and "Pass 5 ok." and "Pass 6 ok." each appear twice, so the stages are not a
    // strictly rising list.
    const std::vector<std::pair<QString, int>> stages = {
        {"Pass 1 ok.", 1},    {"Pass 2 ok.", 2},    {"Pass 3 ok.", 3},    {"Pass 3.1 ok.", 4},  {"Pass 3.2 ok.", 5},
        {"Pass 3.3 ok.", 6},  {"Pass 3.4 ok.", 7},  {"Pass 3.5 ok.", 8},  {"Pass 3.6 ok.", 9},  {"Pass 3.7 ok.", 10},
        {"Pass 3.8 ok.", 12}, {"Pass 4 ok.", 13},   {"Pass 5 ok.", 14},   {"Pass 5.1 ok.", 14}, {"Pass 6 ok.", 14},
        {"Pass 6 ok.", 15},   {"Pass 5 ok.", 16},   {"Pass 7 ok.", 17},   {"Pass 8 ok.", 17},   {"Pass 9 ok.", 17},
    };
    // The protocol: the version line, then the stages; each line repainted
    // the start screen with the bar where the table puts it (full from 17).
    const QStringList lines = r.ui.controls["ListBox1"].items;
    // The protocol has one line more than the stage list, because the version line comes first.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(stages.size() + 1));
    EXPECT_TRUE(lines[0].startsWith("ADO-Version: ")) << lines[0].toStdString();
    std::vector<std::pair<QString, int>> frames;
    // Only repaints whose text starts with "Pass" are compared, so other repaints of the start
    // screen do not matter.
    for (const auto& f : r.ui.startScreenFrames)
        if (f.first.startsWith("Pass"))
            frames.push_back(f);
    EXPECT_EQ(frames, stages);
    for (size_t i = 0; i < stages.size(); ++i)
        EXPECT_EQ(lines[static_cast<qsizetype>(i + 1)], stages[i].first);

    EXPECT_FALSE(r.ui.controls["Form1"].visible); // destroyed at the end
    EXPECT_FALSE(r.p.terminateRequested);
    // After start-up the main window sits at the origin at 1024 x 730.
    EXPECT_EQ(r.ui.controls["MainFm"].geometry, QRect(0, 0, 1024, 730));
    EXPECT_TRUE(r.ui.messages.empty());
}

TEST_F(StagedSetUp, CatalogOpenPositionsEmptiedMeshesLoadedPlanModeEntered) {
    Run r({});
    ASSERT_TRUE(FormCreate(r.s));
    ASSERT_TRUE(r.p.catalog);
    // A normal start opens the catalog exclusively, so no second program can open it at the same
    // time.
    EXPECT_EQ(r.p.db().ADOConnection1.mode(), platform::db::OpenMode::Exclusive);
    EXPECT_TRUE(r.p.db().ADOConnection1.writeThroughLog()) << "a usable catalog is written through the log";
    // The test catalog holds one stale position row, and the count of zero shows the start emptied
    // the position table.
    EXPECT_EQ(r.p.db().tablePOS.recordCount(), 0);
    EXPECT_TRUE(r.p.db().queryTEST.isOpen());
    // G127s and FORM are the current rows of the handle and front-type queries in the test
    // catalog.
    EXPECT_EQ(r.p.db().queryGRIFF.asText("ARTNR"), "G127s");
    EXPECT_EQ(r.p.db().queryFRONTART.asText("IDENT"), "FORM");
    // Floor and ceiling are the catalog's 100 x 100 tiles.
    const auto floor = r.p.BODEN->localExtent();
    EXPECT_FLOAT_EQ(floor.max.x - floor.min.x, 100.0f);
    EXPECT_FLOAT_EQ(r.p.DECKE->localExtent().max.z, 250.0f);
    // Plan mode: the plan view and the furniture tree, the floor grid, the
    // start category in the selector.
    EXPECT_TRUE(r.ui.controls["viewerAUF"].visible);
    EXPECT_FALSE(r.ui.controls["viewer3D"].visible);
    EXPECT_TRUE(r.ui.controls["buttonPLANEN"].down);
    EXPECT_TRUE(r.ui.controls["tvPLANEN"].visible);
    EXPECT_FALSE(r.ui.controls["tv3D"].visible);
    EXPECT_EQ(r.p.BODEN->material().libMaterialName(), "RASTER");
    // The selector lists the two articles of the start category, and the current row's ARTNR is
    // U4565.
    EXPECT_EQ(r.p.db().queryALIST.recordCount(), 2);
    EXPECT_EQ(r.p.db().queryALIST.asText("ARTNR"), "U4565");
    // Extended mode is on by default: the article search shows.
    EXPECT_TRUE(r.ui.controls["panelMATCHCODE"].visible);
    // The update button stays hidden outside maintenance mode.
    EXPECT_FALSE(r.ui.controls["buttonUPDATE"].visible);
    EXPECT_TRUE(r.s.window.maximizeButton);
}

TEST_F(StagedSetUp, CaptionAfterStartInBothLanguages) {
    Run german({});
    ASSERT_TRUE(FormCreate(german.s));
    EXPECT_EQ(german.ui.controls["MainFm"].text, QStringLiteral("MIRU AG | Küchenplaner  >>  PLAN1.QPL"));
    EXPECT_EQ(german.p.curSPRACHE, "D");
    // Without this release the English run below would find the catalog in use, as the in-use case
    // in the unusable-catalog test shows.
    german.p.catalog.reset(); // the file is held exclusively

    // The lower-case "eng" is enough to start in English.
    Run english({"eng"});
    ASSERT_TRUE(FormCreate(english.s));
    EXPECT_EQ(english.ui.controls["MainFm"].text, "MIRU AG | Kitchen Planner  >>  PLAN1.QPL");
    EXPECT_EQ(english.p.curSPRACHE, "E");
}

TEST_F(StagedSetUp, MaintenanceAndKioskModes) {
    Run maintenance({"PFLEGENOREFLECT"});
    ASSERT_TRUE(FormCreate(maintenance.s));
    // Maintenance mode opens the catalog read-write, not exclusively. It shows the update button,
    // does not keep the window on top and leaves the kiosk timer off.
    EXPECT_EQ(maintenance.p.db().ADOConnection1.mode(), platform::db::OpenMode::ReadWrite);
    EXPECT_TRUE(maintenance.ui.controls["buttonUPDATE"].visible);
    EXPECT_TRUE(maintenance.p.flagNOREFLECT);
    EXPECT_FALSE(maintenance.s.window.stayOnTop);
    EXPECT_FALSE(maintenance.p.timerKIOSKEnabled);
    maintenance.p.catalog.reset();

    // Mixed case "Kiosk" still selects kiosk mode.
    Run kiosk({"Kiosk"});
    ASSERT_TRUE(FormCreate(kiosk.s));
    EXPECT_TRUE(kiosk.s.window.stayOnTop);
    EXPECT_FALSE(kiosk.s.window.borderIcons);
    EXPECT_TRUE(kiosk.p.timerKIOSKEnabled);
    EXPECT_FALSE(kiosk.ui.controls["buttonUPDATE"].visible);
}

TEST_F(StagedSetUp, AbbruchEndsWithoutBuildingAnything) {
    Run r({});
    // Start is not latched here, so the set-up waits. After two waits the harness presses Abbruch.
    r.ui.controls["buttonSTART"].down = false;
    r.ui.pressAfterWaits = 2;
    r.ui.buttonToPress = QStringLiteral("buttonABBRUCH");
    EXPECT_FALSE(FormCreate(r.s));
    EXPECT_TRUE(r.p.terminateRequested);
    EXPECT_FALSE(r.p.catalog);
    EXPECT_FALSE(r.ui.controls["Form1"].visible);
    // The floor's extent is empty because the meshes are never loaded when the start is cancelled.
    EXPECT_EQ(r.p.BODEN->localExtent().empty(), true);
    // The protocol may be empty or hold other lines, but it never reaches the first stage.
    EXPECT_TRUE(r.ui.controls["ListBox1"].items.isEmpty() ||
                !r.ui.controls["ListBox1"].items.contains("Pass 1 ok."));
}

// Each way the catalog can be unusable ends the start with one message in
// the interface language that names the file and says what to do; SQLite's
// own words come last, as a detail.  A rejected file is never written.
TEST_F(StagedSetUp, UnusableCatalogEndsStartUpWithAMessage) {
    const struct {
        const char* what;
        const char* arg;
        const char* messageStart;
        const char* advice;
    } cases[] = {
        {"missing", "", "Die Katalogdatei QPL.VCD wurde im Arbeitsverzeichnis nicht gefunden.", "neu"},
        {"missing", "ENG", "The catalog file QPL.VCD was not found in the working folder.", "Install the planner again"},
        {"password", "", "Die Katalogdatei QPL.VCD lässt sich nicht lesen: falsches Passwort", "neu"},
        {"damaged", "ENG", "The catalog file QPL.VCD cannot be read: wrong password or damaged file.", "Install"},
        {"empty", "", "Die Katalogdatei QPL.VCD lässt sich nicht lesen", "Installieren Sie den Planer neu"},
        {"in use", "", "Die Datei QPL.VCD wird gerade von einem anderen Programm benutzt",
         "Schließen Sie das andere Programm"},
        {"in use", "ENG", "The file QPL.VCD is in use by another program", "Close the other program"},
        {"no PLIST", "", "Die Datei QPL.VCD passt nicht zu diesem Planer", "Installieren Sie den Planer neu"},
        {"no PLIST", "ENG", "The file QPL.VCD does not fit this planner", "Install the planner again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.arg);
        const QString what = QString::fromLatin1(c.what);
        const QString path = dir.filePath("QPL.VCD");
        // Each case writes a fresh catalog, so damage from an earlier case never carries over.
        shelltest::writeShellCatalog(path);
        std::unique_ptr<platform::db::Connection> otherPlanner;
        if (what == "missing")
            QFile::remove(path);
        // The wrong password comes in through the environment. It is cleared at the end of each
        // case and again in TearDown.
        if (what == "password")
            qputenv("PLANNER_CATALOG_PASSWORD", "not-the-key");
        // A damaged file is 4096 identical bytes, and an empty file has zero length. Both replace
        // the catalog written above.
        if (what == "damaged" || what == "empty") {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(what == "damaged" ? QByteArray(4096, '\x5a') : QByteArray());
        }
        // A second exclusive connection holds the file during the start, as another program would.
        if (what == "in use")
            otherPlanner = std::make_unique<platform::db::Connection>(path, shelltest::kPassword,
                                                                      platform::db::OpenMode::Exclusive);
        // The temporary connection drops PLIST and goes away at the end of the statement, so the
        // file is free again before the start.
        if (what == "no PLIST")
            platform::db::Connection(path, shelltest::kPassword, platform::db::OpenMode::ReadWrite)
                .execute("DROP TABLE PLIST");
        // The file's bytes are kept before the start. A missing file gives an empty array.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        Run r({QString::fromLatin1(c.arg)});
        EXPECT_FALSE(FormCreate(r.s));
        EXPECT_TRUE(r.p.terminateRequested);
        EXPECT_FALSE(r.p.catalog);
        ASSERT_EQ(r.ui.messages.size(), 1u);
        const QString message = r.ui.messages[0];
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.messageStart))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.advice))) << message.toStdString();
        // The closing sentence follows the interface language: an empty argument means German,
        // "ENG" means English.
        EXPECT_TRUE(message.contains(QString(c.arg).isEmpty() ? "Programm wird beendet." : "The program will be terminated."))
            << message.toStdString();
        // The other connection is released before the file is read back and before the next case
        // rewrites it.
        otherPlanner.reset();
        // A missing catalog has no bytes to compare.
        if (what != "missing") {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before) << "a rejected catalog was written";
        }
        qunsetenv("PLANNER_CATALOG_PASSWORD");
    }
}

TEST_F(StagedSetUp, InfoReadsTheArticleRowOfAnObject) {
    Run r({});
    ASSERT_TRUE(FormCreate(r.s));
    // Object names carry the article number after the second underscore. For the first object that
    // is H6073.
    auto* article = r.p.FreeForm1->add<platform::scene::FreeForm>();
    article->name = "ARTIKEL_H6073_1001";
    auto* oneUnderscore = r.p.FreeForm1->add<platform::scene::FreeForm>();
    oneUnderscore->name = "ARTIKEL_U4565";

    // A null object gives an empty value instead of a row.
    EXPECT_EQ(catalog::INFO(r.p, nullptr, "T1").toString(), QString());
    // For the first object INFO reads the row of article H6073. T1 gives its German text and
    // BREITE its width of 60.
    EXPECT_EQ(catalog::INFO(r.p, article, "T1").toString(), QStringLiteral("Hängeschrank 60 cm"));
    EXPECT_DOUBLE_EQ(catalog::INFO(r.p, article, "BREITE").toDouble(), 60.0);
    // No second underscore: an empty article number, which no row has, so
    // the row found before answers.
    EXPECT_EQ(catalog::INFO(r.p, oneUnderscore, "ARTNR").toString(), "H6073");
}
