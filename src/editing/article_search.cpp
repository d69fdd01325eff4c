// Article search and insert.
#include "editing/article_search.h"

#include "articles/article_assembly.h"
#include "articles/article_measures.h"
#include "catalog/catalog_access.h"
#include "editing/property_panel.h"
#include "plans/plan_records.h"

#include <cmath>
#include <numbers>

namespace editing {

using platform::scene::SceneObject;

namespace {

struct Placement {
    float x = 0, d = 0, angle = 0;
};

// With "rechts" checked, the new article goes to the selected article's right connection point
// (its x and z). Otherwise it is set back by its own width along the selected article's turn. At
// angle 0 this gives x = X − width and d = d0. At −90 it gives x = X and d = d0 − width.
Placement nextTo(core::Planner& p, const SceneObject* selected, float width) {
    const float angle = selected->rollAngle();
    if (p.ui["planungsrichtungrechts"].checked) {
        const glm::vec3 right = articles::ANSCHLUSSRECHTS(selected);
        return {right.x, right.z, angle};
    }
    const double a = angle * std::numbers::pi / 180.0;
    // Plan depth is the negated scene y.
    const float X = selected->position().x, d0 = -selected->position().y;
    return {X - static_cast<float>(std::cos(a)) * width, d0 + static_cast<float>(std::sin(a)) * width, angle};
}

void clearSearchField(core::Planner& p) {
    auto& edit = p.ui["editMATCHCODE"];
    edit.text.clear();
    edit.touch();
}

} // namespace

void showArticleStatus(core::Planner& p, const SceneObject* article) {
    auto& label = p.ui["statuslabel"];
    label.visible = false;
    label.text = catalog::INFO(p, article, "ARTNRNEU").toString() + " " +
                 catalog::INFO(p, article, p.curSPRACHE == "D" ? "T1" : "T1E").toString();
    label.visible = true;
    label.touch();
    p.ui.repaint("statuslabel");
}

void markIn3D(core::Planner& p, SceneObject* article) {
    // Each measure gets 2 cm added. For example, BREITE 60 gives a width of 62, centred at x 31.
    // TIEFE feeds the marker's height and HOEHE its depth, matching the position offsets below.
    const float width = catalog::INFO(p, article, "BREITE").toFloat() + 2;
    const float height = catalog::INFO(p, article, "TIEFE").toFloat() + 2;
    const float depth = catalog::INFO(p, article, "HOEHE").toFloat() + 2;
    auto* marker = p.MARKER3D;
    marker->moveTo(article);
    marker->width = width;
    marker->height = height;
    marker->depth = depth;
    // The position is relative to the article after moveTo, so the box spans from the article's
    // origin along +x, −y and +z.
    marker->setPosition({width / 2, -height / 2, depth / 2});
    marker->visible = true;
    p.ui.repaint("viewer3D");
}

void articleSearchInsert(core::Planner& p, const std::function<void(core::Planner&)>& photoLook) {
    const QString text = p.ui["editMATCHCODE"].text;
    auto& alist = p.db().queryALIST;
    // A closed query counts as not found, and only an exact ARTNRNEU match is accepted.
    if (!alist.isOpen() || !alist.locate("ARTNRNEU", text)) {
        p.ui.message(p.text(text + " nicht gefunden!", text + " not found!"));
        clearSearchField(p);
        return;
    }
    const QString number = alist.asText("ARTNR");
    const float width = static_cast<float>(alist.asDouble("BREITE"));

    // Placing next to the selection needs one; without it the article goes
    // to the origin, as on an empty plan.
    Placement at;
    // Placing next to the selection needs both articles in FreeForm1 and a selection; otherwise
    // the Placement defaults of 0, 0, 0 apply.
    if (p.FreeForm1->count() > 0 && p.selARTIKEL)
        at = nextTo(p, p.selARTIKEL, width);
    SceneObject* article = articles::LADEARTIKEL(p, number, true, at.x, at.d, 0, at.angle);
    plans::generatePOS(p);

    // The accessory recompute and the 3D marker happen only while the 3D viewer is visible.
    if (p.ui["viewer3D"].visible) {
        p.flagNEUBERECHNEN = true;
        if (photoLook)
            photoLook(p);
        markIn3D(p, article);
    }
    updatePOS(p);
    clearSearchField(p);
}

} // namespace editing
