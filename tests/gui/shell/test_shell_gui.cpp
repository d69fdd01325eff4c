// The real program under Xvfb: the start screen with its report, "Start",
// the main window with every named component in its place and the plan
// view of the empty room; "Abbruch" ends before the main window is built.
#include "app/main_window.h"
#include "app/program.h"
#include "app/qt_ui.h"
#include "app/selector_widget.h"
#include "app/start_screen_window.h"
#include "app/viewer/gl_viewer.h"
#include "core/planner.h"
#include "shell/form_design.h"
#include "../../unit/app_logic/shell_catalog.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class ShellGui : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        shelltest::writeShellCatalog(dir.filePath("QPL.VCD"));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    // Presses a start-screen button as soon as the start screen is on view
    // and the button can be pressed, noting what the screen showed.  Gives up
    // after half a minute (the start-up then ends).
    void pressWhenShown(app::Program& program, const char* button) {
        auto* timer = new QTimer(&guard);
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [&program, button, timer, this] {
            app::StartScreenWindow* form = program.startScreen();
            auto* target = form ? form->findChild<QAbstractButton*>(button) : nullptr;
            if (waited.elapsed() > 30000) {
                timer->stop();
                ADD_FAILURE() << button << " could not be pressed";
                program.planner().terminateRequested = true;
                return;
            }
            if (!form || !form->isVisible() || !target->isEnabled())
                return;
            timer->stop();
            shownReport = form->findChild<QListWidget*>("ListBox1")->count();
            shownTitle = form->findChild<QLabel*>("labelQPL")->text();
            target->click();
        });
        waited.start();
        timer->start();
    }

    QTemporaryDir dir;
    QString previous;
    QObject guard;
    QElapsedTimer waited;
    int shownReport = 0;
    QString shownTitle;
};

} // namespace

TEST_F(ShellGui, StartLeadsToTheMainWindowWithAllComponents) {
    app::Program program({});
    pressWhenShown(program, "buttonSTART");
    ASSERT_TRUE(program.start());
    EXPECT_GE(shownReport, 4); // the system report was on view
    EXPECT_EQ(shownTitle, QStringLiteral("MIRU Küchenplaner"));
    EXPECT_EQ(program.startScreen(), nullptr);

    app::MainWindow* window = program.mainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("MIRU AG | Küchenplaner  >>  PLAN1.QPL"));
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(window->size(), QSize(1024, 730));

    QStringList missing;
    for (const shell::Component& c : shell::mainFmComponents())
        if (c.name != "MainFm" && !window->findChild<QObject*>(c.name))
            missing << c.name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();

    const auto widget = [window](const char* name) { return window->findChild<QWidget*>(name); };
    for (const char* shown : {"panel3D", "panelMODUS", "viewerAUF", "panelTOOLS", "panelSELEKTOR", "selector",
                              "panelKAT", "tvPLANEN", "panelMATCHCODE", "statusPANEL"})
        EXPECT_TRUE(widget(shown)->isVisible()) << shown;
    for (const char* hidden : {"viewer3D", "panelTOOLS3D", "tv3D", "panelRAUM", "panelLICHT", "buttonBACK",
                               "panelABSTANDOBEN", "buttonUPDATE"})
        EXPECT_FALSE(widget(hidden)->isVisible()) << hidden;
    // The areas lie side by side: view, selector, trees.
    EXPECT_LT(widget("panel3D")->geometry().right(), widget("panelSELEKTOR")->geometry().left());
    EXPECT_LT(widget("panelSELEKTOR")->geometry().right(), widget("panelKAT")->geometry().left());
    EXPECT_GT(widget("viewerAUF")->width(), 500);
    EXPECT_GT(widget("viewerAUF")->height(), 400);
    // The plan view shows the room from above: the floor in the middle, the
    // silver background beside the room (the view is wider than high).
    app::GLViewer* plan = window->viewer("viewerAUF");
    ASSERT_NE(plan, nullptr);
    const QImage picture = plan->pixels();
    ASSERT_FALSE(picture.isNull());
    const QColor silver(192, 192, 192);
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    EXPECT_FALSE(near(picture.pixelColor(picture.width() / 2, picture.height() / 2), silver));
    EXPECT_TRUE(near(picture.pixelColor(3, picture.height() / 2), silver));
    EXPECT_TRUE(plan->errorString().isEmpty()) << plan->errorString().toStdString();
    // The furniture tree holds its groups; "Planen" is down.
    EXPECT_EQ(window->findChild<QTreeWidget*>("tvPLANEN")->topLevelItemCount(), 16);
    EXPECT_TRUE(window->findChild<QAbstractButton*>("buttonPLANEN")->isChecked());
    EXPECT_EQ(program.planner().db().queryALIST.recordCount(), 2);

    // An unchanged plan closes without a question.
    EXPECT_TRUE(window->close());
}

TEST_F(ShellGui, AbbruchEndsBeforeTheMainWindowIsBuilt) {
    app::Program program({"eng"});
    pressWhenShown(program, "buttonABBRUCH");
    EXPECT_FALSE(program.start());
    EXPECT_EQ(shownTitle, "MIRU Kitchen Planner");
    EXPECT_FALSE(program.planner().catalog);
    EXPECT_EQ(program.startScreen(), nullptr);
}

namespace {

// Lets events run until the condition holds or two seconds passed.
template <class Condition>
bool waitFor(Condition condition) {
    for (int i = 0; i < 100 && !condition(); ++i)
        QTest::qWait(20);
    return condition();
}

} // namespace

// The kiosk keeper looks at the real window at every tick: a window the
// user restores or moves is maximised at the origin again, each time.
TEST_F(ShellGui, KioskKeepsTheRealWindowMaximisedAtTheOrigin) {
    app::Program program({"kiosk"});
    pressWhenShown(program, "buttonSTART");
    ASSERT_TRUE(program.start());
    app::MainWindow* window = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto kept = [window] { return window->isMaximized() && window->pos() == QPoint(0, 0); };
    EXPECT_TRUE(waitFor(kept));
    for (const QPoint elsewhere : {QPoint(60, 40), QPoint(10, 90)}) {
        window->showNormal();
        window->move(elsewhere);
        QTest::qWait(10);
        EXPECT_TRUE(waitFor(kept)) << "moved to " << elsewhere.x() << "," << elsewhere.y() << " and restored";
    }
    program.planner().timerKIOSKEnabled = false;
    EXPECT_TRUE(window->close());
}

// Qt's own dialogs speak the interface language, switching with it.
TEST_F(ShellGui, QtsOwnDialogsSpeakTheInterfaceLanguage) {
    const struct {
        QStringList arguments;
        const char* yes;
        const char* cancel;
    } runs[] = {{{}, "&Ja", "Abbrechen"}, {{"eng"}, "&Yes", "Cancel"}, {{}, "&Ja", "Abbrechen"}};
    for (const auto& run : runs) {
        app::Program program(run.arguments);
        pressWhenShown(program, "buttonSTART");
        ASSERT_TRUE(program.start());
        QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(run.yes));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(run.cancel));
        QFileDialog files(program.mainWindow());
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        auto* buttons = files.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // The file dialog's accept button says "Save" in save mode.
        ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(),
                  run.arguments.isEmpty() ? QStringLiteral("S&peichern") : QStringLiteral("&Save"));
        EXPECT_TRUE(program.mainWindow()->close());
    }
}

// Without a browser launcher "Hilfe" shows the local page in the program's
// own page window, in the interface language.
TEST_F(ShellGui, HelpShowsInTheProgramsOwnWindowWithoutABrowser) {
    if (!QStandardPaths::findExecutable("xdg-open").isEmpty())
        GTEST_SKIP() << "this machine has a browser launcher";
    const QString help = QCoreApplication::applicationDirPath() + "/help";
    QDir().mkpath(help);
    for (const char* page : {"index.html", "en.html", "style.css"})
        QFile::copy(qEnvironmentVariable("PLANNER_SOURCE_DIR") + "/data/help/" + page, help + '/' + page);
    for (const auto& [arguments, heading] : {std::pair{QStringList{}, "Hilfe"}, std::pair{QStringList{"eng"}, "Help"}}) {
        app::Program program(arguments);
        pressWhenShown(program, "buttonSTART");
        ASSERT_TRUE(program.start());
        app::MainWindow* window = program.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->findChild<QAction*>("OfflineHilfe1")->trigger();
        QWidget* page = nullptr;
        waitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "pageWindow" && w->isVisible())
                    page = w;
            return page != nullptr;
        });
        ASSERT_NE(page, nullptr) << "no page window";
        auto* browser = page->findChild<QTextBrowser*>("pageBrowser");
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(browser->toPlainText().contains(heading)) << browser->toPlainText().left(200).toStdString();
        EXPECT_TRUE(browser->source().toLocalFile().endsWith(arguments.isEmpty() ? "/index.html" : "/en.html"));
        page->close();
        EXPECT_TRUE(window->close());
    }
    QDir(help).removeRecursively();
}

// The status line shows its text whole; the selector keeps a long article
// number clear of the title and lets a long text scroll.
TEST_F(ShellGui, StatusLineAndSelectorTextsAreWhole) {
    app::Program program({});
    pressWhenShown(program, "buttonSTART");
    ASSERT_TRUE(program.start());
    app::MainWindow* window = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* status = window->findChild<QLabel*>("statuslabel");
    auto* line = window->findChild<QWidget*>("statusPANEL");
    status->setText("Unterschrank gjpqy");
    EXPECT_GE(status->height(), status->fontMetrics().height()) << "descenders cut";
    EXPECT_TRUE(line->rect().contains(status->geometry()));
    EXPECT_LE(line->mapTo(window, QPoint(0, line->height())).y(), window->height());

    // The start category holds the article with the long text.
    app::SelectorWidget* selector = window->selector();
    selector->repaint();
    QPlainTextEdit* longText = nullptr;
    for (auto* box : selector->findChildren<QPlainTextEdit*>("dbtextT2Box"))
        if (box->isVisible() && box->toPlainText().startsWith(QStringLiteral("Tür rechts")))
            longText = box;
    ASSERT_NE(longText, nullptr);
    EXPECT_TRUE(longText->isReadOnly());
    EXPECT_TRUE(waitFor([longText] { return longText->verticalScrollBar()->isVisible(); }));
    EXPECT_GT(longText->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(window->close());
}

int main(int argc, char** argv) {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(4);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
