// Output on the planner's own scene: the article list, the CSV text, the
// plan numbers, saved pictures and the whole report written as a PDF.
#include "plan_fixture.h"

#include "catalog/catalog_access.h"
#include "materials/report_lines.h"
#include "materials/start_textures.h"
#include "output/article_list.h"
#include "output/plan_numbers.h"
#include "output/report_filling.h"
#include "platform/media/jpeg_codec.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/report/report_output.h"
#include "plans/plan_files.h"
#include "plans/pos_record.h"
#include "views/plan_mode.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

using plantest::PlannerTest;
using platform::scene::SceneObject;

namespace {

// Runs the pdftotext tool with layout mode and "-" as the output file, so the PDF's text arrives
// on standard output; a run longer than 20 seconds or a nonzero exit code returns a fixed marker
// string instead, so the later contains checks fail rather than the test hanging.
QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Puts an output port in front of PlannerTest whose callbacks draw with a shared offscreen
// renderer and record what the output code asked for (picture sizes, button visibility while
// drawing, the previewed report, the number of previews), so each case can assert on those
// records.
class OutputTest : public PlannerTest {
  public:
    // The cases' lambdas place through the fixture.
    using PlannerTest::p;
    using PlannerTest::ui;

    // The GUI application must exist before the offscreen renderer is built. Its argc and argv are
    // static because Qt requires them to stay valid for the application's lifetime. The
    // application is created with new, is never deleted and is reused by any later suite, and the
    // instance check keeps a second one from being made.
    static void SetUpTestSuite() {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_output";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
        // One renderer serves every case of the suite and is deleted in TearDownTestSuite.
        renderer = new platform::render::OffscreenRenderer;
    }
    static void TearDownTestSuite() {
        delete renderer;
        renderer = nullptr;
    }

    // Runs before each case: it loads the start textures and fixes the 3D viewer at 640 x 480,
    // which the full-screen cases expect as the saved size and the sheet's proportions.
    OutputTest() {
        materials::loadStartTextures(p);
        ui["viewer3D"].geometry = QRect(0, 40, 640, 480);
        // The viewers' views as the main window sets them up.
        port.picture = [this](const QString& viewer, QSize size) {
            // With slowPictures set, each picture takes 0.6 s, long enough for the report's
            // progress bar to appear.
            if (slowPictures)
                QThread::msleep(600);
            pictureSizes.push_back(size);
            // Records whether any full-screen button is visible at the moment of drawing; the
            // full-screen cases expect false here.
            buttonsAtPicture.push_back(ui["buttonFULLSCREENDRUCK"].visible || ui["buttonFULLSCREENSAVE"].visible ||
                                       ui["buttonBACK"].visible);
            // Every view shares the planner's scene root and material library, and only the camera
            // and lighting depend on the viewer.
            platform::render::View view;
            view.root = &p.GLScene1;
            view.settings.library = &p.matlibGLOBAL;
            // viewerAUF gets camAUF with a grey background and view light; any other viewer name
            // falls through to cam3D with white ambient light.
            if (viewer == "viewerAUF") {
                view.camera = p.camAUF;
                view.settings.background = {0.753f, 0.753f, 0.753f, 1.0f};
                view.settings.viewLight = 0.5f;
            } else {
                view.camera = p.cam3D;
                view.settings.ambient = {1, 1, 1, 1};
            }
            return renderer->render(view, size);
        };
        // Output code sizes its pictures from these geometries, so changing a viewer's rect in ui
        // changes the picture size it asks for.
        port.viewerSize = [this](const QString& viewer) { return ui[viewer].geometry.size(); };
        // The report is copied rather than printed, and the progress bar's visibility is captured
        // at that moment so the slow-report case can check it was hidden first.
        port.preview = [this](platform::report::Report& report) {
            barAtPreview = ui["ProgressBar"].visible;
            previewed = report;
            ++previews;
        };
    }

    // Builds the expected list text from the catalog: ARTNRNEU, a space, then T1, or T1E when
    // german is false. So catalogLine("U60D6", false) is U60D6's ARTNRNEU value, a space and its
    // T1E value.
    QString catalogLine(const QString& ARTNR, bool german = true) {
        return plantest::catalogValue(p, ARTNR, "ARTNRNEU").toString() + " " +
               plantest::catalogValue(p, ARTNR, german ? "T1" : "T1E").toString();
    }

    // Three base units along the back wall and a window.
    std::vector<SceneObject*> threeUnitsAndAWindow() {
        // The window is placed third, so placed[0], placed[1] and placed[3] are the units; the
        // cases that list or number articles rely on that order. EXPECT_NE is used because gtest's
        // ASSERT macros need a function returning void.
        std::vector<SceneObject*> placed{plantest::place(p, "U60D6", 100, 200), plantest::place(p, "U45D6", 200, 200),
                                         plantest::place(p, "xxF090", 300, 10),
                                         plantest::place(p, "U60D6", 300, 200)};
        for (auto* a : placed)
            EXPECT_NE(a, nullptr);
        return placed;
    }

    // Shared by all cases; created in SetUpTestSuite and set back to null in TearDownTestSuite.
    static platform::render::OffscreenRenderer* renderer;
    // Handed to every output function; its picture, viewerSize and preview callbacks are set in
    // the constructor.
    output::OutputPort port;
    // One size for each picture request, in order, so an empty vector means nothing was drawn.
    std::vector<QSize> pictureSizes;
    std::vector<bool> buttonsAtPicture;
    // Holds the last report passed to preview; find and object look its frames up by name.
    platform::report::Report previewed;
    int previews = 0;
    // Turned on only by the progress-bar case.
    bool slowPictures = false;
    bool barAtPreview = false;
};

platform::render::OffscreenRenderer* OutputTest::renderer = nullptr;

TEST_F(OutputTest, ArticleLinesNumberTheListedArticlesWithNotesFrontTwoAndChangedSizes) {
    struct Case {
        const char* what;
        const char* language;
        std::function<QStringList(OutputTest&)> plan; // places, returns the expected lines
    };
    const Case cases[] = {
        {"an empty plan", "D", [](OutputTest&) { return QStringList{}; }},
        {"three base units and a window", "D",
         [](OutputTest& t) {
             t.threeUnitsAndAWindow();
             // The window is left out and does not use a number, so the second U60D6 is 3, not 4.
             return QStringList{"1: " + t.catalogLine("U60D6"), "2: " + t.catalogLine("U45D6"),
                                "3: " + t.catalogLine("U60D6")};
         }},
        {"a print note replaces number and text", "D",
         [](OutputTest& t) {
             // A print note (PHINWEIS) replaces both the new article number and the text, and
             // numbering continues after it.
             plantest::place(t.p, "U60SD6T", 100, 200);
             plantest::place(t.p, "U60D6", 200, 200);
             return QStringList{"1: " + plantest::catalogValue(t.p, "U60SD6T", "PHINWEIS").toString(),
                                "2: " + t.catalogLine("U60D6")};
         }},
        {"the English print note", "E",
         [](OutputTest& t) {
             plantest::place(t.p, "U60SD6T", 100, 200);
             // In English the note comes from PHINWEISE.
             return QStringList{"1: " + plantest::catalogValue(t.p, "U60SD6T", "PHINWEISE").toString()};
         }},
        {"front colour 2", "D",
         [](OutputTest& t) {
             auto* a = plantest::place(t.p, "U60D6", 100, 200);
             // FRONTNR 2 in the position record appends the curFRONT2 colour directly after the
             // text, with no space before ">>".
             plans::storePOS(t.p, a, {{"FRONTNR", 2}});
             t.p.curFRONT2 = "F935";
             return QStringList{"1: " + t.catalogLine("U60D6") + ">> Frontfarbe 2 Nr. F935"};
         }},
        {"front colour 2 in English", "E",
         [](OutputTest& t) {
             auto* a = plantest::place(t.p, "U60D6", 100, 200);
             plans::storePOS(t.p, a, {{"FRONTNR", 2}});
             t.p.curFRONT2 = "F935";
             return QStringList{"1: " + t.catalogLine("U60D6", false) + ">> Front colour 2 No. F935"};
         }},
        {"a changed width with the German decimal comma", "D",
         [](OutputTest& t) {
             auto* a = plantest::place(t.p, "U60D6", 100, 200);
             // German output writes the stored 45.5 with a decimal comma, giving "45,5cm".
             plans::storePOS(t.p, a, {{"BREITE", 45.5}});
             return QStringList{"1: " + t.catalogLine("U60D6") + " (BREITE 45,5cm)"};
         }},
        {"front 2 and all three sizes, in order, English separator", "E",
         [](OutputTest& t) {
             auto* a = plantest::place(t.p, "U60D6", 100, 200);
             // The suffixes always follow the order front, BREITE, TIEFE, HOEHE whatever the
             // record's order, and a whole value such as 35 is printed without decimals.
             plans::storePOS(t.p, a, {{"FRONTNR", 2}, {"BREITE", 45.5}, {"TIEFE", 35}, {"HOEHE", 70.3}});
             t.p.curFRONT2 = "F935";
             return QStringList{"1: " + t.catalogLine("U60D6", false) +
                                ">> Front colour 2 No. F935 (BREITE 45.5cm) (TIEFE 35cm) (HOEHE 70.3cm)"};
         }},
        {"an article without a position record gets no suffixes", "D",
         [](OutputTest& t) {
             auto* a = plantest::place(t.p, "U60D6", 100, 200);
             plans::storePOS(t.p, a, {{"FRONTNR", 2}, {"BREITE", 45.5}});
             plantest::place(t.p, "U45D6", 200, 200);
             // The last child of FreeForm1 is the U45D6 just placed; after its POS record is
             // deleted it is still listed, just without suffixes.
             auto* b = t.p.FreeForm1->child(t.p.FreeForm1->count() - 1);
             plans::deletePOS(t.p, b);
             t.p.curFRONT2 = "F935";
             return QStringList{"1: " + t.catalogLine("U60D6") + ">> Frontfarbe 2 Nr. F935 (BREITE 45,5cm)",
                                "2: " + t.catalogLine("U45D6")};
         }},
    };
    // Each case starts from an empty scene and an empty POS table; the refresh lets tablePOS see
    // the deletion before the case places anything.
    for (const Case& c : cases) {
        p.FreeForm1->destroyChildren();
        p.db().ADOConnection1.execute("DELETE FROM POS");
        p.db().tablePOS.refresh();
        p.curSPRACHE = c.language;
        const QStringList expected = c.plan(*this);
        // The language is set before the plan runs, so articleListLines uses the case's language.
        EXPECT_EQ(output::articleListLines(p), expected) << c.what;
    }
}

TEST_F(OutputTest, CsvLinesAreQuotedArticleTextsWithoutNumbers) {
    struct Case {
        const char* what;
        std::function<QString(OutputTest&)> plan; // places, returns the expected text
    };
    const Case cases[] = {
        {"an empty plan", [](OutputTest&) { return QString(); }},
        {"two plain base units",
         [](OutputTest& t) {
             plantest::place(t.p, "U60D6", 100, 200);
             plantest::place(t.p, "U45D6", 200, 200);
             // Each article is quoted and carries no number, lines are joined by CRLF, and there
             // is no line break after the last one.
             return "\"" + t.catalogLine("U60D6") + "\"\r\n\"" + t.catalogLine("U45D6") + "\"";
         }},
        {"front 2 inside the quotes",
         [](OutputTest& t) {
             auto* a = plantest::place(t.p, "U60D6", 100, 200);
             plans::storePOS(t.p, a, {{"FRONTNR", 2}});
             t.p.curFRONT2 = "F935";
             return "\"" + t.catalogLine("U60D6") + ">> Frontfarbe 2 Nr. F935\"";
         }},
        {"a print note with a double quote, unchanged",
         [](OutputTest& t) {
             // Writes a note containing a double quote into the shared catalog; the expected text
             // keeps that quote as it is, neither doubled nor escaped. The requery makes
             // queryARTIKELINFO see the change.
             t.p.db().ADOConnection1.execute("UPDATE ALIST SET PHINWEIS = ? WHERE ARTNR = ?",
                                             {QString("Unterschrank 60\" Sonderbreite"), QString("U60D6")});
             t.p.db().queryARTIKELINFO.requery();
             plantest::place(t.p, "U60D6", 100, 200);
             return QString("\"Unterschrank 60\" Sonderbreite\"");
         }},
        {"windows and doors left out",
         [](OutputTest& t) {
             // Both the window (xxF090) and the door (xxT090) are left out of the CSV.
             plantest::place(t.p, "xxF090", 100, 10);
             plantest::place(t.p, "U45D6", 200, 200);
             plantest::place(t.p, "xxT090", 300, 10);
             return "\"" + t.catalogLine("U45D6") + "\"";
         }},
    };
    p.curSPRACHE = "D";
    // The original note is kept here so it can be written back after the loop.
    const QVariant note = plantest::catalogValue(p, "U60D6", "PHINWEIS");
    for (const Case& c : cases) {
        p.FreeForm1->destroyChildren();
        p.db().ADOConnection1.execute("DELETE FROM POS");
        p.db().tablePOS.refresh();
        // Cleared so each case sees exactly the one message CSV shows.
        ui.messages.clear();
        const QString expected = c.plan(*this);
        // CSV writes the same text to the clipboard and to memoCSV and shows one message, even for
        // an empty plan.
        output::CSV(p);
        EXPECT_EQ(ui.clipboard, expected) << c.what;
        EXPECT_EQ(ui["memoCSV"].text, expected) << c.what;
        EXPECT_EQ(ui.messages, std::vector<QString>{"Artikelliste ist nun in der Zwischenablage"}) << c.what;
    }
    // The catalog copy is shared by the whole program.
    p.db().ADOConnection1.execute("UPDATE ALIST SET PHINWEIS = ? WHERE ARTNR = ?", {note, QString("U60D6")});
    // Requeried so later users of queryARTIKELINFO see the restored note.
    p.db().queryARTIKELINFO.requery();
}

TEST_F(OutputTest, PlanNumbersGoOnTheListedArticlesAndIntoPos) {
    const auto placed = threeUnitsAndAWindow();
    // One canvas text is drawn on viewerAUF for each listed article; the window gets none, so
    // there are three.
    output::DRUCKEZAHLEN(p, port);
    ASSERT_EQ(ui.canvasTexts.size(), 3u);
    const QSize view = ui["viewerAUF"].geometry.size();
    const auto labels = output::numberLabels(p, {view.width(), view.height()});
    ASSERT_EQ(labels.size(), 3u);
    // placed[2] is the window, which has no label.
    const SceneObject* units[] = {placed[0], placed[1], placed[3]};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ui.canvasTexts[static_cast<size_t>(i)].text, QString::number(i + 1));
        EXPECT_EQ(ui.canvasTexts[static_cast<size_t>(i)].viewer, "viewerAUF");
        EXPECT_EQ(labels[static_cast<size_t>(i)].article, units[i]);
        // locatePOS moves tablePOS onto the unit's record, whose POS column must hold the same
        // number as its label (1 to 3 in placement order).
        ASSERT_TRUE(plans::locatePOS(p, units[i]));
        EXPECT_EQ(p.db().tablePOS.asInt("POS"), i + 1);
        // The label stands at the unit's front middle: 1 pixel per centimetre.
        const glm::vec2 centre = plantest::centreOf(units[i]);
        // A 2-pixel tolerance covers rounding between centimetres and pixels.
        EXPECT_NEAR(labels[static_cast<size_t>(i)].at.x(), centre.x, 2.0) << i;
        EXPECT_TRUE(QRectF(0, 0, view.width(), view.height()).contains(labels[static_cast<size_t>(i)].at))
            << labels[static_cast<size_t>(i)].at.x() << "," << labels[static_cast<size_t>(i)].at.y();
    }
    // The numbers are drawn into the picture where the labels are, nowhere else.
    const QImage plain = port.picture("viewerAUF", view).convertToFormat(QImage::Format_RGB32);
    const QImage numbered = output::planPicture(p, port, view, 96);
    ASSERT_EQ(plain.size(), numbered.size());
    int inside = 0, outside = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == numbered.pixel(x, y))
                continue;
            const bool nearLabel = std::any_of(labels.begin(), labels.end(), [&](const output::NumberLabel& l) {
                // Each label owns a 12 x 16 box from its anchor. A changed pixel outside every box
                // counts as outside, which must stay zero, and more than 10 changed pixels inside
                // shows the digits were drawn.
                return QRectF(l.at, QSizeF(12, 16)).contains(x, y);
            });
            ++(nearLabel ? inside : outside);
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(OutputTest, SavedPicturesAreJpegsOfTheViewerSizeAndTellTheUser) {
    QTemporaryDir dir;
    threeUnitsAndAWindow();
    struct Case {
        const char* what;
        const char* language;
        bool planShown;
        bool fullScreen;
        const char* message; // nullptr: nothing saved
        QSize size;
    } cases[] = {
        {"plan picture, German", "D", true, false, "Draufsicht erfolgreich gespeichert", {450, 450}},
        {"plan picture, English", "E", true, false, "Floor plan successfully saved", {450, 450}},
        {"plan picture outside the plan view", "D", false, false, nullptr, {}},
        {"full screen, German", "D", false, true, "Vollbild erfolgreich gespeichert", {640, 480}},
        {"full screen, English", "E", false, true, "Fullscreen saved", {640, 480}},
    };
    // Gives each case its own file name, bild1, bild2 and so on, so no case finds an earlier
    // case's file.
    int n = 0;
    for (const Case& c : cases) {
        p.curSPRACHE = c.language;
        ui["viewerAUF"].visible = c.planShown;
        ui.messages.clear();
        buttonsAtPicture.clear();
        const QString file = dir.filePath(QString("bild%1").arg(++n));
        // Queued as the file dialog's answer without an extension; the saved picture gets ".jpg"
        // appended.
        ui.files.push_back(file);
        if (c.fullScreen)
            output::buttonFULLSCREENSAVEClick(p, port);
        else
            output::SAVEAUFRISS(p, port);
        // Outside the plan view nothing is saved or said. The unused name is removed so it cannot
        // answer a later case's dialog.
        if (!c.message) {
            EXPECT_TRUE(ui.messages.empty()) << c.what;
            EXPECT_FALSE(QFile::exists(file + ".jpg")) << c.what;
            ui.files.clear();
            continue;
        }
        EXPECT_EQ(ui.messages, std::vector<QString>{c.message}) << c.what;
        QFile saved(file + ".jpg");
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.what;
        // The plan picture is 450 x 450; the full-screen picture takes the 3D viewer's 640 x 480
        // from the constructor.
        EXPECT_EQ(platform::media::decodeJpeg(saved.readAll()).size(), c.size) << c.what;
        if (c.fullScreen) {
            // The full-screen buttons must be hidden while drawing and visible again afterwards.
            EXPECT_EQ(buttonsAtPicture, std::vector<bool>{false}) << "the full-screen buttons are never in the picture";
            EXPECT_TRUE(ui["buttonFULLSCREENDRUCK"].visible && ui["buttonFULLSCREENSAVE"].visible &&
                        ui["buttonBACK"].visible);
        }
    }
    // Cancelling the dialog writes nothing and says nothing.
    ui.messages.clear();
    // With no file name queued, the fixture's dialog returns as cancelled.
    ui["viewerAUF"].visible = true;
    output::SAVEAUFRISS(p, port);
    EXPECT_TRUE(ui.messages.empty());
    // A file that cannot be written is the platform's message, not a success.
    p.curSPRACHE = "D";
    // The folder "fehlt" is never created, so writing fails, and the message starts with the path
    // and ": ".
    const QString unwritable = dir.filePath("fehlt/bild.jpg");
    ui.files.push_back(unwritable);
    output::SAVEAUFRISS(p, port);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(unwritable + ": ")) << ui.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(OutputTest, KioskModeWithoutTheCodeNeitherPrintsNorSaves) {
    // With the kiosk flag set, each print or save click first reads one queued input and compares
    // it with kioskCode.
    p.flagKIOSK = true;
    p.kioskCode = "GEHEIM";
    // One wrong input is queued before each of the three clicks, because each click consumes one.
    ui.inputs.push_back(QString("falsch"));
    output::buttonARTIKELLISTEClick(p, port);
    ui.inputs.push_back(QString("falsch"));
    output::buttonFULLSCREENDRUCKClick(p, port);
    ui.inputs.push_back(QString("falsch"));
    output::buttonFULLSCREENSAVEClick(p, port);
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(pictureSizes.empty());
    // The rejected save leaves the full-screen buttons visible.
    EXPECT_TRUE(ui["buttonFULLSCREENSAVE"].visible);
    // This input differs from the stored code only in letter case, and it opens the preview.
    ui.inputs.push_back(QString("geheim"));
    output::buttonFULLSCREENDRUCKClick(p, port);
    EXPECT_EQ(previews, 1);
}

TEST_F(OutputTest, TheWholeReportIsAPdfWithTheListTheColoursAndBothPictures) {
    auto* a = plantest::place(p, "U60SD6T", 100, 200);
    auto* b = plantest::place(p, "U60D6", 200, 200);
    auto* c = plantest::place(p, "U60D6", 300, 200);
    plantest::place(p, "xxF090", 200, 10);
    ASSERT_TRUE(a && b && c);
    // a carries a print note, b the second front colour and c a changed width, so one report shows
    // all three kinds of line.
    plans::storePOS(p, b, {{"FRONTNR", 2}});
    plans::storePOS(p, c, {{"BREITE", 45.5}});
    p.curFRONT2 = "F935";
    p.curSPRACHE = "D";

    output::buttonARTIKELLISTEClick(p, port);
    ASSERT_EQ(previews, 1);
    // Producing the report leaves the plan button down.
    EXPECT_TRUE(ui["buttonPLANEN"].down) << "the plan view stays on";

    // Both pictures drawn at the size the page prints them.
    const auto& plan = *previewed.find("frPictureAUF");
    const auto& view3D = *previewed.find("frPicture3D");
    // Each picture is drawn at exactly the pixel size pictureSize gives for its frame.
    EXPECT_EQ(plan.picture.size(), output::pictureSize(plan));
    EXPECT_EQ(view3D.picture.size(), output::pictureSize(view3D));
    EXPECT_GT(plan.picture.width(), 1200) << "printed at 200 dots per inch";
    // Every 7th pixel in each direction is sampled, and more than 20 distinct colours shows a
    // drawn scene rather than a blank fill.
    for (const QImage* picture : {&plan.picture, &view3D.picture}) {
        QSet<QRgb> colours;
        for (int y = 0; y < picture->height(); y += 7)
            for (int x = 0; x < picture->width(); x += 7)
                colours.insert(picture->pixel(x, y));
        EXPECT_GT(colours.size(), 20) << "the picture shows something";
    }
    EXPECT_FALSE(previewed.find("Picture1")->picture.isNull()) << "the logo from the catalog";
    EXPECT_FALSE(previewed.find("Picture30")->picture.isNull());

    // For this plan the laid-out report has 11 pages.
    const auto pages = platform::report::layoutReport(previewed);
    EXPECT_EQ(pages.size(), 11u);
    QTemporaryDir dir;
    const QString file = dir.filePath("bericht.pdf");
    // writePdf returns an empty string on success and an error text otherwise.
    ASSERT_EQ(platform::report::writePdf(pages, file), QString());
    const QString text = pdfText(file);
    const QString note = plantest::catalogValue(p, "U60SD6T", "PHINWEIS").toString();
    // The list lines must match articleListLines' German format, followed by the colour lines, the
    // greeting and the plan's file name.
    for (const QString& expected :
         {"1: " + note, "2: " + catalogLine("U60D6") + ">> Frontfarbe 2 Nr. F935",
          "3: " + catalogLine("U60D6") + " (BREITE 45,5cm)", QString("Mit diesen Schranktypen haben Sie geplant"),
          QString("Front: "), QString("Griff: Nr."), QString("Herzlichen Glückwunsch"), plans::planFileName(p)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // A fourth entry would be the window, which is never listed.
    EXPECT_FALSE(text.contains("4: ")) << "the window is not listed";

    // Pages to look at.
    QDir().mkpath("look");
    // Copies the PDF into a look folder under the working directory and renders its pages as
    // 60-dpi PNGs to inspect by hand; nothing checks the result.
    QFile::remove("look/bericht.pdf");
    QFile::copy(file, "look/bericht.pdf");
    QProcess::execute("pdftoppm", {"-png", "-r", "60", "look/bericht.pdf", "look/bericht"});
}

TEST_F(OutputTest, TheEnglishReportHasEnglishTextsAndTheEnglishDate) {
    p.curSPRACHE = "E";
    auto report = output::articleReport(p);
    // English texts are chosen when the report is built, so the report is built again after
    // switching language.
    EXPECT_EQ(report.object("memoHERZLICHEN").lines, QStringList{"CONGRATULATIONS!"});
    EXPECT_EQ(report.object("memoARTIKELLISTE").lines,
              QStringList{"These are the cabinets that are included in your design:"});
    // The English date is month first (MM.dd.yyyy) and the German one is day first (dd.MM.yyyy).
    const QString date = QDate::currentDate().toString("MM.dd.yyyy");
    EXPECT_EQ(report.object("memoDATUM").lines, QStringList{date});
    EXPECT_EQ(report.object("memoKOPFDATEN").lines,
              QStringList{"Please find below all the details of your Kitchen design dated " + date});
    // Both footer frames carry the same lines.
    EXPECT_EQ(report.object("memoFOOTER1").lines, report.object("memoFOOTER").lines);
    p.curSPRACHE = "D";
    report = output::articleReport(p);
    EXPECT_EQ(report.object("memoKOPFDATEN").lines,
              QStringList{"Und hier alle Details Ihrer Küchenplanung vom " + QDate::currentDate().toString("dd.MM.yyyy")});
}

TEST_F(OutputTest, TheFullScreenSheetHoldsTheFileNameAndTheViewWithoutItsButtons) {
    threeUnitsAndAWindow();
    p.curSPRACHE = "D";
    output::buttonFULLSCREENDRUCKClick(p, port);
    ASSERT_EQ(previews, 1);
    // Exactly one picture was drawn, and no full-screen button was visible while it was drawn.
    EXPECT_EQ(buttonsAtPicture, std::vector<bool>{false});
    EXPECT_TRUE(ui["buttonFULLSCREENDRUCK"].visible && ui["buttonFULLSCREENSAVE"].visible && ui["buttonBACK"].visible);
    const auto& frame = *previewed.find("frPictureFULLSCREEN");
    // The view's proportions (640 x 480), as large as the frame allows at 200 dpi.
    const QSizeF most = frame.rect.size() * (output::kPictureDpi / 96.0);
    EXPECT_NEAR(frame.picture.height(), most.height(), 1.0);
    EXPECT_NEAR(frame.picture.width() * 480.0 / 640.0, frame.picture.height(), 1.0);
    EXPECT_EQ(previewed.find("frLabelDateiname")->lines, QStringList{plans::planFileName(p)});
    const auto pages = platform::report::layoutReport(previewed);
    // The full-screen sheet is a single landscape page.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].landscape);
    QDir().mkpath("look");
    QFile::remove("look/vollbild.pdf");
    ASSERT_EQ(platform::report::writePdf(pages, "look/vollbild.pdf"), QString());
    const QString text = pdfText("look/vollbild.pdf");
    // The title text has to come through pdftotext with its umlaut intact.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Küchenplaner"))) << text.toStdString();
    EXPECT_TRUE(text.contains(plans::planFileName(p)));
    QProcess::execute("pdftoppm", {"-png", "-r", "60", "look/vollbild.pdf", "look/vollbild"});
}

TEST_F(OutputTest, ASlowReportShowsItsProgressUntilThePreviewOpens) {
    plantest::place(p, "U60D6", 100, 200);
    for (bool slow : {false, true}) {
        slowPictures = slow;
        // Every repaint of ProgressBar is recorded, so the count shows how often the bar was drawn
        // during one report.
        ui.repaints.clear();
        ui["ProgressBar"].visible = false;
        output::buttonARTIKELLISTEClick(p, port);
        const auto bar = std::count(ui.repaints.begin(), ui.repaints.end(), QString("ProgressBar"));
        // Pictures of 0.6 s each: the bar comes after the first, moves on and
        // goes.  (A quick report may still pass half a second on a loaded
        // machine, so only the slow one is sure to show it.)
        if (slow) {
            EXPECT_GE(bar, 2);
        }
        // The bar is hidden before the preview opens and stays hidden after it.
        EXPECT_FALSE(barAtPreview) << slow;
        EXPECT_FALSE(ui["ProgressBar"].visible) << slow;
    }
}

TEST_F(OutputTest, ColourLinesShowTheChoiceOrTheStartColour) {
    struct Case {
        const char* language;
        const char* object;
        const char* chosen; // nullptr: nothing chosen yet
        std::function<QString(OutputTest&)> expected;
    };
    // With nothing chosen, each colour line takes the current start article's catalog text, T1 in
    // German and T1E in English.
    const Case cases[] = {
        {"D", "frAPL", nullptr,
         [](OutputTest& t) { return "Arbeitsplatte: " + plantest::catalogValue(t.p, t.p.curAPL, "T1").toString(); }},
        {"E", "frKORPUS", nullptr,
         [](OutputTest& t) { return "Carcase: " + plantest::catalogValue(t.p, t.p.curKORPUS, "T1E").toString(); }},
        {"D", "frFRONT", nullptr,
         [](OutputTest& t) {
             // queryFRONT is opened on demand; a front missing from it makes the expected text
             // "Front: ?".
             auto& fronts = t.p.db().queryFRONT;
             if (!fronts.isOpen())
                 fronts.open();
             return "Front: " + (fronts.locate("ARTNR", t.p.curFRONT) ? fronts.asText("T1") : QString("?"));
         }},
        {"D", "frGRIFF", nullptr, [](OutputTest& t) { return "Griff: Nr." + t.p.curGRIFF; }},
        {"E", "frGRIFF", nullptr, [](OutputTest& t) { return "Handle: No." + t.p.curGRIFF; }},
        {"D", "frSOCKEL", "Sockel: Edelstahl", [](OutputTest&) { return QString("Sockel: Edelstahl"); }},
    };
    for (const Case& c : cases) {
        p.curSPRACHE = c.language;
        // A text set with setReportLine is kept by fillReportTexts in place of the start colour.
        if (c.chosen)
            materials::setReportLine(p, c.object, c.chosen);
        auto report = output::articleReport(p);
        // articleReport builds the frames and fillReportTexts fills their lines for the current
        // language.
        output::fillReportTexts(p, report);
        EXPECT_EQ(report.object(c.object).lines, QStringList{c.expected(*this)}) << c.object << " " << c.language;
    }
}

} // namespace
