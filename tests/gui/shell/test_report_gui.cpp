// "Drucken" in the real window on the demo catalog: a cabinet dragged into
// the plan, the button clicked, the preview comes up with the eleven pages,
// the list, the plan and the 3D picture; closing it leaves the plan view on
// with the cabinet's number in its record.
#include "real_window.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/report_preview.h"
#include "app/selector_widget.h"
#include "app/start_screen_window.h"
#include "app/viewer/gl_viewer.h"
#include "core/planner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {


class ReportGui : public guitest::RealWindowTest {};

} // namespace

TEST_F(ReportGui, DruckenOpensThePreviewWithTheWholeReport) {
    core::Planner& p = program.planner();
    app::SelectorWidget* selector = window->selector();
    app::GLViewer* plan = window->viewer("viewerAUF");

    // A cabinet from the selector into the middle of the plan.
    const QPoint target = plan->rect().center();
    const auto inSelector = [selector, plan](QPoint at) { return selector->mapFromGlobal(plan->mapToGlobal(at)); };
    QTest::mousePress(selector, Qt::LeftButton, {}, QPoint(60, 40));
    QTest::mouseMove(selector, QPoint(20, 60));
    for (const QPoint at : {QPoint(target.x() + 40, target.y()), target})
        QTest::mouseMove(selector, inSelector(at));
    QTest::mouseRelease(selector, Qt::LeftButton, {}, inSelector(target));
    ASSERT_EQ(p.FreeForm1->count(), 1);
    const QString article = p.FreeForm1->child(0)->name;

    // The preview is modal: it is looked at and closed from a timer.
    int pages = 0, shownPages = 0;
    QStringList list;
    QSize planPicture, picture3D;
    bool closed = false;
    auto* poll = new QTimer(&guard);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<app::ReportPreview*>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible() || preview->previewWidget()->pageCount() == 0)
            return;
        poll->stop();
        pages = preview->pageCount();
        shownPages = preview->previewWidget()->pageCount();
        list = preview->report().find("frARTIKEL")->lines;
        planPicture = preview->report().find("frPictureAUF")->picture.size();
        picture3D = preview->report().find("frPicture3D")->picture.size();
        preview->grab().save(QDir(previous).filePath("report_gui_preview.png"));
        preview->findChild<QAction*>("actionSCHLIESSEN")->trigger();
        closed = true;
    });
    poll->start();
    window->findChild<QAbstractButton*>("buttonARTIKELLISTE")->click();
    // (QtTest's QTRY macros would report to QtTest, not to GoogleTest.)
    QElapsedTimer clock;
    clock.start();
    while (!closed && clock.elapsed() < 30000)
        QTest::qWait(20);
    ASSERT_TRUE(closed);

    EXPECT_EQ(pages, 11);
    EXPECT_EQ(shownPages, 11);
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0].startsWith("1: ")) << list[0].toStdString();
    EXPECT_FALSE(planPicture.isEmpty());
    EXPECT_FALSE(picture3D.isEmpty());
    EXPECT_TRUE(p.ui["buttonPLANEN"].down) << "the plan view stays on";
    EXPECT_TRUE(plan->isVisible());
    ASSERT_TRUE(p.db().tablePOS.locate("IDENT", article));
    EXPECT_EQ(p.db().tablePOS.asInt("POS"), 1);

}

int main(int argc, char** argv) {
    QSurfaceFormat::setDefaultFormat(app::GLViewer::surfaceFormat());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
