// The real planner window on a copy of the demo catalog, for GUI tests with
// real Qt input: "Start" is clicked as soon as it is offered, and the plan
// view, a drag from the selector and button clicks are at hand.
#pragma once

#include "app/main_window.h"
#include "app/program.h"
#include "app/selector_widget.h"
#include "app/start_screen_window.h"
#include "app/viewer/gl_viewer.h"
#include "core/planner.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace guitest {

// The articles placed in the plan.
inline int placedArticles(core::Planner& p) {
    int n = 0;
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        n += p.FreeForm1->child(i)->name.contains("ARTIKEL");
    return n;
}

// Clicks "Start" as soon as the start screen offers it.
inline void startWhenShown(app::Program& program, QObject& guard) {
    auto* timer = new QTimer(&guard);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&program, timer] {
        app::StartScreenWindow* form = program.startScreen();
        auto* start = form ? form->findChild<QAbstractButton*>("buttonSTART") : nullptr;
        if (start && form->isVisible() && start->isEnabled()) {
            timer->stop();
            start->click();
        }
    });
    timer->start();
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true); // no user's folders
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(CATALOG_FILE), dir.filePath("QPL.VCD")));
        QFile::setPermissions(dir.filePath("QPL.VCD"), QFile::ReadOwner | QFile::WriteOwner);
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        startWhenShown(program, guard);
        ASSERT_TRUE(program.start());
        window = program.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        plan = window->viewer("viewerAUF");
        ASSERT_TRUE(plan);
        settle();
    }
    void TearDown() override {
        if (window) {
            program.planner().flagGEAENDERT = false; // close without the save question
            window->close();
        }
        QDir::setCurrent(previous);
    }

    // Lets every pending render and check run.
    void settle() {
        (void)QTest::qWaitFor([this] { return !plan->needsRender(); }, 2000);
        QTest::qWait(150);
    }

    // The plan renders drawn while action and the events it caused ran.
    int rendersOf(const std::function<void()>& action) {
        settle();
        const int before = plan->renderCount();
        action();
        (void)QTest::qWaitFor([&] { return plan->renderCount() > before; }, 2000);
        settle();
        return plan->renderCount() - before;
    }

    // Drags the first selector cell into the plan and drops it at target.
    void dragIn(QPoint target) {
        app::SelectorWidget* selector = window->selector();
        const auto inSelector = [&](QPoint planPoint) { return selector->mapFromGlobal(plan->mapToGlobal(planPoint)); };
        QTest::mousePress(selector, Qt::LeftButton, {}, QPoint(60, 40));
        QTest::mouseMove(selector, QPoint(20, 60));
        for (const QPoint at : {QPoint(plan->width() - 5, target.y() - 40), QPoint(target.x() + 40, target.y()), target})
            QTest::mouseMove(selector, inSelector(at));
        QTest::mouseRelease(selector, Qt::LeftButton, {}, inSelector(target));
    }

    void click(const char* name) {
        auto* button = window->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTemporaryDir dir;
    QString previous;
    QObject guard;
    app::Program program{QStringList()};
    app::MainWindow* window = nullptr;
    app::GLViewer* plan = nullptr;
};

} // namespace guitest
