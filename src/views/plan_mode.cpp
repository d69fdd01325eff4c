// The plan view switch.
#include "views/plan_mode.h"

#include "catalog/selector_queries.h"
#include "core/planner.h"
#include "selection/collision_handlers.h"
#include "selection/selection.h"
#include "views/control_state.h"
#include "views/lights.h"
#include "views/sketch_mode.h"

namespace views {

// The light-window box is unchecked before its handler is called because optionLICHTFENSTERClick
// reads the new state from the checked flag; shadows go off before the window closes.
void buttonPLANENClick(core::Planner& p) {
    show(p, "tvPLANEN", true);
    show(p, "tv3D", false);
    schattenaus(p);
    p.ui["optionLICHTFENSTER"].checked = false;
    p.ui["optionLICHTFENSTER"].touch();
    optionLICHTFENSTERClick(p);
    show(p, "panelTOOLS", true);
    show(p, "panelTOOLS3D", false);
    selection::DEMARKIEREN(p);
    show(p, "buttonBACK", false);
    setDown(p, "button3D", false);
    setDown(p, "buttonVOLLBILD", false);
    setDown(p, "buttonARTIKELLISTE", false);
    setDown(p, "buttonPLANEN", true);
    show(p, "viewer3D", false);
    p.ui.repaint(QStringLiteral("MainFm"));
    // Without a loaded catalog the selector is left as it is; otherwise it gets the article
    // category, not the material category used by the 3D view.
    if (p.catalog)
        catalog::HOLEARTIKELTHUMBS(p, p.curARTIKELKAT);
    for (const char* panel : {"panelKAT", "panelSELEKTOR", "statusPANEL", "panelMODUS"})
        show(p, panel, true);
    // The plan view shows the floor with the RASTER material, and button3DClick puts back BODEN.
    p.BODEN->material().setLibraryReference(&p.matlibGLOBAL, QStringLiteral("RASTER"));
    // The sketch look is applied before viewerAUF is shown and repainted, so its first paint
    // already shows the semi-transparent shapes.
    SKETCHMODUS(p);
    show(p, "viewerAUF", true);
    p.ui.repaint(QStringLiteral("viewerAUF"));
    selection::runCollisionWarning(p);
}

} // namespace views
