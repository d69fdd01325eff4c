// Drawing laid-out report pages with QPainter.
#include "platform/report/report_output.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

namespace platform::report {

namespace {

// Pictures draw their image, or only the background when there is none; texts draw the background,
// then each placed line at its baseline in the layout font and colour.
void paintObject(QPainter& painter, const PlacedObject& placed) {
    const ReportObject& o = *placed.source;
    if (o.kind == ObjectKind::Picture) {
        if (o.picture.isNull()) {
            if (o.background.isValid())
                painter.fillRect(placed.rect, o.background);
            return;
        }
        QRectF target = placed.rect;
        if (o.keepAspect) {
            // Fits the picture inside the frame: a 400 x 200 image in a 1000 x 1000 frame becomes
            // 1000 x 500, centred with 250 units above and below.
            QSizeF size = QSizeF(o.picture.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        painter.drawImage(target, o.picture);
        return;
    }
    if (o.background.isValid())
        painter.fillRect(placed.rect, o.background);
    // With no placed lines the font and pen are not set up.
    if (placed.lines.empty())
        return;
    painter.setFont(layoutFont(o));
    painter.setPen(o.color);
    for (const TextLine& line : placed.lines)
        painter.drawText(line.baseline, line.text);
}

} // namespace

QPageLayout pageLayoutOf(const LaidOutPage& page) {
    // Fuzzy orientation matching lets a size given either way round match a standard paper; the
    // orientation itself comes from landscape.
    const QPageSize size(page.sizeMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void paintPage(QPainter& painter, const LaidOutPage& page) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PlacedObject& placed : page.objects)
        paintObject(painter, placed);
    painter.restore();
}

bool renderPages(const std::vector<LaidOutPage>& pages, QPagedPaintDevice& device,
                 const std::function<void(int)>& progress) {
    // The first page's paper is set before begin, while the device is not yet active.
    if (!pages.empty())
        device.setPageLayout(pageLayoutOf(pages.front()));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        // progress receives the 0-based page index.
        if (progress)
            progress(static_cast<int>(i));
        if (i > 0) {
            // A printer refuses a new layout while it is active, also an
            // equal one; only pages of other paper ask for one.
            const QPageLayout paper = pageLayoutOf(pages[i]);
            if (!device.pageLayout().isEquivalentTo(paper))
                device.setPageLayout(paper);
            if (!device.newPage()) {
                // The painter is ended before the failure is returned.
                painter.end();
                return false;
            }
        }
        // The painter starts at the printable area's corner; pages are drawn
        // from the paper's corner.
        const int dpi = device.logicalDpiX();
        const QPageLayout layout = device.pageLayout();
        const QRect paint = layout.paintRectPixels(dpi);
        painter.resetTransform();
        // The translation is applied before the scale, so it is in device pixels: the paint
        // rectangle's corner is the printable area's offset from the paper's corner.
        painter.translate(-paint.left(), -paint.top());
        // At 1200 dpi, as the PDF writer is set, the scale is 1; a 600 dpi printer gets 0.5.
        painter.scale(dpi / kLayoutDpi, dpi / kLayoutDpi);
        paintPage(painter, pages[i]);
    }
    return painter.end();
}

QString writePdf(const std::vector<LaidOutPage>& pages, const QString& file, const QString& title) {
    {
        // QPdfWriter opens its file only when painting starts and says nothing
        // about why that failed.
        QFile probe(file);
        // Opening for writing truncates any existing file; the probe closes at the end of the
        // block, before the writer reuses the name.
        if (!probe.open(QIODevice::WriteOnly))
            return probe.errorString();
    }
    QPdfWriter writer(file);
    // At 1200 dpi device pixels equal layout units, so renderPages scales by one.
    writer.setResolution(static_cast<int>(kLayoutDpi));
    writer.setCreator(QStringLiteral("Küchenplaner"));
    // Without a title, the file name before its last suffix is used, such as "plan.v2" for
    // plan.v2.pdf.
    writer.setTitle(title.isEmpty() ? QFileInfo(file).completeBaseName() : title);
    if (!renderPages(pages, writer))
        return QStringLiteral("The PDF file could not be written.");
    return {};
}

QImage renderPageImage(const LaidOutPage& page, double dpi) {
    // The full paper in inches: A4 portrait at 96 dpi gives about 793.7 by 1122.5, rounded by
    // toSize to 794 x 1123 pixels.
    const QSizeF inches = pageLayoutOf(page).fullRect(QPageLayout::Millimeter).size() / 25.4;
    QImage image((inches * dpi).toSize(), QImage::Format_RGB32);
    // The resolution is recorded as dots per metre: 96 dpi gives 96 / 0.0254, rounded to 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // No margin translation here: the image's corner is the paper's corner.
    painter.scale(dpi / kLayoutDpi, dpi / kLayoutDpi);
    paintPage(painter, page);
    return image;
}

} // namespace platform::report
