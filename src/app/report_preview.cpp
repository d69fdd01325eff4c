// The report preview dialog and the output port of the Qt shell.
#include "app/report_preview.h"

#include "app/main_window.h"
#include "app/viewer/gl_viewer.h"
#include "core/planner.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/report/report_output.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace app {

// Lays the report out into pages_ once; the preview's painting, printing and PDF export all reuse
// these pages. With no pages the printer keeps its default page layout.
ReportPreview::ReportPreview(platform::report::Report report, bool german, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), german_(german) {
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(text("Vorschau", "Preview"));
    pages_ = platform::report::layoutReport(report_);
    if (!pages_.empty())
        printer_.setPageLayout(platform::report::pageLayoutOf(pages_.front()));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolbarVORSCHAU"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    preview_ = new QPrintPreviewWidget(&printer_, this);
    preview_->setObjectName(QStringLiteral("previewREPORT"));
    // The preview widget asks for this whenever it redraws, for example after a zoom, and the
    // pages are rendered into the printer it passes.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { platform::report::renderPages(pages_, *printer); });

    // Adds a text-only toolbar action with the given object name and connects it to slot; the
    // default empty key sequence leaves the action without a shortcut.
    auto add = [&](const char* name, const QString& caption, auto slot, QKeySequence key = {}) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("actionGANZESEITE", text("Ganze Seite", "Whole page"), [this] { preview_->fitInView(); });
    add("actionVERGROESSERN", text("Vergrößern", "Zoom in"), [this] { preview_->zoomIn(); }, QKeySequence::ZoomIn);
    add("actionVERKLEINERN", text("Verkleinern", "Zoom out"), [this] { preview_->zoomOut(); }, QKeySequence::ZoomOut);
    bar->addSeparator();
    add("actionDRUCKEN", text("Drucken", "Print"), [this] { print(); }, QKeySequence::Print);
    add("actionPDF", text("Als PDF speichern", "Save as PDF"), [this] { saveAsPdf(); });
    bar->addSeparator();
    add("actionSCHLIESSEN", text("Schließen", "Close"), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(preview_, 1);
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    // Without a primary screen a 1024×768 area is assumed. For an available area of 1920×1080 the
    // dialog becomes 900×1020: the width is capped at 900 and the height keeps a 60-pixel margin.
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(900, screen.width() - 40), screen.height() - 60);
}

QString ReportPreview::text(const char* german, const char* english) const {
    return QString::fromUtf8(german_ ? german : english);
}

// Returns the writer's error text, which is empty on success; saveAsPdf tests it with isEmpty.
QString ReportPreview::savePdf(const QString& file) const {
    return platform::report::writePdf(pages_, file, report_.name);
}

void ReportPreview::print() {
    QPrintDialog dialog(&printer_, this);
    dialog.setWindowTitle(text("Drucken", "Print"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // printer_ keeps the choices made in the dialog, so the next print starts from them.
    if (!platform::report::renderPages(pages_, printer_))
        QMessageBox::warning(this, windowTitle(), text("Der Bericht konnte nicht gedruckt werden.", "The report could not be printed."));
}

void ReportPreview::saveAsPdf() {
    QString file = QFileDialog::getSaveFileName(this, text("Als PDF speichern", "Save as PDF"),
                                                QDir::home().filePath(QStringLiteral("Kuechenplanung.pdf")),
                                                QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    // The case-insensitive test keeps "plan.PDF" as it is, while "plan" becomes "plan.pdf".
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    const QString error = savePdf(file);
    if (!error.isEmpty())
        QMessageBox::warning(this, windowTitle(), file + QStringLiteral(": ") + error);
}

// The callbacks hold the window and planner by reference, so the port must not be used after
// either of them is gone.
output::OutputPort makeOutputPort(MainWindow& window, const core::Planner& p) {
    output::OutputPort port;
    // One off-screen context for the whole run, so that its textures stay.
    auto renderer = std::make_shared<std::unique_ptr<platform::render::OffscreenRenderer>>();
    port.picture = [&window, renderer](const QString& name, QSize size) -> QImage {
        GLViewer* viewer = window.viewer(name);
        if (!viewer)
            return {};
        if (!*renderer)
            *renderer = std::make_unique<platform::render::OffscreenRenderer>();
        if (!(*renderer)->isValid())
            return {};
        // The rubber band's frame belongs to the screen, not to pictures.
        platform::render::View view = viewer->view();
        // A copy of the viewer's view, so clearing the overlay and the samples leaves the
        // on-screen viewer untouched.
        view.afterRender = nullptr;
        // At the page's resolution the pixels are small enough without
        // multisampling, which would cost several times the drawing on
        // software OpenGL.
        view.settings.samples = 0;
        return (*renderer)->render(view, size);
    };
    // An unknown viewer name gives an empty QSize.
    port.viewerSize = [&window](const QString& name) {
        GLViewer* viewer = window.viewer(name);
        return viewer ? viewer->size() : QSize();
    };
    // Runs the preview modally over the main window, with German captions when curSPRACHE is "D".
    port.preview = [&window, &p](platform::report::Report& report) {
        ReportPreview preview(report, p.curSPRACHE == QLatin1String("D"), &window);
        preview.exec();
    };
    return port;
}

} // namespace app
