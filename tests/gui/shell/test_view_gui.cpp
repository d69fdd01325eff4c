// The views follow the scene by themselves: with real Qt input in the real
// window, every tool button, "Hersteller-Maße" and "Generiere Raum" draw the
// plan view again (once per click), a letter typed into the search field
// does not draw it, and a quick second press in the plan view (a double-click)
// reaches the press handler like the first.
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
#include <QLineEdit>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::placedArticles;

class ViewGui : public guitest::RealWindowTest {};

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

} // namespace

int main(int argc, char** argv) {
    QSurfaceFormat::setDefaultFormat(app::GLViewer::surfaceFormat());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
