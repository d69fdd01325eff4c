// Laying a report out into printable pages: text broken into lines, and a
// stretching text that is longer than its box continued on further pages
// (whole lines only).  Everything is measured in layout units of 1/1200 inch
// with unhinted fonts, so the pages are the same on screen, printer and PDF.
#pragma once

#include "platform/report/report.h"

#include <QFont>
#include <QPointF>

#include <vector>

namespace platform::report {

inline constexpr double kLayoutDpi = 1200.0;
inline constexpr double kUnitsPerReportPixel = kLayoutDpi / kReportDpi;

struct TextLine {
    QPointF baseline; // layout units, page coordinates
    QString text;
};

struct PlacedObject {
    const ReportObject* source = nullptr;
    QRectF rect; // layout units
    std::vector<TextLine> lines;
};

struct LaidOutPage {
    QSizeF sizeMm;
    bool landscape = false;
    // The template page it comes from (0-based); continuation pages repeat it.
    int templatePage = 0;
    std::vector<PlacedObject> objects;
    // Every text of the page in drawing order, one line each (for tests and search).
    QStringList text() const;
};

// The font of a text object in layout units.
QFont layoutFont(const ReportObject& object);

// Lays every page out; a page whose stretching text does not fit is followed
// by continuation pages.  The report must outlive the result.
std::vector<LaidOutPage> layoutReport(const Report& report);

} // namespace platform::report
