// The view modes with real Qt clicks on the demo catalog: plan view, 3D view
// (which draws a picture), the shadow option, full screen, back and the plan
// view again.
#include "real_window.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/start_screen_window.h"
#include "app/viewer/gl_viewer.h"
#include "core/planner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSet>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>


#include <gtest/gtest.h>

namespace {

using guitest::startWhenShown;

// Clicks "Start" as soon as the start screen offers it.
// Confirms any message box that comes up and keeps its text.
void confirmMessages(QObject& guard, QStringList& texts) {
    // The timer is parented to guard, so it polls every 50 ms for as long as guard lives; texts is
    // captured by reference and must stay alive while the timer can still fire.
    auto* timer = new QTimer(&guard);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [&texts] {
        // Only a QMessageBox that is the active modal widget is recorded and accepted; any other
        // modal dialog is left open.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->accept();
        }
    });
    timer->start();
}

// Counts distinct colours on a grid of every fourth pixel in each direction, so a 100x100 image
// gives 25x25 = 625 samples and at most 625 colours, while a flat clear gives 1.
int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

} // namespace

TEST(ViewsGui, PlanThreeDFullScreenBackPlan) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program works on the copy in a temporary directory; the owner read and write bits are
    // set so the copy can be written even when the source file is read-only.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CATALOG_FILE), dir.filePath("QPL.VCD")));
    QFile::setPermissions(dir.filePath("QPL.VCD"), QFile::ReadOwner | QFile::WriteOwner);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());

    // guard parents the helper timers, which are set up before program.start() so they already
    // poll when the start screen and any message box appear.
    QObject guard;
    QStringList messages;
    app::Program program({});
    startWhenShown(program, guard);
    confirmMessages(guard, messages);
    ASSERT_TRUE(program.start());
    app::MainWindow* window = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    core::Planner& p = program.planner();
    app::GLViewer* plan = window->viewer("viewerAUF");
    app::GLViewer* view3D = window->viewer("viewer3D");
    // A failed ASSERT inside the click lambda only returns from the lambda, so the click is
    // skipped and the test goes on with the failure recorded. The 100 ms wait lets the view switch
    // be handled before the checks that follow.
    auto button = [window](const char* name) { return window->findChild<QAbstractButton*>(name); };
    auto click = [&button](const char* name) {
        QAbstractButton* b = button(name);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(100);
    };
    auto shown = [window](const char* name) {
        auto* w = window->findChild<QWidget*>(name);
        return w && w->isVisible();
    };
    ASSERT_TRUE(plan->isVisible());

    click("button3D");
    EXPECT_TRUE(view3D->isVisible());
    EXPECT_FALSE(plan->isVisible());
    EXPECT_TRUE(p.ui["button3D"].down);
    EXPECT_TRUE(shown("tv3D"));
    EXPECT_TRUE(shown("panelTOOLS3D"));
    // More than 8 sampled colours means the framebuffer holds more than a flat background.
    EXPECT_GT(colours(view3D->grabFramebuffer()), 8) << "the 3D view draws the room";

    auto* shadows = window->findChild<QCheckBox*>("optionDYNSCHATT");
    ASSERT_TRUE(shadows && shadows->isEnabled());
    // The click lands 6 pixels from the left edge at mid-height, where the check box itself is
    // drawn.
    QTest::mouseClick(shadows, Qt::LeftButton, {}, QPoint(6, shadows->height() / 2));
    EXPECT_EQ(p.GLShadowVolume1->mode, platform::scene::ShadowVolume::Mode::Darkening);

    click("buttonVOLLBILD");
    EXPECT_TRUE(view3D->isVisible());
    EXPECT_FALSE(shown("panelKAT"));
    EXPECT_FALSE(shown("panelMODUS"));
    EXPECT_TRUE(shown("buttonBACK"));

    click("buttonBACK");
    EXPECT_TRUE(view3D->isVisible());
    EXPECT_TRUE(p.ui["button3D"].down);
    EXPECT_FALSE(p.ui["buttonVOLLBILD"].down);
    EXPECT_TRUE(shown("panelKAT"));
    EXPECT_FALSE(shown("buttonBACK"));

    click("buttonPLANEN");
    EXPECT_TRUE(plan->isVisible());
    EXPECT_FALSE(view3D->isVisible());
    // Going back to the plan view sets the shadow mode back to Off even though the option was
    // ticked in the 3D view.
    EXPECT_EQ(p.GLShadowVolume1->mode, platform::scene::ShadowVolume::Mode::Off);
    // The 3D tools fit the window: switching views never widens it past
    // 1024 pixels, which would bring up the maximised-window warning.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();

    // Restoring the old working directory keeps later code out of the temporary directory, which
    // QTemporaryDir deletes when it goes out of scope.
    p.flagGEAENDERT = false; // close without the save question
    window->close();
    QDir::setCurrent(previous);
}

int main(int argc, char** argv) {
    // The default surface format is set before QApplication is created, so every GL window in the
    // test gets the viewer's format.
    QSurfaceFormat::setDefaultFormat(app::GLViewer::surfaceFormat());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
