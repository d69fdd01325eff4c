// The plan view driven with real Qt input on the demo catalog: a cabinet
// dragged from the selector into the plan, turned with a key while the plan
// has the focus (and not while the search field has it), zoomed with the
// wheel, and resized by typing into the property panel; a drop while the
// catalog refuses writes is told to the user and the planner goes on.
#include "real_window.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/selector_widget.h"
#include "app/start_screen_window.h"
#include "app/viewer/gl_viewer.h"
#include "catalog/selector_queries.h"
#include "core/planner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using guitest::placedArticles;

class PlanGui : public guitest::RealWindowTest {};

} // namespace

TEST_F(PlanGui, DragFromTheSelectorThenKeysWheelAndPropertyPanel) {
    core::Planner& p = program.planner();
    app::SelectorWidget* selector = window->selector();
    app::GLViewer* const plan = this->plan; // captured by the lambdas below
    ASSERT_EQ(placedArticles(p), 0);

    // Press on the first cell and drag over the selector's edge into the
    // plan: the moves reach the selector (it holds the mouse) and go on to
    // the plan view once the pointer is over it.
    const auto inSelector = [selector, plan](QPoint planPoint) {
        return selector->mapFromGlobal(plan->mapToGlobal(planPoint));
    };
    const QPoint target = plan->rect().center();
    QTest::mousePress(selector, Qt::LeftButton, {}, QPoint(60, 40));
    QTest::mouseMove(selector, QPoint(20, 60));
    EXPECT_EQ(placedArticles(p), 0) << "nothing is built while the pointer is still over the selector";
    for (const QPoint at : {QPoint(plan->width() - 5, target.y() - 40), QPoint(target.x() + 40, target.y()), target})
        QTest::mouseMove(selector, inSelector(at));
    QTest::mouseRelease(selector, Qt::LeftButton, {}, inSelector(target));
    ASSERT_EQ(placedArticles(p), 1);
    ASSERT_TRUE(p.selARTIKEL);
    EXPECT_EQ(p.db().tablePOS.recordCount(), 1);
    EXPECT_TRUE(p.flagGEAENDERT);
    EXPECT_EQ(p.ui["ActiveControl"].text, "viewerAUF");

    // T turns the selected article while the plan has the focus; typed into
    // the search field it is just a letter.
    plan->setFocus();
    const float angle = p.selARTIKEL->rollAngle();
    QTest::keyClick(plan, Qt::Key_T);
    EXPECT_NEAR(std::fabs(std::remainder(p.selARTIKEL->rollAngle() - angle, 360.0f)), 90.0f, 1e-3f);
    auto* search = window->findChild<QLineEdit*>("editMATCHCODE");
    search->setFocus();
    EXPECT_EQ(p.ui["ActiveControl"].text, "editMATCHCODE");
    const float turned = p.selARTIKEL->rollAngle();
    QTest::keyClick(search, Qt::Key_T);
    EXPECT_EQ(search->text(), "t");
    EXPECT_FLOAT_EQ(p.selARTIKEL->rollAngle(), turned);

    // The wheel zooms the plan while it has the focus.
    plan->setFocus();
    const float scale = p.camAUF->sceneScale;
    QWheelEvent wheel(QPointF(target), QPointF(plan->mapToGlobal(target)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plan, &wheel);
    EXPECT_NEAR(p.camAUF->sceneScale, scale + 0.05f, 1e-4f);

    // F4 shows the property panel; a width typed in stretches the article.
    window->findChild<QAction*>("optionOBJEKTEIGENSCHAFTEN")->trigger();
    auto* width = window->findChild<QDoubleSpinBox*>("editBREITE");
    ASSERT_TRUE(width->isVisible());
    const double catalogWidth = width->value();
    ASSERT_GT(catalogWidth, 0);
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "90");
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_NEAR(p.selARTIKEL->scale().x, 90 / catalogWidth, 1e-3);

    // Both separators are decimal, never thousands marks; a text that is no
    // number leaves the width as it was; the field shows the German comma.
    const struct {
        const char* typed;
        double width;
    } typings[] = {{"150,5", 150.5}, {"120.5", 120.5}, {"1e308", 120.5}, {"1.000,5", 120.5}, {"99,", 99}};
    for (const auto& t : typings) {
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, t.typed);
        QTest::keyClick(width, Qt::Key_Return);
        EXPECT_NEAR(p.selARTIKEL->scale().x * catalogWidth, t.width, 1e-3) << t.typed;
    }
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "120.5");
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(width->text(), "120,5");
    // PageUp/PageDown step by the panel's large steps: 15 cm, 22.5 degrees.
    QTest::keyClick(width, Qt::Key_PageUp);
    EXPECT_NEAR(p.selARTIKEL->scale().x * catalogWidth, 135.5, 1e-3);
    QTest::keyClick(width, Qt::Key_PageDown);
    QTest::keyClick(width, Qt::Key_PageDown);
    EXPECT_NEAR(p.selARTIKEL->scale().x * catalogWidth, 105.5, 1e-3);
    auto* turn = window->findChild<QDoubleSpinBox*>("editROLLANGLE");
    const float before = p.selARTIKEL->rollAngle();
    turn->setFocus();
    QTest::keyClick(turn, Qt::Key_PageUp);
    EXPECT_NEAR(std::fabs(std::remainder(p.selARTIKEL->rollAngle() - before, 360.0f)), 22.5f, 1e-3f);

    // The plinth box switches the placed base unit's plinth off and on again;
    // a worktop overhang typed in stretches its worktop.
    auto* plinthBox = window->findChild<QCheckBox*>("cbSOCKEL");
    ASSERT_TRUE(plinthBox->isEnabled() && plinthBox->isChecked());
    auto plinthShown = [&p] {
        for (int i = 0; i < p.selARTIKEL->count(); ++i)
            if (p.selARTIKEL->child(i)->name.startsWith("S_"))
                return bool(p.selARTIKEL->child(i)->visible);
        return false;
    };
    for (const bool on : {false, true}) {
        QTest::mouseClick(plinthBox, Qt::LeftButton, {}, QPoint(6, plinthBox->height() / 2));
        EXPECT_EQ(plinthBox->isChecked(), on);
        EXPECT_EQ(plinthShown(), on);
        ASSERT_TRUE(p.db().tablePOS.locate("IDENT", p.selARTIKEL->name));
        EXPECT_EQ(p.db().tablePOS.asInt("SOCKEL"), on ? 1 : 0);
    }
    auto* overhang = window->findChild<QDoubleSpinBox*>("editAPLLINKS");
    overhang->setFocus();
    overhang->selectAll();
    QTest::keyClicks(overhang, "2");
    QTest::keyClick(overhang, Qt::Key_Return);
    ASSERT_TRUE(p.db().tablePOS.locate("IDENT", p.selARTIKEL->name));
    EXPECT_DOUBLE_EQ(p.db().tablePOS.asDouble("APLLINKS"), 2);

    // Entering the search field runs the search with the text it holds:
    // typed, then another category chosen, then the field entered again.
    search->setFocus();
    search->selectAll();
    QTest::keyClicks(search, "60");
    plan->setFocus();
    catalog::HOLEARTIKELTHUMBS(p, p.curARTIKELKAT);
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_TRUE(search->hasFocus());
    auto& rows = p.db().queryALIST;
    ASSERT_GT(rows.recordCount(), 0);
    for (int i = 1; i <= rows.recordCount(); ++i) {
        rows.moveTo(i);
        EXPECT_TRUE(rows.asText("T1").contains("60") || rows.asText("ARTNRNEU").contains("60"))
            << rows.asText("ARTNRNEU").toStdString();
    }

    // The catalog stops taking writes (a full disk): the next drop fails
    // inside the handler.  The window says what is wrong and stays, the
    // plan keeps its article, and the planner goes on.
    QStringList shown;
    auto* closer = new QTimer(&guard);
    closer->setInterval(50);
    QObject::connect(closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer->start();
    p.db().ADOConnection1.execute("PRAGMA query_only = 1");
    const QPoint elsewhere = target + QPoint(0, 60);
    QTest::mousePress(selector, Qt::LeftButton, {}, QPoint(60, 40));
    for (const QPoint at : {QPoint(plan->width() - 5, elsewhere.y()), elsewhere})
        QTest::mouseMove(selector, inSelector(at));
    QTest::mouseRelease(selector, Qt::LeftButton, {}, inSelector(elsewhere));
    closer->stop();
    p.db().ADOConnection1.execute("PRAGMA query_only = 0");
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].contains("QPL.VCD")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Ihre Planung ist noch geöffnet")) << shown[0].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(placedArticles(p), 1);
    EXPECT_EQ(p.db().tablePOS.recordCount(), 1);

}

int main(int argc, char** argv) {
    QSurfaceFormat::setDefaultFormat(app::GLViewer::surfaceFormat());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
