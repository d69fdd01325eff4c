// Front number and hinge side of the selected article.
#include "views/front_buttons.h"

#include "catalog/catalog_access.h"
#include "core/planner.h"
#include "editing/property_panel.h"
#include "materials/handles.h"
#include "materials/view_notice.h"
#include "views/photo_mode.h"
#include "views/sketch_mode.h"

namespace views {

namespace {

// The photo look applies the fronts; the plan view keeps showing its
// sketch look (the front buttons sit on the property panel of both views).
void photoLook(core::Planner& p) {
    PHOTOMODUS(p);
    if (p.ui["viewerAUF"].visible)
        SKETCHMODUS(p);
}

void moveToFront(core::Planner& p, int FRONTNR) {
    platform::scene::SceneObject* article = p.selARTIKEL;
    if (!article || !p.catalog)
        return;
    auto& pos = p.db().tablePOS;
    const bool found = pos.locate(QStringLiteral("IDENT"), article->name);
    materials::notice3D(p, p.text("Berechne Front...", "calculating front..."));
    if (found) {
        pos.edit();
        pos.setValue(QStringLiteral("FRONTNR"), FRONTNR);
        pos.post();
    }
    // The two buttons form a group: the pressed one names the front.
    for (const int n : {1, 2}) {
        auto& button = p.ui[n == 1 ? "buttonFRONT1" : "buttonFRONT2"];
        button.down = n == FRONTNR;
        button.touch();
    }
    p.flagNEUBERECHNEN = true;
    photoLook(p);
    pos.locate(QStringLiteral("IDENT"), article->name);
}

} // namespace

void buttonFRONT1Click(core::Planner& p) { moveToFront(p, 1); }
void buttonFRONT2Click(core::Planner& p) { moveToFront(p, 2); }

void buttonANSCHLAGClick(core::Planner& p) {
    platform::scene::SceneObject* article = p.selARTIKEL;
    if (!article || !p.catalog)
        return;
    if (catalog::INFO(p, article, QStringLiteral("ANSCHLAG")).toInt() != 1)
        return;
    p.flagGEAENDERT = true;
    if (materials::ANSCHLAGWECHSEL(p))
        photoLook(p);
    editing::updatePOS(p);
}

} // namespace views
