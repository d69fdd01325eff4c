// The selector's category queries and the search.
#include "catalog/selector_queries.h"

#include "catalog/tree_handlers.h"
#include "core/planner.h"

namespace catalog {

namespace {

// Closes queryALIST, gives it the new one-line text with only the given
// binding and reopens it on its first row.
void reopenSelectorQuery(core::Planner& p, const QString& sql, const QString& name, const QString& value) {
    // The reference is to the one shared query, so the category queries and the search replace
    // each other's text and cursor on queryALIST.
    auto& q = p.db().queryALIST;
    q.close();
    // Bindings of the previous text are dropped before the new text is set, so a :pattern left by
    // the search never sits beside a category's :key.
    q.clearBindings();
    q.setSql(sql);
    q.bind(name, value);
    q.open();
    // The selector stands on the first row after every reopen.
    q.first();
}

void showSelectorAtTop(core::Ui& ui) {
    auto& selector = ui["selector"];
    selector.visible = true;
    // Position 0 scrolls the grid to the top, and touch() bumps the version so the shell re-reads
    // the selector.
    selector.position = 0;
    selector.touch();
}

void setT2Visible(core::Ui& ui, bool visible) {
    auto& t2 = ui["dbtextT2"];
    t2.visible = visible;
    t2.touch();
}

void fillCategory(core::Planner& p, const QString& sql, const QString& key, bool showT2, const QString& table) {
    showSelectorAtTop(p.ui);
    setT2Visible(p.ui, showT2);
    reopenSelectorQuery(p, sql, QStringLiteral("key"), key);
    // The test runs after the reopen, so it sees the new rows. For example, GRIFF with key KNOPF
    // and no rows gives "keine GRIFF-Einträge für KNOPF vorhanden", and the selector stays shown.
    if (p.db().queryALIST.isEmpty())
        p.ui.message(QStringLiteral("keine ") + table + QStringLiteral("-Einträge für ") + key + QStringLiteral(" vorhanden"));
}

} // namespace

QString matchcodeSql(const QString& textField) {
    // Only the field name is spliced into the text; the user's text reaches the query only through
    // the bound :pattern, which is used for both columns.
    return QStringLiteral("SELECT * FROM ALIST WHERE %1 LIKE :pattern OR ARTNRNEU LIKE :pattern ORDER BY ARTNRNEU")
        .arg(textField);
}

void HOLEARTIKELTHUMBS(core::Planner& p, const QString& key) {
    fillCategory(p, kArtikelThumbsSql, key, true, QStringLiteral("ALIST"));
}

void HOLEFRONTTHUMBS(core::Planner& p, const QString& key) {
    fillCategory(p, kFrontThumbsSql, key, false, QStringLiteral("FRONT"));
}

void HOLEGRIFFTHUMBS(core::Planner& p, const QString& key) {
    fillCategory(p, kGriffThumbsSql, key, true, QStringLiteral("GRIFF"));
}

bool isHandleCategory(const QString& KAT) {
    return KAT == QLatin1String("BUEGELW") || KAT == QLatin1String("BUEGELS") || KAT == QLatin1String("STANGE") ||
           KAT == QLatin1String("KNOPF");
}

bool currentRowIsArticle(core::Planner& p) {
    const auto& row = p.db().queryALIST;
    if (!row.isOpen() || row.isEmpty())
        return false;
    const QString KAT = row.asText("KAT");
    // Example: KAT "KATKRANZ70" or "BUEGELW" gives false, and a KAT with none of these marks gives
    // true.
    return !KAT.startsWith(QLatin1String("KAT")) && !KAT.contains(QLatin1String("FRONT")) && !isHandleCategory(KAT);
}

void editMATCHCODEChange(core::Planner& p) {
    hideObjectProperties(p);
    setT2Visible(p.ui, true);
    const QString text = p.ui["editMATCHCODE"].text;
    // Both sides get "%", so "ofen" matches any T1 or ARTNRNEU with "ofen" inside; an empty text
    // gives "%%".
    reopenSelectorQuery(p, matchcodeSql(p.text(QStringLiteral("T1"), QStringLiteral("T1E"))), QStringLiteral("pattern"),
                        QLatin1Char('%') + text + QLatin1Char('%'));
    auto& selector = p.ui["selector"];
    // Unlike the category queries, no match hides the selector instead of showing a message.
    selector.visible = !p.db().queryALIST.isEmpty();
    selector.position = 0;
    selector.touch();
}

} // namespace catalog
