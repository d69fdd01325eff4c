// One renderer for every output of a report: the preview and the printer
// (any QPagedPaintDevice), a PDF file with real text, and page pictures.
#pragma once

#include "platform/report/report_layout.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>

namespace platform::report {

// The paper of a page: its size and orientation, no margins (objects are
// placed from the paper's corner).
QPageLayout pageLayoutOf(const LaidOutPage& page);

// Draws a page; the painter's units must be layout units (1/1200 inch) with
// the origin at the paper's top-left corner.
void paintPage(QPainter& painter, const LaidOutPage& page);

// Draws every page onto the device (a printer or a PDF writer), one device
// page each, and sets each page's paper before it.  The painter must not be
// active yet.  False when the device cannot be painted on.  progress, when
// given, is told each page's index before it is drawn.
bool renderPages(const std::vector<LaidOutPage>& pages, QPagedPaintDevice& device,
                 const std::function<void(int)>& progress = {});

// Writes the report as a PDF file; the texts stay text (searchable).
// Returns the error text, empty on success.
QString writePdf(const std::vector<LaidOutPage>& pages, const QString& file, const QString& title = {});

// A picture of one page at dpi dots per inch, on white.
QImage renderPageImage(const LaidOutPage& page, double dpi);

} // namespace platform::report
