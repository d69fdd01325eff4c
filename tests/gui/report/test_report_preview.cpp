// The report preview as the user gets it: all pages at one-page zoom, the
// zoom, print, save-as-PDF and close buttons in the interface language, and
// a PDF with the report's text.
#include "app/report_preview.h"
#include "platform/report/report.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Creates the QApplication once, on the first call, and hands back the same instance afterwards;
// it is never deleted, and the test calls this before building any widget.
QApplication* application() {
    static int argc = 1;
    static char name[] = "test_report_preview";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

// Lets events run until done() holds or the time is up (QtTest's QTRY
// macros report to QtTest, not to GoogleTest).
bool waitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    // Each qWait lets events run for 20 ms, so the default 10000 ms allows roughly 500 polls; the
    // final done() reports the state at the moment the wait ends.
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

// Appends numbered lines "1: …" to "articles: …" to the template's article list and sets a flat
// 640×480 picture, so the report's length grows with the article count.
platform::report::Report filledReport(int articles) {
    auto report = platform::report::loadTemplate(":/report/frReport1.json");
    for (int i = 1; i <= articles; ++i)
        report.object("frARTIKEL").lines << QStringLiteral("%1: U60D6 Unterschrank 60 cm, 1 Tür").arg(i);
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(200, 180, 140));
    report.object("frPicture3D").picture = picture;
    return report;
}

TEST(ReportPreview, ShowsEveryPageWithItsButtonsAndSavesAPdf) {
    application();
    struct Case {
        bool german;
        int articles;
        bool continued; // a long list continues on further pages
        const char* pdfButton;
        const char* closeButton;
    } cases[] = {{true, 3, false, "Als PDF speichern", "Schließen"}, {false, 150, true, "Save as PDF", "Close"}};
    for (const Case& c : cases) {
        app::ReportPreview preview(filledReport(c.articles), c.german);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        QPrintPreviewWidget* widget = preview.previewWidget();
        const int pages = preview.pageCount();
        EXPECT_EQ(pages > 11, c.continued) << pages;
        EXPECT_GE(pages, 11);
        // The preview widget may lay out its pages later than the report counts them, so this
        // waits until both agree.
        EXPECT_TRUE(waitFor([&] { return widget->pageCount() == pages; })) << widget->pageCount();
        EXPECT_EQ(widget->zoomMode(), QPrintPreviewWidget::FitInView) << "opens at one-page zoom";

        auto* pdf = preview.findChild<QAction*>("actionPDF");
        auto* close = preview.findChild<QAction*>("actionSCHLIESSEN");
        ASSERT_TRUE(pdf && close);
        EXPECT_EQ(pdf->text(), QString::fromUtf8(c.pdfButton));
        EXPECT_EQ(close->text(), QString::fromUtf8(c.closeButton));
        for (const char* action : {"actionVERGROESSERN", "actionVERKLEINERN", "actionGANZESEITE", "actionDRUCKEN"})
            EXPECT_NE(preview.findChild<QAction*>(action), nullptr) << action;

        // Zooming in and then choosing whole page must return to the fit factor measured here.
        const qreal fit = widget->zoomFactor();
        preview.findChild<QAction*>("actionVERGROESSERN")->trigger();
        EXPECT_GT(widget->zoomFactor(), fit);
        preview.findChild<QAction*>("actionGANZESEITE")->trigger();
        EXPECT_NEAR(widget->zoomFactor(), fit, 1e-6);

        if (c.german)
            preview.grab().save("report_preview.png");

        QTemporaryDir dir;
        const QString file = dir.filePath("bericht.pdf");
        // An empty string from savePdf means the PDF was written.
        EXPECT_EQ(preview.savePdf(file), QString());
        QProcess text;
        // With "-" pdftotext writes to standard output and ends each page with a form feed, so the
        // count of '\f' equals the page count.
        text.start("pdftotext", {file, "-"});
        ASSERT_TRUE(text.waitForFinished(20000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_EQ(content.count('\f'), pages);
        // The last article's line, e.g. "150: …", shows the continued list reaches the PDF.
        EXPECT_TRUE(content.contains(QStringLiteral("%1: U60D6 Unterschrank 60 cm, 1 Tür").arg(c.articles)));

        close->trigger();
        EXPECT_FALSE(preview.isVisible());
    }
}

} // namespace
