// Report templates: reading the JSON description and finding objects by name.
#include "platform/report/report.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform::report {

namespace {

constexpr double kMmPerInch = 25.4;

// Every parse error leaves through here as a ReportError carrying the message.
[[noreturn]] void fail(const QString& what) { throw ReportError(what.toStdString()); }

// JSON integers count as numbers too; strings, booleans or a missing value fail, naming what in
// the message.
double number(const QJsonValue& v, const QString& what) {
    if (!v.isDouble())
        fail(QStringLiteral("report template: %1 is not a number").arg(what));
    return v.toDouble();
}

// A missing key reads as an empty array and fails the count check, so the key is required wherever
// this is called.
std::vector<double> numbers(const QJsonObject& o, const char* key, int count, const QString& where) {
    const QJsonArray a = o.value(QLatin1String(key)).toArray();
    if (a.size() != count)
        fail(QStringLiteral("report template: %1.%2 needs %3 numbers").arg(where, QLatin1String(key)).arg(count));
    std::vector<double> out;
    for (const QJsonValue& v : a)
        out.push_back(number(v, where + QLatin1Char('.') + QLatin1String(key)));
    return out;
}

// A single string is split at newlines; an array gives one line per element, non-string elements
// becoming empty lines; anything else, including a missing value, gives no lines.
QStringList strings(const QJsonValue& v) {
    QStringList out;
    if (v.isString())
        return v.toString().split(QLatin1Char('\n'));
    for (const QJsonValue& s : v.toArray())
        out << s.toString();
    return out;
}

// A missing value gives an invalid colour, which the output treats as transparent; a present value
// that names no colour, such as a number, fails.
QColor colour(const QJsonValue& v, const QString& where) {
    if (v.isUndefined())
        return {};
    QColor c = QColor::fromString(v.toString());
    if (!c.isValid())
        fail(QStringLiteral("report template: %1 has no valid colour").arg(where));
    return c;
}

ReportObject readObject(const QJsonObject& o, const QString& where) {
    ReportObject r;
    r.name = o.value(QLatin1String("name")).toString();
    if (r.name.isEmpty())
        fail(QStringLiteral("report template: an object on %1 has no name").arg(where));
    const QString at = where + QLatin1Char('/') + r.name;
    // A missing kind means text; any string other than text or picture fails.
    const QString kind = o.value(QLatin1String("kind")).toString(QStringLiteral("text"));
    if (kind == QLatin1String("text"))
        r.kind = ObjectKind::Text;
    else if (kind == QLatin1String("picture"))
        r.kind = ObjectKind::Picture;
    else
        fail(QStringLiteral("report template: %1 has the unknown kind \"%2\"").arg(at, kind));
    // Every object, picture or text, needs rect as x, y, width and height, with positive width and
    // height.
    const auto rect = numbers(o, "rect", 4, at);
    if (rect[2] <= 0 || rect[3] <= 0)
        fail(QStringLiteral("report template: %1 has an empty frame").arg(at));
    r.rect = QRectF(rect[0], rect[1], rect[2], rect[3]);
    r.fontFamily = o.value(QLatin1String("font")).toString(r.fontFamily);
    if (o.contains(QLatin1String("size")))
        r.pointSize = number(o.value(QLatin1String("size")), at + QStringLiteral(".size"));
    // The check covers the default size too; 200 passes, while 0 or 200.5 fail.
    if (r.pointSize <= 0 || r.pointSize > 200)
        fail(QStringLiteral("report template: %1 has a font size out of range").arg(at));
    r.bold = o.value(QLatin1String("bold")).toBool();
    r.wordWrap = o.value(QLatin1String("wrap")).toBool();
    r.stretch = o.value(QLatin1String("stretch")).toBool();
    // An unrecognised alignment, such as "centre", falls back to left without an error.
    const QString align = o.value(QLatin1String("align")).toString(QStringLiteral("left"));
    r.alignment = align == QLatin1String("center") ? Qt::AlignHCenter
                  : align == QLatin1String("right") ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    // Unlike background, color is read only when present, so a missing key keeps the default
    // black.
    if (o.contains(QLatin1String("color")))
        r.color = colour(o.value(QLatin1String("color")), at);
    r.background = colour(o.value(QLatin1String("background")), at);
    r.lines = strings(o.value(QLatin1String("lines")));
    r.englishLines = strings(o.value(QLatin1String("english")));
    r.keepAspect = o.value(QLatin1String("keepAspect")).toBool();
    r.repeat = o.value(QLatin1String("repeat")).toBool();
    return r;
}

} // namespace

// Transposes before scaling: A4 landscape, 297 x 210 mm, gives 297 * 96 / 25.4, about 1122.5, by
// about 793.7 report pixels.
QSizeF Page::sizePixels() const {
    QSizeF mm = landscape ? sizeMm.transposed() : sizeMm;
    return mm * (kReportDpi / kMmPerInch);
}

// Searches in page order, then object order, so a name repeated on a later page is never found.
ReportObject* Report::find(const QString& wanted) {
    for (Page& page : pages)
        for (ReportObject& o : page.objects)
            if (o.name.compare(wanted, Qt::CaseInsensitive) == 0)
                return &o;
    return nullptr;
}

// The non-const search modifies nothing, so the const overload reuses it.
const ReportObject* Report::find(const QString& wanted) const { return const_cast<Report*>(this)->find(wanted); }

ReportObject& Report::object(const QString& wanted) {
    if (ReportObject* o = find(wanted))
        return *o;
    // fail never returns, so no return is needed after it.
    fail(QStringLiteral("report %1 has no object %2").arg(name, wanted));
}

// Objects without English lines keep theirs; calling this twice gives the same result as once.
void Report::applyEnglish() {
    for (Page& page : pages)
        for (ReportObject& o : page.objects)
            if (!o.englishLines.isEmpty())
                o.lines = o.englishLines;
}

Report parseTemplate(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A syntax error gives a null document; the message carries Qt's description and the byte
    // offset.
    if (doc.isNull())
        fail(QStringLiteral("report template: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        fail(QStringLiteral("report template: the document is not an object"));
    const QJsonObject root = doc.object();
    Report report;
    report.name = root.value(QLatin1String("name")).toString();
    const QJsonArray pages = root.value(QLatin1String("pages")).toArray();
    // A missing or non-array pages value also reads as empty and fails here.
    if (pages.isEmpty())
        fail(QStringLiteral("report template: no pages"));
    // Pages count from 1 in messages, so an object named title on the second page is reported as
    // "page 2/title".
    int n = 0;
    for (const QJsonValue& pv : pages) {
        ++n;
        const QJsonObject po = pv.toObject();
        const QString where = QStringLiteral("page %1").arg(n);
        Page page;
        // Without size the page keeps the default A4 paper; with it, both sides must be positive.
        if (po.contains(QLatin1String("size"))) {
            const auto size = numbers(po, "size", 2, where);
            if (size[0] <= 0 || size[1] <= 0)
                fail(QStringLiteral("report template: %1 has no paper size").arg(where));
            page.sizeMm = QSizeF(size[0], size[1]);
        }
        page.landscape = po.value(QLatin1String("landscape")).toBool();
        if (po.contains(QLatin1String("margins"))) {
            const auto m = numbers(po, "margins", 4, where);
            page.margins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
        // A page without objects stays an empty page; a non-object entry reads as an empty object
        // and fails for lacking a name.
        for (const QJsonValue& ov : po.value(QLatin1String("objects")).toArray())
            page.objects.push_back(readObject(ov.toObject(), where));
        report.pages.push_back(std::move(page));
    }
    return report;
}

// A file that cannot be opened reports its name and the device's error; otherwise the whole
// contents are parsed.
Report loadTemplate(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("report template %1: %2").arg(file, f.errorString()));
    return parseTemplate(f.readAll());
}

} // namespace platform::report
