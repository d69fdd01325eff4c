// What choosing, checking and clicking nodes of the category trees does.
// The shell calls these for user actions only (not for changes made here).
#pragma once

#include <QString>

namespace core {
class Planner;
}

namespace catalog {

// A node of tree ("tvPLANEN" or "tv3D") was selected by the user; node is
// its index in the tree's nodes (becomes the tree's selectedNode).  By key:
// the cornice nodes do nothing; RAUMMASSE shows panelRAUM and moves the
// selection to the first node; a key containing "FRONT" shows fronts and
// sets curMATERIALKAT and flagFRONT1 (tag 1 = front 2); handle keys show
// handles; other keys show ALIST rows and set curMATERIALKAT ("KAT...") or
// curARTIKELKAT; grouping nodes do nothing.
void tvPLANENItemSelectedChange(core::Planner& p, const QString& tree, int node);

// The user toggled the check box of node (its checked member already holds
// the new state).  The three cornice nodes act as a group with at most one
// checked; curKRANZ becomes "70"/"80"/"90", or "00" when one is unchecked.
void tvPLANENItemChecked(core::Planner& p, const QString& tree, int node);

// Clicks on either tree close the object property panel.
void tvPLANENClick(core::Planner& p);
void tv3DClick(core::Planner& p);

// Unchecks "Objekteigenschaften einblenden" and hides its panel.
void hideObjectProperties(core::Planner& p);

} // namespace catalog
