// The report preview: the pages at one-page zoom with zoom, print, save as
// PDF and close.  The same renderer draws the preview, the printer's pages
// and the PDF file.
#pragma once

#include "output/output_port.h"
#include "platform/report/report_layout.h"

#include <QDialog>
#include <QPrinter>

class QPrintPreviewWidget;

namespace app {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(platform::report::Report report, bool german, QWidget* parent = nullptr);

    QPrintPreviewWidget* previewWidget() const { return preview_; }
    const platform::report::Report& report() const { return report_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Writes the PDF; the error text, empty on success.
    QString savePdf(const QString& file) const;

public slots:
    void print();
    void saveAsPdf();

private:
    QString text(const char* german, const char* english) const;

    platform::report::Report report_;
    std::vector<platform::report::LaidOutPage> pages_;
    bool german_;
    QPrinter printer_{QPrinter::HighResolution};
    QPrintPreviewWidget* preview_ = nullptr;
};

class MainWindow;
}
namespace core {
class Planner;
}
namespace app {

// The output commands' port: pictures drawn off-screen with the viewers'
// views, the viewers' sizes and the modal preview.
output::OutputPort makeOutputPort(MainWindow& window, const core::Planner& p);

} // namespace app
