// Article texts of the printed list and of the CSV export.
#include "output/article_list.h"

#include "catalog/catalog_access.h"
#include "plans/pos_record.h"

#include <charconv>

namespace output {

namespace {

// True at the first mark found anywhere in the name; the match is case-sensitive, so "Dach" does
// not count as "DACH".
bool containsAny(const QString& name, std::initializer_list<const char*> marks) {
    for (const char* m : marks)
        if (name.contains(QLatin1String(m)))
            return true;
    return false;
}

// A catalog print note counts when it compares greater than a single blank.
bool isSet(const QString& note) { return QString::compare(note, QStringLiteral(" ")) > 0; }

float floatOf(const QVariant& v) { return static_cast<float>(v.toDouble()); }

} // namespace

bool isListed(const QString& objectName) {
    return objectName.contains(QLatin1String("ARTIKEL")) &&
           !containsAny(objectName, {"xxF", "DACH", "HEIZUNG", "xxT", "WELE", "DEKO", "yy"});
}

bool isNumbered(const QString& objectName) {
    // Unlike isListed, "DACH" and a "HEIZUNG" without "xx" before it do not exclude here, so
    // "ARTIKELHEIZUNG..." is numbered but not listed.
    return objectName.contains(QLatin1String("ARTIKEL")) &&
           !containsAny(objectName, {"xxF", "xxT", "xxHEIZUNG", "WELE", "yy", "DEKO"});
}

std::vector<platform::scene::SceneObject*> listedArticles(core::Planner& p) {
    std::vector<platform::scene::SceneObject*> out;
    // Without FreeForm1 the list is empty, so the printed list and the CSV text are empty too.
    if (!p.FreeForm1)
        return out;
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        if (isListed(p.FreeForm1->child(i)->name))
            out.push_back(p.FreeForm1->child(i));
    return out;
}

QString sizeText(float value, const QString& curSPRACHE) {
    char buffer[32];
    // std::to_chars on a float writes its shortest round-trip form: 45.5f gives "45.5" and 60.0f
    // gives "60"; 32 characters hold any such text.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    return text.replace(QLatin1Char('.'), curSPRACHE == QLatin1String("D") ? QLatin1Char(',') : QLatin1Char('.'));
}

QString articleText(core::Planner& p, const platform::scene::SceneObject* article) {
    const bool german = p.curSPRACHE == QLatin1String("D");
    // The query is opened on first use and left open for later calls.
    auto& info = p.db().queryARTIKELINFO;
    if (!info.isOpen())
        info.open();
    // An article whose catalog row is gone shows its number from the name
    // rather than another article's texts.
    if (!info.locate(QStringLiteral("ARTNR"), catalog::articleNumberOf(article->name)))
        return catalog::articleNumberOf(article->name);
    const QString note = info.asText(german ? QStringLiteral("PHINWEIS") : QStringLiteral("PHINWEISE"));
    // A set print note replaces the whole catalog text; an empty note, or one comparing no greater
    // than a blank, gives ARTNRNEU, a blank, then T1 or T1E.
    QString text = isSet(note) ? note
                               : info.asText(QStringLiteral("ARTNRNEU")) + QLatin1Char(' ') +
                                     info.asText(german ? QStringLiteral("T1") : QStringLiteral("T1E"));
    // Without a position record there is nothing to compare: no suffixes.
    if (!plans::locatePOS(p, article))
        return text;
    // Read at the record locatePOS just moved to, so that lookup must come first.
    auto& pos = p.db().tablePOS;
    if (pos.asInt(QStringLiteral("FRONTNR")) == 2)
        text += p.text(QStringLiteral(">> Frontfarbe 2 Nr. "), QStringLiteral(">> Front colour 2 No. ")) + p.curFRONT2;
    for (const char* field : {"BREITE", "TIEFE", "HOEHE"}) {
        const QString f = QString::fromLatin1(field);
        const float planned = floatOf(pos.value(f));
        // Sizes compare exactly as floats: a planned width of 45.5 against a catalog 60 adds "
        // (BREITE 45,5cm)" in German; equal sizes add nothing.
        if (planned != floatOf(info.value(f)))
            text += QStringLiteral(" (") + f + QLatin1Char(' ') + sizeText(planned, p.curSPRACHE) + QStringLiteral("cm)");
    }
    return text;
}

QStringList articleListLines(core::Planner& p) {
    QStringList lines;
    int n = 0;
    // n counts listed articles only, so the lines run 1, 2, 3 without gaps.
    for (const auto* article : listedArticles(p))
        lines << QString::number(++n) + QStringLiteral(": ") + articleText(p, article);
    return lines;
}

QString csvText(core::Planner& p) {
    QStringList lines;
    for (const auto* article : listedArticles(p))
        lines << QLatin1Char('"') + articleText(p, article) + QLatin1Char('"');
    // CR LF between lines and none after the last; a plan without listed articles gives an empty
    // text.
    return lines.join(QStringLiteral("\r\n"));
}

void CSV(core::Planner& p) {
    auto& memo = p.ui[QStringLiteral("memoCSV")];
    memo.text = csvText(p);
    // The clipboard receives memo.text as just set, so the clipboard and memoCSV hold the same
    // text.
    memo.touch();
    p.ui.setClipboardText(memo.text);
    p.ui.message(QStringLiteral("Artikelliste ist nun in der Zwischenablage"));
}

} // namespace output
