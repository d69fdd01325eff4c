// The views follow the scene by themselves: with real Qt input in the real
// window, every tool button, "Hersteller-Maße" and "Generiere Raum" draw the
// plan view again (once per click), a letter typed into the search field
// does not draw it, and a quick second press in the plan view (a double-click)
// reaches the press handler like the first.  The views draw in native windows
// of their own: the input the window system hands to such a window reaches the
// plan as before, and the wall-distance bars and the full-screen buttons show
// over the pictures on the screen.
#include "real_window.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/selector_widget.h"
#include "app/start_screen_window.h"
#include "app/viewer/gl_viewer.h"
#include "core/planner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using guitest::placedArticles;

class ViewGui : public guitest::RealWindowTest {
protected:
    // What the screen shows where the widget is.
    QImage onScreen(QWidget* widget, QRect part = {}) const {
        if (part.isNull())
            part = widget->rect();
        const QPoint at = widget->mapToGlobal(part.topLeft());
        return window->screen()
            ->grabWindow(0, at.x(), at.y(), part.width(), part.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The native window a viewer's picture is shown in.
    QWindow* surfaceOf(app::GLViewer* viewer) const {
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->surfaceType() == QSurface::OpenGLSurface && w->isVisible() &&
                w->mapToGlobal(QPoint(0, 0)) == viewer->mapToGlobal(QPoint(0, 0)) && w->size() == viewer->size())
                return w;
        return nullptr;
    }
};

// The share of pixels two pictures of one size have alike.
double alike(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    long same = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            same += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) <= 12;
        }
    return static_cast<double>(same) / (static_cast<double>(x.width()) * x.height());
}

TEST_F(ViewGui, EveryCommandThatChangesThePlanDrawsItOnceAndTypingDoesNot) {
    core::Planner& p = program.planner();
    const QPoint centre = plan->rect().center();
    EXPECT_EQ(rendersOf([&] { dragIn(centre); }) > 0, true);
    ASSERT_EQ(placedArticles(p), 1);
    ASSERT_TRUE(p.selARTIKEL);

    // The tool buttons below the plan, each on the selected article.
    for (const char* button : {"buttonDREHLINKS", "buttonDREHRECHTS", "button25LINKS", "button25RECHTS", "button25back",
                               "button25vor"})
        EXPECT_EQ(rendersOf([&] { click(button); }), 1) << button;

    // "Hersteller-Maße" after a width of our own.
    window->findChild<QAction*>("optionOBJEKTEIGENSCHAFTEN")->trigger();
    auto* width = window->findChild<QDoubleSpinBox*>("editBREITE");
    ASSERT_TRUE(width->isVisible());
    const double catalogWidth = width->value();
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QString::number(catalogWidth + 10));
    EXPECT_EQ(rendersOf([&] { QTest::keyClick(width, Qt::Key_Return); }), 1);
    EXPECT_EQ(rendersOf([&] { click("buttonHERSTELLERMASSE"); }), 1);
    EXPECT_NEAR(width->value(), catalogWidth, 1e-3);
    window->findChild<QAction*>("optionOBJEKTEIGENSCHAFTEN")->trigger();

    // The waste bin on the selected article.
    EXPECT_EQ(rendersOf([&] { click("buttonPAPIERKORB"); }), 1);
    EXPECT_EQ(placedArticles(p), 0);

    // Two articles caught by a rubber band: the group turns and goes to the bin.
    dragIn(centre - QPoint(60, 0));
    dragIn(centre + QPoint(60, 0));
    ASSERT_EQ(placedArticles(p), 2);
    QTest::mousePress(plan, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(plan, centre);
    QTest::mouseMove(plan, QPoint(plan->width() - 3, plan->height() - 3));
    QTest::mouseRelease(plan, Qt::LeftButton, {}, QPoint(plan->width() - 3, plan->height() - 3));
    ASSERT_TRUE(p.selGRUPPE.has_value());
    EXPECT_EQ(rendersOf([&] { click("buttonDREHRECHTS"); }), 1);
    EXPECT_EQ(rendersOf([&] { click("buttonPAPIERKORB"); }), 1);
    EXPECT_EQ(placedArticles(p), 0);

    // "Generiere Raum" with another width.
    auto* roomWidth = window->findChild<QComboBox*>("editRAUMBREITE");
    ASSERT_TRUE(roomWidth && roomWidth->lineEdit());
    roomWidth->lineEdit()->setFocus();
    roomWidth->lineEdit()->selectAll();
    QTest::keyClicks(roomWidth->lineEdit(), "600");
    const float wallBefore = p.WANDVORN->width;
    // The room panel lies under the trees at this window size: the button is
    // clicked through Qt, the same signal a mouse click gives.
    auto* generate = window->findChild<QAbstractButton*>("buttonGENERIERERAUM");
    EXPECT_EQ(rendersOf([&] { generate->click(); }), 1);
    EXPECT_NE(static_cast<float>(p.WANDVORN->width), wallBefore);

    // A letter typed into the search field leaves the plan as it is.
    auto* search = window->findChild<QLineEdit*>("editMATCHCODE");
    search->setFocus();
    EXPECT_EQ(rendersOf([&] { QTest::keyClick(search, Qt::Key_A); }), 0);
    EXPECT_EQ(search->text(), "a");
}

// A drag step is drawn as soon as its event has been handled: the check that
// follows the event renders the plan; it does not wait for a timer of the
// window system first.
TEST_F(ViewGui, ADragStepIsDrawnOnceRightAfterItsEvent) {
    core::Planner& p = program.planner();
    const QPoint centre = plan->rect().center();
    dragIn(centre);
    ASSERT_TRUE(p.selARTIKEL);
    settle();
    QTest::mousePress(plan, Qt::LeftButton, {}, centre);
    settle();
    for (int step = 1; step <= 4; ++step) {
        const float x = p.selARTIKEL->position().x;
        const int before = plan->renderCount();
        QTest::mouseMove(plan, centre + QPoint(6 * step, 0));
        // Posted events only: the check queued by the event, no timers.
        QCoreApplication::sendPostedEvents();
        EXPECT_NE(p.selARTIKEL->position().x, x) << "step " << step;
        EXPECT_EQ(plan->renderCount(), before + 1) << "step " << step;
        EXPECT_FALSE(plan->needsRender()) << "step " << step;
    }
    QTest::mouseRelease(plan, Qt::LeftButton, {}, centre + QPoint(24, 0));
}

TEST_F(ViewGui, AQuickSecondPressReachesThePressHandler) {
    core::Planner& p = program.planner();
    const QPoint dropped = plan->rect().center();
    dragIn(dropped);
    ASSERT_TRUE(p.selARTIKEL);
    const QPoint empty(plan->width() - 8, 8); // beyond the room

    // A press off the article deselects it, a press on it selects it.  The
    // second press of a quick pair comes as a double-click event; it must
    // do the same as the first.
    int presses = 0;
    QObject::connect(plan, &app::GLViewer::mousePressed, plan, [&presses] { ++presses; });
    const auto quickPair = [&](QPoint first, QPoint second) {
        QTest::mousePress(plan, Qt::LeftButton, {}, first);
        QTest::mouseRelease(plan, Qt::LeftButton, {}, first);
        QTest::mouseDClick(plan, Qt::LeftButton, {}, second);
        QTest::mouseRelease(plan, Qt::LeftButton, {}, second);
    };
    // A point on the article near where it was dropped: a plain press there selects it.
    QPoint centre;
    for (const QPoint offset : {QPoint(8, 8), QPoint(8, -8), QPoint(-8, 8), QPoint(-8, -8), QPoint(0, 0)}) {
        QTest::mouseClick(plan, Qt::LeftButton, {}, empty);
        ASSERT_FALSE(p.selARTIKEL) << "a plain press off the article deselects it";
        QTest::mouseClick(plan, Qt::LeftButton, {}, dropped + offset);
        if (p.selARTIKEL) {
            centre = dropped + offset;
            break;
        }
    }
    ASSERT_TRUE(p.selARTIKEL) << "a plain press on the article selects it";
    presses = 0;
    quickPair(empty, centre);
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(p.selARTIKEL) << "the second press selected the article";
    quickPair(centre, empty);
    EXPECT_EQ(presses, 4);
    EXPECT_FALSE(p.selARTIKEL) << "the second press deselected it";
}

TEST_F(ViewGui, TheBarsAndTheFullScreenButtonsShowOverTheViews) {
    core::Planner& p = program.planner();
    dragIn(plan->rect().center());
    ASSERT_TRUE(p.selARTIKEL);
    click("button25RECHTS"); // a nudge shows the wall distances
    settle();
    QWidget* top = window->findChild<QWidget*>("panelABSTANDOBEN");
    QWidget* side = window->findChild<QWidget*>("panelABSTANDLINKS");
    QImage looks[2];
    for (int i = 0; i < 2; ++i) {
        QWidget* bar = i == 0 ? top : side;
        ASSERT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
        ASSERT_GT(bar->width() * bar->height(), 400) << bar->objectName().toStdString();
        looks[i] = bar->grab().toImage();
        EXPECT_GT(alike(onScreen(bar), looks[i]), 0.95) << bar->objectName().toStdString() << " lies over the plan";
    }

    // The bars gone, the plan shows its picture there again without drawing it anew.
    const QRect topArea(plan->mapFrom(window, top->mapTo(window, QPoint(0, 0))), top->size());
    const int renders = plan->renderCount();
    top->hide();
    side->hide();
    QImage uncovered;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        uncovered = onScreen(plan, topArea);
        return alike(uncovered, looks[0]) < 0.5;
    }, 2000));
    QTest::qWait(200);
    EXPECT_EQ(plan->renderCount(), renders);
    EXPECT_GT(alike(onScreen(plan, topArea), plan->pixels().copy(topArea)), 0.95);

    // Full screen: the buttons over the 3D view.
    click("button3D");
    QTest::qWait(200);
    click("buttonVOLLBILD");
    QTest::qWait(500);
    for (const char* name : {"buttonBACK", "buttonFULLSCREENDRUCK", "buttonFULLSCREENSAVE"}) {
        auto* button = window->findChild<QWidget*>(name);
        ASSERT_TRUE(button && button->isVisible()) << name;
        // All but the rounded corners, which show what lies below.
        EXPECT_GT(alike(onScreen(button), button->grab().toImage()), 0.9) << name << " lies over the 3D view";
    }
}

TEST_F(ViewGui, InputOfTheViewsWindowReachesThePlan) {
    core::Planner& p = program.planner();
    const QPoint dropped = plan->rect().center();
    dragIn(dropped);
    ASSERT_TRUE(p.selARTIKEL);
    QWindow* surface = surfaceOf(plan);
    ASSERT_TRUE(surface);
    const QPoint empty(plan->width() - 8, 8); // beyond the room

    // A press on the view's window from elsewhere: the plan takes the focus
    // and the press handler deselects, a press on the article selects it.
    auto* search = window->findChild<QLineEdit*>("editMATCHCODE");
    search->setFocus();
    QTest::mouseClick(surface, Qt::LeftButton, {}, empty);
    EXPECT_FALSE(p.selARTIKEL);
    EXPECT_TRUE(plan->hasFocus());
    EXPECT_EQ(p.ui["ActiveControl"].text, "viewerAUF");
    QPoint on;
    for (const QPoint offset : {QPoint(8, 8), QPoint(8, -8), QPoint(-8, 8), QPoint(-8, -8), QPoint(0, 0)}) {
        QTest::mouseClick(surface, Qt::LeftButton, {}, dropped + offset);
        if (p.selARTIKEL) {
            on = dropped + offset;
            break;
        }
    }
    ASSERT_TRUE(p.selARTIKEL);

    // A quick pair of presses on the article (the window system makes the
    // second one a press and a double-click) is two presses.
    QTest::mouseClick(surface, Qt::LeftButton, {}, empty);
    ASSERT_FALSE(p.selARTIKEL);
    int presses = 0;
    QObject::connect(plan, &app::GLViewer::mousePressed, plan, [&presses] { ++presses; });
    QTest::mouseDClick(surface, Qt::LeftButton, {}, on);
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(p.selARTIKEL);

    // Keys go to the plan, which has the focus: T turns the article.
    const float angle = p.selARTIKEL->rollAngle();
    QTest::keyClick(window->windowHandle(), Qt::Key_T);
    EXPECT_NEAR(std::fabs(std::remainder(p.selARTIKEL->rollAngle() - angle, 360.0f)), 90.0f, 1e-3f);

    // The wheel on the view's window zooms the plan.
    const float scale = p.camAUF->sceneScale;
    QWheelEvent wheel(QPointF(dropped), QPointF(plan->mapToGlobal(dropped)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    EXPECT_NEAR(p.camAUF->sceneScale, scale + 0.05f, 1e-4f);
}

} // namespace

int main(int argc, char** argv) {
    QSurfaceFormat::setDefaultFormat(app::GLViewer::surfaceFormat());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
