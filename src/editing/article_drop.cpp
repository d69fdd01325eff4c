// The drop of a selector drag.
#include "editing/article_drop.h"

#include "articles/article_assembly.h"
#include "catalog/catalog_access.h"
#include "catalog/selector_queries.h"
#include "editing/property_panel.h"
#include "selection/selection.h"
#include "plans/plan_records.h"

namespace editing {

namespace {

// An article without its POS row would show in the plan but never be
// saved: when the row cannot be written (the catalog refuses writes) the
// article goes again and the drag ends before the failure is passed on.
void appendRowOrUndo(core::Planner& p, platform::scene::SceneObject* article) {
    try {
        plans::generatePOS(p);
    } catch (...) {
        auto& pos = p.db().tablePOS;
        if (pos.state() != platform::db::Table::State::Browse)
            pos.cancel();
        p.flagSELEKTORZIEHEN = false;
        selection::DEMARKIEREN(p);
        article->destroy();
        auto& selector = p.ui["selector"];
        selector.visible = true;
        selector.touch();
        throw;
    }
}

} // namespace

void dropFromSelector(core::Planner& p, RoomPoint pt) {
    const auto& row = p.db().queryALIST;
    if (!catalog::currentRowIsArticle(p)) {
        // Nothing under the selector any more, or a colour, front or handle
        // row (those are applied by a click): the drag ends without an article.
        p.flagSELEKTORZIEHEN = false;
        return;
    }
    p.flagGEAENDERT = true;
    p.mausLETZT = roundedCm(pt);
    p.mausWELT = truncatedToEpsilon(p, pt);
    const float x = static_cast<float>(p.mausLETZT.x()), d = static_cast<float>(p.mausLETZT.y());

    const QString number = row.asText("ARTNR");
    platform::scene::SceneObject* article = nullptr;
    if (row.asText("KAT") == QLatin1String("DEKOA")) {
        article = articles::LADEARTIKEL(p, number, false, x, d, p.hoeheOBERKANTE, 0);
        appendRowOrUndo(p, article);
    } else {
        article = articles::LADEARTIKEL(p, number, true, x, d, 0, 0);
        if (article->name.contains("ARTIKEL_WELE")) {
            const float height = catalog::INFO(p, article, "HOEHE").toFloat();
            const float wanted = article->name.contains("ARTIKEL_WELEDACH") ? p.raumHOEHE - 110 : p.raumHOEHE;
            if (height > 0)
                article->setScale({article->scale().x, article->scale().y, wanted / height});
        }
        appendRowOrUndo(p, article);
    }

    float angle = 0;
    if (d < 0)
        angle = 0;
    if (d > 0)
        angle = -90;
    if (d > p.raumTIEFE)
        angle = 180;
    article->setRollAngle(angle);
    centreOnOrigin(article);

    auto& selector = p.ui["selector"];
    selector.visible = true;
    selector.touch();
    p.flagSELEKTORZIEHEN = false;
    updatePOS(p);
}

} // namespace editing
