// Collision box, marker and connection points of an article.  They take the
// orientation of the article container, so that a box's width lies along
// the article's X, its height along Z and its depth along Y, and a
// connection-point cylinder stands upright.
#include "articles/auxiliary_children.h"

#include "articles/article_measures.h"

#include <cmath>

namespace articles {

using namespace platform::scene;

namespace {

// These are tested as substrings, so "ARTIKEL_yyS" also matches every longer article number that
// starts with yyS.
const char* const kFrontPointArticles[] = {"ARTIKEL_WELE",    "ARTIKEL_yyPR",    "ARTIKEL_yyAPL", "ARTIKEL_zzPPS89",
                                           "ARTIKEL_zzPS56S", "ARTIKEL_zzP16",   "ARTIKEL_zzP26", "ARTIKEL_zzPPA89",
                                           "ARTIKEL_yyBALKEN", "ARTIKEL_yyS"};

// Each helper starts hidden and takes FreeForm1's direction and up.
template <class T> T* addHelper(core::Planner& p, FreeForm& article, const char* name) {
    auto* o = article.add<T>();
    o->name = name;
    o->visible = false;
    o->setDirection(p.FreeForm1->direction());
    o->setUp(p.FreeForm1->up());
    return o;
}

// A thin, tall four-sided cylinder (radius 2, height 2000) with the snap object's material and
// collision2's collisions; shown decides whether it is visible.
void addConnectionPoint(core::Planner& p, FreeForm& article, const char* name, const glm::vec3& at, bool shown) {
    auto* c = addHelper<Cylinder>(p, article, name);
    c->topRadius = c->bottomRadius = 2;
    c->height = 2000;
    c->slices = 4;
    c->stacks = 1;
    c->setPosition(at);
    c->material().assign(p.OBJEKTSNAP->material());
    c->copyCollisionsFrom(*p.collision2);
    c->visible = shown;
}

// The point of a connection-point text, or the default when the text is
// empty; a text that cannot be read is reported and the default used.
glm::vec3 pointOf(core::Planner& p, const ArticleRow& row, const char* field, const QString& text,
                  const glm::vec3& fallback) {
    glm::vec3 point = fallback;
    // Blank or whitespace-only text gives the fallback without a message; text that parses gives
    // the parsed point.
    if (text.trimmed().isEmpty() || parseConnectionPoint(text, point))
        return point;
    p.ui.message(p.text(QString("Der Anschlusspunkt %1 von %2 ist nicht lesbar: \"%3\". Erwartet werden zwei "
                                "Zahlen in mm, getrennt durch \";\".")
                            .arg(field, row.ARTNR, text),
                        QString("The connection point %1 of %2 cannot be read: \"%3\". Two numbers in mm "
                                "separated by \";\" are expected.")
                            .arg(field, row.ARTNR, text)));
    return fallback;
}

} // namespace

bool parseConnectionPoint(const QString& text, glm::vec3& point) {
    const QStringList parts = text.split(';');
    // Exactly one ';' is accepted; "1;2;3" and "12" both fail.
    if (parts.size() != 2)
        return false;
    bool okA = false, okB = false;
    // The comma becomes a point, so "600;25,5" reads as 600 and 25.5 and gives (60, -2.55, 0).
    const double a = QString(parts[0]).replace(',', '.').trimmed().toDouble(&okA);
    const double b = QString(parts[1]).replace(',', '.').trimmed().toDouble(&okB);
    // Non-finite numbers are refused too; on any failure the point is left untouched.
    if (!okA || !okB || !std::isfinite(a) || !std::isfinite(b))
        return false;
    point = {static_cast<float>(a / 10), -static_cast<float>(b / 10), 0.0f};
    return true;
}

bool hasFrontConnectionPoints(const QString& articleName) {
    for (const char* prefix : kFrontPointArticles)
        if (articleName.contains(QLatin1String(prefix)))
            return true;
    return false;
}

void addAuxiliaryChildren(core::Planner& p, FreeForm& article, const ArticleRow& row) {
    const float B = row.BREITE, H = row.HOEHE, T = row.TIEFE;
    // Rows of type EGERAET get no COLBOX.
    if (row.TYP != "EGERAET") {
        auto* box = addHelper<Box>(p, article, "COLBOX");
        // Names containing "xx" are measured from the mesh and the scaled catalog height, plus 5.
        // Others use the catalog size minus 0.3: BREITE 60 gives a width of 59.7.
        if (article.name.contains("xx")) {
            box->width = MESHBREITE(&article) + 5;
            box->height = REALHOEHE(p, &article) + 5;
            box->depth = MESHTIEFE(&article) + 5;
        } else {
            box->width = B - 0.3f;
            box->height = H - 0.3f;
            box->depth = T - 0.3f;
        }
        // The box's centre sits at (B/2, -T/2, H/2), so the box covers the article from its corner
        // origin.
        box->setPosition({B / 2, -T / 2, H / 2});
        box->copyCollisionsFrom(*p.collision1);
    }
    auto* uvm = addHelper<Box>(p, article, "UVM");
    uvm->width = uvm->height = uvm->depth = 1;
    // A 1-unit marker at the front middle on the floor: B=60 and T=56 put it at (30, -56, 0).
    uvm->setPosition({B / 2, -T, 0});

    // The defaults are the back-left corner for UHL and UHM and (B, 0, 0) for UHR; all three stay
    // hidden.
    addConnectionPoint(p, article, "ANSCHLUSSUHL", pointOf(p, row, "UHL", row.UHL, {0, 0, 0}), false);
    addConnectionPoint(p, article, "ANSCHLUSSUHR", pointOf(p, row, "UHR", row.UHR, {B, 0, 0}), false);
    if (!row.UHM.isEmpty())
        addConnectionPoint(p, article, "ANSCHLUSSUHM", pointOf(p, row, "UHM", row.UHM, {0, 0, 0}), false);
    // The front points use the catalog size, not a parsed text, and are shown.
    if (hasFrontConnectionPoints(article.name)) {
        addConnectionPoint(p, article, "ANSCHLUSSUVL", {0, -T, 0}, true);
        addConnectionPoint(p, article, "ANSCHLUSSUVR", {B, -T, 0}, true);
    }
}

} // namespace articles
