// Line breaking and page continuation of report texts.
#include "platform/report/report_layout.h"

#include <QTextLayout>

#include <algorithm>

namespace platform::report {

namespace {

struct MeasuredLine {
    double x = 0;      // from the box's left edge
    double ascent = 0; // baseline below the line's top
    double height = 0;
    QString text;
};

// Breaks the object's lines into visual lines of its box's width.
std::vector<MeasuredLine> measure(const ReportObject& o, double width) {
    const QFont font = layoutFont(o);
    QTextOption option;
    option.setWrapMode(o.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    std::vector<MeasuredLine> out;
    for (const QString& paragraph : o.lines) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            MeasuredLine m;
            m.text = paragraph.mid(line.textStart(), line.textLength());
            // Trailing blanks of a wrapped line are not drawn.
            while (m.text.endsWith(QLatin1Char(' ')))
                m.text.chop(1);
            m.ascent = line.ascent();
            m.height = line.height();
            const double natural = line.naturalTextWidth();
            if (o.alignment & Qt::AlignHCenter)
                m.x = std::max(0.0, (width - natural) / 2);
            else if (o.alignment & Qt::AlignRight)
                m.x = std::max(0.0, width - natural);
            out.push_back(std::move(m));
        }
        layout.endLayout();
    }
    return out;
}

QRectF toUnits(const QRectF& r) {
    return {r.x() * kUnitsPerReportPixel, r.y() * kUnitsPerReportPixel, r.width() * kUnitsPerReportPixel,
            r.height() * kUnitsPerReportPixel};
}

// Places lines [from, end) from the box's top; returns the first line that
// did not fit (a text that is not stretching keeps only what fits).  A line
// fits when its baseline lies in the box, so a one-line box as high as its
// font's size still shows its line; the first line is always placed.
size_t place(PlacedObject& placed, const std::vector<MeasuredLine>& lines, size_t from) {
    double y = placed.rect.top();
    size_t i = from;
    for (; i < lines.size(); ++i) {
        const MeasuredLine& m = lines[i];
        const bool fits = y + m.ascent <= placed.rect.bottom() + 0.5;
        if (!fits && i != from)
            break;
        placed.lines.push_back({QPointF(placed.rect.left() + m.x, y + m.ascent), m.text});
        y += m.height;
    }
    return i;
}

} // namespace

QFont layoutFont(const ReportObject& object) {
    QFont font(object.fontFamily);
    font.setPixelSize(std::max(1, qRound(object.pointSize * kLayoutDpi / 72.0)));
    font.setBold(object.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QStringList LaidOutPage::text() const {
    QStringList out;
    for (const PlacedObject& o : objects)
        for (const TextLine& l : o.lines)
            out << l.text;
    return out;
}

std::vector<LaidOutPage> layoutReport(const Report& report) {
    std::vector<LaidOutPage> out;
    for (size_t pi = 0; pi < report.pages.size(); ++pi) {
        const Page& page = report.pages[pi];
        LaidOutPage first;
        first.sizeMm = page.sizeMm;
        first.landscape = page.landscape;
        first.templatePage = static_cast<int>(pi);

        // The first stretching text of the page may continue on further pages;
        // what stands below it moves to the last of them.
        const ReportObject* stretching = nullptr;
        for (const ReportObject& o : page.objects)
            if (o.kind == ObjectKind::Text && o.stretch) {
                stretching = &o;
                break;
            }
        std::vector<const ReportObject*> below;
        std::vector<MeasuredLine> rest;
        size_t next = 0;

        for (const ReportObject& o : page.objects) {
            PlacedObject placed{&o, toUnits(o.rect), {}};
            if (o.kind == ObjectKind::Text) {
                const auto lines = measure(o, placed.rect.width());
                const size_t end = place(placed, lines, 0);
                if (&o == stretching && end < lines.size()) {
                    rest = lines;
                    next = end;
                }
            }
            if (stretching && &o != stretching && o.rect.top() >= stretching->rect.bottom() && !o.repeat)
                below.push_back(&o);
            else
                first.objects.push_back(std::move(placed));
        }
        if (next == 0) {
            // Everything fitted: the objects below stay where they are.
            for (const ReportObject* o : below) {
                PlacedObject placed{o, toUnits(o->rect), {}};
                if (o->kind == ObjectKind::Text)
                    place(placed, measure(*o, placed.rect.width()), 0);
                first.objects.push_back(std::move(placed));
            }
            out.push_back(std::move(first));
            continue;
        }
        out.push_back(std::move(first));
        while (next < rest.size()) {
            LaidOutPage more;
            more.sizeMm = page.sizeMm;
            more.landscape = page.landscape;
            more.templatePage = static_cast<int>(pi);
            for (const ReportObject& o : page.objects)
                if (o.repeat)
                    more.objects.push_back({&o, toUnits(o.rect), {}});
            PlacedObject placed{stretching, toUnits(stretching->rect), {}};
            next = place(placed, rest, next);
            more.objects.push_back(std::move(placed));
            if (next >= rest.size())
                for (const ReportObject* o : below) {
                    PlacedObject b{o, toUnits(o->rect), {}};
                    if (o->kind == ObjectKind::Text)
                        place(b, measure(*o, b.rect.width()), 0);
                    more.objects.push_back(std::move(b));
                }
            out.push_back(std::move(more));
        }
    }
    return out;
}

} // namespace platform::report
