// Key table and wheel zoom.
#include "editing/plan_keys.h"

#include "editing/article_search.h"
#include "editing/tool_buttons.h"
#include "room/window_mirror.h"

#include <algorithm>

namespace editing {

using platform::scene::SceneObject;

namespace {

// The focus names of the plan and 3D views; most keys act only while activeControl holds one of
// these.
const QString kPlanView = QStringLiteral("viewerAUF"), k3DView = QStringLiteral("viewer3D");

bool onViews(core::Planner& p) {
    const QString focus = activeControl(p);
    return focus == kPlanView || focus == k3DView;
}

// An empty std::function is skipped, so leaving a KeyTargets field unset turns that key into a
// no-op.
void run(const KeyTargets::Action& action, core::Planner& p) {
    if (action)
        action(p);
}

// Toggling a check box runs its click handler as a click would.
void toggle(core::Planner& p, const char* option, const KeyTargets::Action& click) {
    // Flips the check box and touches it so the shell shows the new state, then runs the click
    // handler, which therefore sees the state after the change.
    auto& c = p.ui[option];
    c.checked = !c.checked;
    c.touch();
    run(click, p);
}

// Slots are numbered 1 to 3 and stored at index slot-1. The current eye position, turn and pitch
// go into the slot being left, then the new slot's values are loaded. For example, with camSLOT 1
// and key 3, camSLOTS[0] takes the current view and camSLOTS[2] is applied. Choosing the current
// slot returns at once, so its saved values stay as they are.
void switchViewpoint(core::Planner& p, int slot) {
    if (p.camSLOT == slot)
        return;
    core::CamSlot& old = p.camSLOTS[static_cast<size_t>(p.camSLOT - 1)];
    const glm::vec3 pos = p.Blickfang->position();
    old = {pos.x, pos.y, pos.z, p.Blickfang->turnAngle(), p.cam3D->pitchAngle()};
    p.camSLOT = slot;
    const core::CamSlot& now = p.camSLOTS[static_cast<size_t>(slot - 1)];
    p.Blickfang->setPosition({now.X, now.Y, now.Z});
    p.Blickfang->setTurnAngle(now.turnAngle);
    p.cam3D->setPitchAngle(now.pitchAngle);
    room::FENSTERMIRROR(p);
}

// Only hides things: the single selection and any group entry named with ARTIKEL. showAll makes
// every direct child of FreeForm1 and freeformSELFILUM visible again.
void hideSelection(core::Planner& p) {
    if (p.selARTIKEL)
        p.selARTIKEL->visible = false;
    if (p.selGRUPPE)
        for (SceneObject* o : *p.selGRUPPE)
            if (o && o->name.contains("ARTIKEL"))
                o->visible = false;
}

void showAll(core::Planner& p) {
    for (SceneObject* container : {static_cast<SceneObject*>(p.FreeForm1), static_cast<SceneObject*>(p.freeformSELFILUM)})
        for (int i = 0; i < container->count(); ++i)
            container->child(i)->visible = true;
}

void commandBox(core::Planner& p, const KeyTargets& targets) {
    // Only the exact answer "1" runs befehl_1. A cancelled box (no value) or any other text does
    // nothing.
    const auto answer = p.ui.input(QStringLiteral("Befehl eingeben"), QStringLiteral("Befehl"), QString());
    if (answer && *answer == QLatin1String("1"))
        run(targets.befehl_1, p);
}

} // namespace

void FormKeyDown(core::Planner& p, int key, HeldSet shift, const KeyTargets& targets) {
    // HeldSet compares the whole set, so Ctrl+Alt+Shift+M does not match ctrlAlt, and Shift held
    // together with a mouse button does not set tasteSHIFT.
    const HeldSet ctrlAlt{.alt = true, .ctrl = true};
    if (shift == HeldSet{.shift = true})
        p.tasteSHIFT = true;
    if (shift == HeldSet{.alt = true})
        p.tasteALT = true;
    const QString focus = activeControl(p);

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focus == QLatin1String("editMATCHCODE"))
            articleSearchInsert(p, targets.PHOTOMODUS);
        break;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
        // Qt's digit key codes are consecutive, so Key_1 to Key_3 become slots 1 to 3. Digits
        // typed into a control whose name contains "edit" leave the viewpoint alone.
        if (p.ui[k3DView].visible && !focus.contains("edit"))
            switchViewpoint(p, key - Qt::Key_0);
        break;
    case Qt::Key_M:
        if (shift == ctrlAlt)
            commandBox(p, targets);
        break;
    case Qt::Key_S:
        if (shift == ctrlAlt)
            run(targets.SAVEAUFRISS, p);
        break;
    case Qt::Key_Z:
        if (shift == HeldSet{.shift = true, .ctrl = true})
            run(targets.redo, p);
        break;
    case Qt::Key_C:
        if (shift == ctrlAlt)
            run(targets.CSV, p);
        break;
    case Qt::Key_Delete:
        // In the plan view Delete runs the trash button whether or not an article is selected. In
        // the 3D view it needs a selection.
        if (focus == kPlanView)
            buttonPAPIERKORBClick(p);
        if (p.selARTIKEL && focus == k3DView)
            run(targets.buttonPAPIERKORB3DClick, p);
        break;
    case Qt::Key_R:
        if (onViews(p)) {
            buttonDREHLINKSClick(p);
            // Resets the pivot's roll after the turn button, so the pivot's roll does not add up
            // from one key press to the next.
            p.FreeFormGROUP->setRollAngle(0);
        }
        break;
    case Qt::Key_T:
        if (onViews(p)) {
            buttonDREHRECHTSClick(p);
            p.FreeFormGROUP->setRollAngle(0);
        }
        break;
    case Qt::Key_F9:
        // F9 acts only while the shadow option is enabled, and F12 only while the 3D view is
        // shown.
        if (p.ui["optionDYNSCHATT"].enabled)
            toggle(p, "optionDYNSCHATT", targets.optionDYNSCHATTClick);
        break;
    case Qt::Key_F12:
        if (p.ui[k3DView].visible)
            toggle(p, "optionLICHTFENSTER", targets.optionLICHTFENSTERClick);
        break;
    case Qt::Key_W:
        if (focus == kPlanView)
            toggle(p, "optionWANDROT", {});
        break;
    case Qt::Key_A:
        if (onViews(p))
            hideSelection(p);
        break;
    case Qt::Key_E:
        if (onViews(p))
            showAll(p);
        break;
    case Qt::Key_H:
        if (focus == kPlanView)
            toggle(p, "optionHIDEHAENGER", targets.optionHIDEHAENGERClick);
        break;
    default:
        break;
    }
}

void FormKeyUp(core::Planner& p, int, HeldSet) {
    p.tasteSHIFT = false;
    p.tasteALT = false;
}

// In the plan view each notch changes sceneScale by 0.05. Zooming out below aufSKALA resets the
// scale to 450 over the larger room side minus 0.07, centres the camera over the room, and makes
// that scale the new aufSKALA floor.
bool MouseWheelHandler(core::Planner& p, int delta) {
    const QString focus = activeControl(p);
    if (focus == kPlanView) {
        auto* cam = p.camAUF;
        if (delta > 0) {
            cam->sceneScale += 0.05f;
        } else if (delta < 0) {
            cam->sceneScale -= 0.05f;
            if (cam->sceneScale < p.aufSKALA) {
                cam->sceneScale = 450 / std::max(p.raumBREITE, p.raumTIEFE) - 0.07f;
                cam->setPosition({p.raumBREITE / 2, cam->position().y, p.raumTIEFE / 2});
                p.aufSKALA = cam->sceneScale;
            }
        }
        return true;
    }
    if (focus == k3DView) {
        auto* cam = p.cam3D;
        // Grows only while below 2 and shrinks only while above 0.6, so the 3D zoom stays near
        // that band.
        if (delta > 0 && cam->sceneScale < 2)
            cam->sceneScale += 0.05f;
        else if (delta < 0 && cam->sceneScale > 0.6f)
            cam->sceneScale -= 0.05f;
        return true;
    }
    // With any other focus the zoom is untouched and false is returned.
    return false;
}

} // namespace editing
