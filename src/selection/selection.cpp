// Deselecting: every article back to neutral, no selected article, no group.
#include "selection/selection.h"

#include "selection/highlight.h"

namespace selection {

namespace {

// With articlesOnly set, only children of FreeForm1 whose name contains ARTIKEL get the neutral
// colour; with it cleared, every child of FreeForm1 does, as the group branch of DEMARKIEREN
// needs.
void neutraliseArticles(core::Planner& p, bool articlesOnly) {
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        auto* child = p.FreeForm1->child(i);
        if (!articlesOnly || child->name.contains("ARTIKEL"))
            setHighlight(child, kNeutralColour);
    }
}

// Runs the given change on the named control's state and then calls touch() on that state, so each
// caller only supplies the change itself.
void releaseControl(core::Planner& p, const QString& name, void (*change)(core::ControlState&)) {
    auto& c = p.ui[name];
    change(c);
    c.touch();
}

} // namespace

void DEMARKIEREN(core::Planner& p) {
    releaseControl(p, "panelOBJEKTAKTIV", [](core::ControlState& c) { c.visible = false; });
    neutraliseArticles(p, true);
    releaseControl(p, "statuslabel", [](core::ControlState& c) { c.text.clear(); });

    // The selection box is hidden and is moved back under Raum whenever its parent is any other
    // object.
    p.MARKER3D->visible = false;
    if (p.MARKER3D->parent() != p.Raum)
        p.MARKER3D->moveTo(p.Raum);

    if (p.selARTIKEL) {
        setHighlight(p.selARTIKEL, kNeutralColour);
        p.selARTIKEL = nullptr;
    }
    // Resets the group's roll angle and neutralises every child of FreeForm1, not only articles,
    // before the group is dropped.
    if (p.selGRUPPE) {
        p.FreeFormGROUP->setRollAngle(0);
        neutraliseArticles(p, false);
        p.selGRUPPE.reset();
    }
    for (const char* button : {"buttonFRONT1", "buttonFRONT2"})
        releaseControl(p, button, [](core::ControlState& c) { c.down = false; });
}

} // namespace selection
