// The report layer on small hand-made templates and on the planner's own.
#include "platform/report/report.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_output.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Creates the one QGuiApplication the report tests need, or none if one already exists. argc and
// argv are static because Qt needs them to stay valid for as long as the application lives.
QGuiApplication* app() {
    static int argc = 1;
    static char name[] = "test_platform_report";
    static char* argv[] = {name, nullptr};
    // The initialiser runs on the first call only, so later calls return the same pointer. When
    // another application already existed the pointer stays nullptr, and no caller uses it.
    static QGuiApplication* instance = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    return instance;
}

class ReportTest : public ::testing::Test {
  protected:
    // Runs once before the suite, so a GUI application exists before any test lays out, renders or
    // prints a page.
    static void SetUpTestSuite() { app(); }
};

// The text pdftotext finds in a PDF file, pages separated by form feeds.
QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // Waits up to 20 seconds. A timeout, a tool that cannot start or a non-zero exit returns a
    // marker holding pdftotext's error output, so a failed expectation shows the reason instead of
    // comparing against empty text.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Picture1" on page 0 and "picture1" on page 1 differ only in case. Only "memo" carries English
// lines, so switching to English must leave "frFront" alone.
const char* const kTwoPages = R"({"name": "probe", "pages": [
  {"objects": [
    {"name": "frFront", "rect": [72, 100, 300, 18], "lines": ["Front: Weiß"]},
    {"name": "Picture1", "kind": "picture", "rect": [596, 54, 83, 36]},
    {"name": "memo", "rect": [72, 130, 300, 18], "lines": ["Deutsch"], "english": ["English"]}]},
  {"objects": [
    {"name": "picture1", "kind": "picture", "rect": [10, 10, 20, 20]},
    {"name": "frARTIKEL", "rect": [76, 148, 636, 820], "size": 8, "wrap": true, "stretch": true}]}]})";

TEST_F(ReportTest, ObjectsAreFoundByNameWithoutRegardToCaseFirstMatchInPageOrder) {
    Report r = parseTemplate(kTwoPages);
    // "picture1" must find page 0's "Picture1", the first match in page order. A trailing space or
    // an empty name finds nothing, so lookup ignores case but does not trim.
    struct Case {
        const char* asked;
        const char* found; // nullptr: none
        int page;
    } cases[] = {{"frFRONT", "frFront", 0}, {"PICTURE1", "Picture1", 0}, {"picture1", "Picture1", 0},
                 {"FRARTIKEL", "frARTIKEL", 1}, {"frFront ", nullptr, -1}, {"", nullptr, -1}};
    for (const Case& c : cases) {
        const ReportObject* o = r.find(QString::fromLatin1(c.asked));
        // A miss gives nullptr from find() and a ReportError from object(), the throwing lookup
        // the other tests use.
        if (!c.found) {
            EXPECT_EQ(o, nullptr) << c.asked;
            EXPECT_THROW(r.object(QString::fromLatin1(c.asked)), ReportError) << c.asked;
            continue;
        }
        ASSERT_NE(o, nullptr) << c.asked;
        EXPECT_EQ(o->name, QString::fromLatin1(c.found)) << c.asked;
        // Comparing addresses checks that find() points into that page's own object list, not to a
        // copy or to an object of another page.
        const auto& objects = r.pages[static_cast<size_t>(c.page)].objects;
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [o](const ReportObject& x) { return &x == o; }))
            << c.asked;
    }
    r.applyEnglish();
    EXPECT_EQ(r.object("memo").lines, QStringList{"English"});
    EXPECT_EQ(r.object("frFront").lines, QStringList{"Front: Weiß"}) << "objects without English lines keep theirs";
}

TEST_F(ReportTest, MalformedTemplatesAreRefused) {
    // Each template breaks one rule: not JSON, an array at the top, no pages, a rect of three
    // numbers, a zero width, an unknown kind, no name, an unreadable colour, font size 0, or a
    // page size with one number.
    const char* bad[] = {
        "not json",
        R"([1, 2])",
        R"({"pages": []})",
        R"({"pages": [{"objects": [{"name": "a", "rect": [1, 2, 3]}]}]})",
        R"({"pages": [{"objects": [{"name": "a", "rect": [1, 2, 0, 4]}]}]})",
        R"({"pages": [{"objects": [{"name": "a", "kind": "chart", "rect": [1, 2, 3, 4]}]}]})",
        R"({"pages": [{"objects": [{"rect": [1, 2, 3, 4]}]}]})",
        R"({"pages": [{"objects": [{"name": "a", "rect": [1, 2, 3, 4], "color": "nocolour"}]}]})",
        R"({"pages": [{"objects": [{"name": "a", "rect": [1, 2, 3, 4], "size": 0}]}]})",
        R"({"pages": [{"size": [210], "objects": []}]})",
    };
    for (const char* json : bad)
        EXPECT_THROW(parseTemplate(json), ReportError) << json;
    EXPECT_THROW(loadTemplate("/nonexistent/template.json"), ReportError);
}

// A page with a logo that repeats, a heading, a stretching list box 100
// report pixels high and a footer below the box.
Report listReport(int count) {
    // The list box starts 100 high and stretches. The layout test expects the repeating logo on
    // every page, the heading on the first page only and the footer on the last page only.
    Report r = parseTemplate(R"({"pages": [{"objects": [
      {"name": "logo", "kind": "picture", "rect": [596, 54, 83, 36], "repeat": true},
      {"name": "heading", "rect": [72, 124, 604, 18], "bold": true, "lines": ["Liste"]},
      {"name": "list", "rect": [76, 148, 636, 100], "size": 8, "wrap": true, "stretch": true},
      {"name": "footer", "rect": [76, 976, 604, 52], "size": 7, "lines": ["Fußnote"]}]}]})");
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    r.object("logo").picture = logo;
    // Lines are numbered from 1, so a line lost, repeated or reordered across pages shows in the
    // comparison.
    for (int i = 1; i <= count; ++i)
        r.object("list").lines << QStringLiteral("%1: U60D6 Unterschrank 60 cm").arg(i);
    return r;
}

TEST_F(ReportTest, AStretchingListContinuesOnNewPagesWithoutLosingOrCuttingALine) {
    // 0 and 3 lines fit on the first page; 40 and 200 lines must continue on further pages.
    struct Case {
        int lines;
        bool continued;
    } cases[] = {{0, false}, {3, false}, {40, true}, {200, true}};
    for (const Case& c : cases) {
        const Report r = listReport(c.lines);
        const auto pages = layoutReport(r);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.size() > 1, c.continued) << c.lines;
        QStringList listed;
        for (size_t i = 0; i < pages.size(); ++i) {
            int logos = 0, footers = 0, headings = 0;
            for (const PlacedObject& o : pages[i].objects) {
                logos += o.source->name == "logo";
                footers += o.source->name == "footer";
                headings += o.source->name == "heading";
                if (o.source->name != "list")
                    continue;
                for (const TextLine& line : o.lines) {
                    // Each baseline inside the box; nothing drawn below the page.
                    EXPECT_GT(line.baseline.y(), o.rect.top()) << c.lines;
                    // The half-pixel margin lets a baseline lie on the bottom edge of the box.
                    EXPECT_LE(line.baseline.y(), o.rect.bottom() + 0.5) << c.lines;
                    listed << line.text;
                }
            }
            EXPECT_EQ(logos, 1) << "page " << i << " of " << c.lines;
            EXPECT_EQ(headings, i == 0 ? 1 : 0) << "page " << i << " of " << c.lines;
            EXPECT_EQ(footers, i + 1 == pages.size() ? 1 : 0) << "page " << i << " of " << c.lines;
        }
        // Across all pages the drawn lines must equal the source lines one for one, so no line may
        // be lost, repeated, cut or wrapped.
        EXPECT_EQ(listed, r.find("list")->lines) << c.lines;
    }
}

TEST_F(ReportTest, LongLinesWrapAtWordsInsideTheirBox) {
    Report r = listReport(0);
    // "Hochschrank mit Auszug " has 23 characters, so the trimmed line has 3 + 12 × 23 − 1 = 278.
    // It must take at least two lines, with "2: kurz" on a line of its own after them.
    const QString longLine = QStringLiteral("1: ") + QStringLiteral("Hochschrank mit Auszug ").repeated(12).trimmed();
    r.object("list").lines = {longLine, "2: kurz"};
    const auto pages = layoutReport(r);
    QStringList lines;
    for (const PlacedObject& o : pages.front().objects)
        if (o.source->name == "list")
            for (const TextLine& l : o.lines)
                lines << l.text;
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.last(), "2: kurz");
    lines.removeLast();
    // Rejoining with single spaces gives the original back only if every break fell on a space and
    // no word was split or dropped.
    EXPECT_EQ(lines.join(' '), longLine) << "wrapping loses no word";
}

TEST_F(ReportTest, PicturesFillTheirFrameOrKeepTheirProportionsCentred) {
    // "fill" stretches the 40×10 image over its 200×200 frame. "keep" keeps 4:1, so it is 200 wide
    // and 50 high, centred over y 175 to 225. "banner" has no picture and shows its background.
    Report r = parseTemplate(R"({"pages": [{"objects": [
      {"name": "fill", "kind": "picture", "rect": [100, 100, 200, 200]},
      {"name": "keep", "kind": "picture", "rect": [400, 100, 200, 200], "keepAspect": true},
      {"name": "banner", "kind": "picture", "rect": [100, 400, 200, 20], "background": "#204060"}]}]})");
    QImage wide(40, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    r.object("fill").picture = wide;
    r.object("keep").picture = wide;
    const QImage page = renderPageImage(layoutReport(r).front(), 96);
    // 210 × 297 mm at 96 dpi is 793.7 × 1122.5 pixels, rounded to 794 × 1123. The probes use
    // template coordinates unchanged.
    EXPECT_EQ(page.size(), QSize(794, 1123)) << "A4 at 96 dpi";
    struct Probe {
        int x, y;
        QColor colour;
    } probes[] = {{110, 110, Qt::red},  {290, 290, Qt::red},  {500, 200, Qt::red},
                  {500, 110, Qt::white}, {500, 290, Qt::white}, {200, 410, QColor("#204060")}, {50, 50, Qt::white}};
    for (const Probe& p : probes)
        EXPECT_EQ(page.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(ReportTest, APdfHoldsEveryPageAndItsTextAsText) {
    // 120 list lines are more than one page holds.
    const Report r = listReport(120);
    const auto pages = layoutReport(r);
    ASSERT_GT(pages.size(), 1u);
    QTemporaryDir dir;
    const QString file = dir.filePath("liste.pdf");
    // writePdf returns an empty string on success and an error text otherwise, as the write into a
    // missing folder at the end shows.
    EXPECT_EQ(writePdf(pages, file), QString());
    const QString text = pdfText(file);
    // pdftotext ends every page with a form feed, so the number of form feeds equals the number of
    // pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), static_cast<int>(pages.size())) << text.toStdString();
    // The first and last list lines, the heading and the footer, with its non-ASCII "ß", must come
    // back as text.
    for (const char* expected : {"Liste", "1: U60D6 Unterschrank 60 cm", "120: U60D6 Unterschrank 60 cm", "Fußnote"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(writePdf(pages, dir.filePath("missing/folder/liste.pdf")).isEmpty());
}

TEST_F(ReportTest, ThePlannersTemplatesHoldTheirPagesAndObjects) {
    const Report list = loadTemplate(REPORT_DIR "/frReport1.json");
    ASSERT_EQ(list.pages.size(), 11u);
    for (const Page& page : list.pages) {
        EXPECT_EQ(page.sizeMm, QSizeF(210, 297));
        EXPECT_FALSE(page.landscape);
    }
    struct Placed {
        const char* name;
        int page;
        QRectF rect;
        ObjectKind kind;
    } placed[] = {
        {"Picture1", 0, {596, 54, 83, 36}, ObjectKind::Picture},
        {"frFront", 0, {72, 404, 644, 18}, ObjectKind::Text},
        {"frGRIFF", 0, {72, 428, 644, 18}, ObjectKind::Text},
        {"frNORDIC", 0, {72, 644, 644, 18}, ObjectKind::Text},
        {"MemoDATUM", 0, {408, 800, 272, 18}, ObjectKind::Text},
        {"frARTIKEL", 1, {76, 148, 636, 820}, ObjectKind::Text},
        {"frPictureAUF", 2, {76, 208, 637, 545}, ObjectKind::Picture},
        {"frPicture3D", 3, {76, 208, 637, 545}, ObjectKind::Picture},
        {"memoSIEWOLLENMEHR", 4, {}, ObjectKind::Text},
        {"Picture30", 10, {}, ObjectKind::Picture},
        {"Memo4", 10, {}, ObjectKind::Text},
    };
    for (const Placed& p : placed) {
        const ReportObject* o = list.find(p.name);
        ASSERT_NE(o, nullptr) << p.name;
        const auto& objects = list.pages[static_cast<size_t>(p.page)].objects;
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [o](const ReportObject& x) { return &x == o; })) << p.name;
        // A null rect means only the page and the kind are checked for that object.
        if (!p.rect.isNull()) {
            EXPECT_EQ(o->rect, p.rect) << p.name;
        }
        EXPECT_EQ(o->kind, p.kind) << p.name;
    }
    EXPECT_TRUE(list.find("frARTIKEL")->stretch);
    // memo01 to memo22: arg pads the number to two digits with zeros.
    for (int i = 1; i <= 22; ++i)
        EXPECT_NE(list.find(QStringLiteral("memo%1").arg(i, 2, 10, QLatin1Char('0'))), nullptr) << i;

    const Report sheet = loadTemplate(REPORT_DIR "/frReport2.json");
    ASSERT_EQ(sheet.pages.size(), 1u);
    EXPECT_TRUE(sheet.pages[0].landscape);
    EXPECT_EQ(sheet.find("frPictureFULLSCREEN")->rect, QRectF(88, 108, 880, 568));
    EXPECT_TRUE(sheet.find("frPictureFULLSCREEN")->keepAspect);
}

} // namespace
