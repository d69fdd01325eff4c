// Undo and redo in the window with real Qt input on the demo catalog: a
// cabinet dropped from the selector and dragged in the plan, then Ctrl+Z,
// Ctrl+Y and Ctrl+Shift+Z; the menu entries name the step and the view
// stays the one the user works in.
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
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {


platform::scene::SceneObject* onlyArticle(core::Planner& p) {
    platform::scene::SceneObject* found = nullptr;
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        if (p.FreeForm1->child(i)->name.contains("ARTIKEL")) {
            if (found)
                return nullptr;
            found = p.FreeForm1->child(i);
        }
    return found;
}

class UndoGui : public guitest::RealWindowTest {};

} // namespace

TEST_F(UndoGui, DropDragThenUndoAndRedoByKeysAndMenu) {
    core::Planner& p = program.planner();
    app::SelectorWidget* selector = window->selector();
    app::GLViewer* const plan = this->plan; // captured by the lambdas below
    auto* undoItem = window->findChild<QAction*>("Rueckgaengig1");
    auto* redoItem = window->findChild<QAction*>("Wiederholen1");
    ASSERT_TRUE(undoItem && redoItem);
    EXPECT_FALSE(undoItem->isEnabled());
    EXPECT_FALSE(redoItem->isEnabled());

    // Drop a cabinet from the selector into the middle of the plan.
    const QPoint target = plan->rect().center();
    const auto inSelector = [selector, plan](QPoint at) { return selector->mapFromGlobal(plan->mapToGlobal(at)); };
    QTest::mousePress(selector, Qt::LeftButton, {}, QPoint(60, 40));
    QTest::mouseMove(selector, QPoint(20, 60));
    for (const QPoint at : {QPoint(plan->width() - 5, target.y()), target})
        QTest::mouseMove(selector, inSelector(at));
    QTest::mouseRelease(selector, Qt::LeftButton, {}, inSelector(target));
    platform::scene::SceneObject* article = onlyArticle(p);
    ASSERT_TRUE(article);
    EXPECT_TRUE(undoItem->isEnabled());
    EXPECT_EQ(undoItem->text().toStdString(), std::string("Rückgängig: Einfügen"));
    const QString name = article->name;
    const glm::vec3 dropped = article->position();

    // Drag it in the plan: many moves, one step.
    QTest::mousePress(plan, Qt::LeftButton, {}, target);
    for (int dx = 10; dx <= 80; dx += 10)
        QTest::mouseMove(plan, target + QPoint(dx, 0));
    EXPECT_EQ(undoItem->text(), QStringLiteral("Rückgängig: Einfügen")) << "no step while the button is down";
    QTest::mouseRelease(plan, Qt::LeftButton, {}, target + QPoint(80, 0));
    article = onlyArticle(p);
    ASSERT_TRUE(article);
    const glm::vec3 moved = article->position();
    ASSERT_GT(moved.x - dropped.x, 20.0f);
    EXPECT_EQ(undoItem->text().toStdString(), std::string("Rückgängig: Verschieben"));

    // Ctrl+Z: back where it was dropped, still in the plan view.  Keys go
    // to the focused control, as typed.
    plan->setFocus();
    const auto keys = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    keys(Qt::Key_Z, Qt::ControlModifier);
    article = onlyArticle(p);
    ASSERT_TRUE(article);
    EXPECT_EQ(article->name, name);
    EXPECT_FLOAT_EQ(article->position().x, dropped.x);
    EXPECT_TRUE(plan->isVisible());
    EXPECT_TRUE(redoItem->isEnabled());
    EXPECT_EQ(redoItem->text().toStdString(), std::string("Wiederholen: Verschieben"));
    EXPECT_EQ(undoItem->text().toStdString(), std::string("Rückgängig: Einfügen"));

    // Ctrl+Y and Ctrl+Shift+Z repeat it.
    keys(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(onlyArticle(p));
    EXPECT_FLOAT_EQ(onlyArticle(p)->position().x, moved.x);
    EXPECT_FALSE(redoItem->isEnabled());
    keys(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(onlyArticle(p));
    EXPECT_FLOAT_EQ(onlyArticle(p)->position().x, dropped.x);
    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(onlyArticle(p));
    EXPECT_FLOAT_EQ(onlyArticle(p)->position().x, moved.x);

    // In the 3D view undo stays in the 3D view.
    window->findChild<QAbstractButton*>("button3D")->click();
    app::GLViewer* view3D = window->viewer("viewer3D");
    ASSERT_TRUE(view3D->isVisible());
    undoItem->trigger();
    ASSERT_TRUE(onlyArticle(p));
    EXPECT_FLOAT_EQ(onlyArticle(p)->position().x, dropped.x);
    EXPECT_TRUE(view3D->isVisible());
    EXPECT_FALSE(plan->isVisible());
    undoItem->trigger();
    EXPECT_EQ(onlyArticle(p), nullptr) << "the drop is taken back too";
    EXPECT_FALSE(undoItem->isEnabled());
    EXPECT_EQ(undoItem->text().toStdString(), std::string("Rückgängig"));

}

int main(int argc, char** argv) {
    QSurfaceFormat::setDefaultFormat(app::GLViewer::surfaceFormat());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
