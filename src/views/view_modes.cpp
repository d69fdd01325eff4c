// The 3D view switches and the camera reset.
#include "views/view_modes.h"

#include "catalog/selector_queries.h"
#include "core/planner.h"
#include "selection/selection.h"
#include "materials/fronts_and_handles.h"
#include "materials/selector_click.h"
#include "room/window_mirror.h"
#include "views/control_state.h"
#include "views/lights.h"
#include "views/photo_mode.h"

namespace views {

namespace {

// Exactly the named button goes down: qstrcmp compares contents, and a name that matches none of
// the four leaves all of them up.
void modeButtons(core::Planner& p, const char* down) {
    for (const char* b : {"buttonPLANEN", "button3D", "buttonVOLLBILD", "buttonARTIKELLISTE"})
        setDown(p, b, qstrcmp(b, down) == 0);
}

// These buttons exist only for full screen: buttonVOLLBILDClick shows them and buttonBACKClick
// hides them again.
const char* const kFullScreenButtons[] = {"buttonBACK", "buttonFULLSCREENDRUCK", "buttonFULLSCREENSAVE"};

} // namespace

// The category is chosen by substring, and FRONT is tested first, so a category that also contains
// KNOPF still gets front thumbnails.
void fillMaterialSelector(core::Planner& p, const QString& kat) {
    if (!p.catalog)
        return;
    if (kat.contains(QLatin1String("FRONT")))
        catalog::HOLEFRONTTHUMBS(p, kat);
    else if (kat.contains(QLatin1String("KNOPF")) || kat.contains(QLatin1String("STANGE")) ||
             kat.contains(QLatin1String("BUEGEL")))
        catalog::HOLEGRIFFTHUMBS(p, kat);
    else
        catalog::HOLEARTIKELTHUMBS(p, kat);
}

// Timer1 is armed first. With optionDYNSCHATT checked, the volume is also set to darkening here
// directly.
void button3DClick(core::Planner& p) {
    p.startTimer1();
    show(p, "panelRAUM", false);
    show(p, "tvPLANEN", false);
    show(p, "tv3D", true);
    if (p.ui["optionDYNSCHATT"].checked)
        p.GLShadowVolume1->mode = platform::scene::ShadowVolume::Mode::Darkening;
    p.ui.repaint(QStringLiteral("Caster"));
    // Entering the 3D view always shows the wall units: the box is unchecked and its handler run
    // with that state.
    p.ui["optionHIDEHAENGER"].checked = false;
    p.ui["optionHIDEHAENGER"].touch();
    optionHIDEHAENGERClick(p);
    show(p, "panelTOOLS3D", true);
    show(p, "panelTOOLS", false);
    selection::DEMARKIEREN(p);
    show(p, "buttonBACK", false);
    modeButtons(p, "button3D");
    show(p, "viewerAUF", false);
    p.ui.repaint(QStringLiteral("MainFm"));
    show(p, "panelABSTANDOBEN", false);
    show(p, "panelABSTANDLINKS", false);
    p.ui["statuslabel"].text.clear();
    p.ui["statuslabel"].touch();
    // The 3D view fills the selector from the material category instead of the plan view's article
    // category.
    fillMaterialSelector(p, p.curMATERIALKAT);
    for (const char* panel : {"panelKAT", "panelSELEKTOR", "statusPANEL", "panelMODUS"})
        show(p, panel, true);
    p.BODEN->material().setLibraryReference(&p.matlibGLOBAL, QStringLiteral("BODEN"));
    // Handles are put on every article before the photo passes run.
    materials::GRIFFWECHSEL(p, p.curGRIFF);
    PHOTOMODUS(p);
    show(p, "viewer3D", true);
    p.ui.repaint(QStringLiteral("viewer3D"));
    p.ui.repaint(QStringLiteral("viewer3D"));
    room::FENSTERMIRROR(p);
}

void buttonVOLLBILDClick(core::Planner& p) {
    show(p, "Planung1", false);
    p.MARKER3D->visible = false;
    // A visible viewerAUF means the plan view is active, so the full 3D switch runs first and full
    // screen then starts from the 3D state.
    if (p.ui["viewerAUF"].visible)
        button3DClick(p);
    modeButtons(p, "buttonVOLLBILD");
    for (const char* c : {"panelTOOLS3D", "viewerAUF", "viewer3D", "panelABSTANDOBEN", "panelABSTANDLINKS", "panelKAT",
                          "panelSELEKTOR", "statusPANEL", "panelMODUS"})
        show(p, c, false);
    // The loop above also hid viewer3D, so it is shown again here as the only viewer left.
    show(p, "viewer3D", true);
    selection::DEMARKIEREN(p);
    p.ui.repaint(QStringLiteral("MainFm"));
    for (const char* b : kFullScreenButtons) {
        show(p, b, true);
        p.ui.repaint(QString::fromLatin1(b));
    }
}

// viewerAUF is not restored, so going back always lands in the 3D view's layout.
void buttonBACKClick(core::Planner& p) {
    modeButtons(p, "button3D");
    show(p, "Planung1", true);
    for (const char* b : kFullScreenButtons)
        show(p, b, false);
    show(p, "tv3D", true);
    // The selection marker returns only with a selection: full screen
    // cleared it, and a bare marker would stand at the room origin.
    p.MARKER3D->visible = static_cast<bool>(p.selARTIKEL);
    for (const char* panel : {"panelTOOLS3D", "panelKAT", "panelSELEKTOR", "statusPANEL", "panelMODUS"})
        show(p, panel, true);
    p.ui.repaint(QStringLiteral("MainFm"));
}

// The pivot goes to the room centre at height 170. camSLOT counts from 1, so slot 2 writes
// camSLOTS[1]; a slot out of range still resets the camera but stores nothing.
void CustomItem6Click(core::Planner& p) {
    p.Blickfang->setPosition({p.raumBREITE / 2.0f, 170.0f, p.raumTIEFE / 2.0f});
    p.Blickfang->setTurnAngle(0.0f);
    p.cam3D->setPitchAngle(0.0f);
    if (p.camSLOT < 1 || p.camSLOT > static_cast<int>(p.camSLOTS.size()))
        return;
    const glm::vec3 at = p.Blickfang->position();
    // Turn and pitch are read back from the objects instead of storing the zeros that were just
    // set.
    p.camSLOTS[static_cast<size_t>(p.camSLOT - 1)] = {at.x, at.y, at.z, p.Blickfang->turnAngle(),
                                                       p.cam3D->pitchAngle()};
}

// A new front runs the photo look before the handle exchange.
void selectorClick3D(core::Planner& p) {
    const materials::SelectorClickResult r = materials::selectorClick(p);
    if (r.photoMode)
        PHOTOMODUS(p);
    if (r.handleExchange)
        materials::GRIFFWECHSEL(p, p.curGRIFF);
}

void viewer3DBeforeRender(core::Planner& p) { moveSelfIlluminated(p); }

} // namespace views
