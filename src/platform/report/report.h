// A report: pages of named text and picture objects placed in report pixels
// (96 per inch, from the page's top-left corner).  A template file describes
// the pages and objects; the program fills text lines and pictures by name
// and hands the report to the renderer (report_output.h).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace platform::report {

// Report pixels per inch.
inline constexpr double kReportDpi = 96.0;

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ObjectKind { Text, Picture };

struct ReportObject {
    QString name;
    ObjectKind kind = ObjectKind::Text;
    QRectF rect; // report pixels
    // Text objects.
    QString fontFamily = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool wordWrap = false;
    // A stretching text grows beyond its box and continues on following
    // pages instead of being cut.
    bool stretch = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    QStringList lines;
    // The English lines a language switch puts in (empty: keep the lines).
    QStringList englishLines;
    // Picture objects: scaled into the frame, keeping proportions and
    // centred when keepAspect is set, otherwise filling it.
    QImage picture;
    bool keepAspect = false;
    // Drawn again on the pages a stretching text continues on (logos).
    bool repeat = false;
};

struct Page {
    QSizeF sizeMm{210, 297};
    bool landscape = false;
    QMarginsF margins; // report pixels
    std::vector<ReportObject> objects;
    // Height in report pixels (portrait or landscape as set).
    QSizeF sizePixels() const;
};

class Report {
public:
    QString name;
    std::vector<Page> pages;

    // The first object whose name equals name without regard to case,
    // searching the pages in order; nullptr when there is none.
    ReportObject* find(const QString& name);
    const ReportObject* find(const QString& name) const;
    // The same, throwing ReportError when there is none (a template that
    // lacks an object the program fills is a broken installation).
    ReportObject& object(const QString& name);
    // Every object's englishLines become its lines.
    void applyEnglish();
};

// Reads a template (JSON: {"name", "pages": [{"size": [w, h] mm,
// "landscape", "margins": [l, t, r, b], "objects": [{"name", "kind": "text" |
// "picture", "rect": [x, y, w, h], "font", "size", "bold", "wrap", "stretch",
// "align": "left" | "center" | "right", "color", "background", "lines",
// "english", "keepAspect", "repeat"}]}]}); a picture without a bitmap
// shows its background colour, if any.  Throws
// ReportError on anything malformed.
Report parseTemplate(const QByteArray& json);
Report loadTemplate(const QString& file);

} // namespace platform::report
