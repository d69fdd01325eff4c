// Plinths and worktops of base units: parts of the article's catalog model
// that the user switches off and on per article and stretches beyond the
// cabinet (overhangs left, right and at the back).  Both choices live in the
// article's POS record and are applied at once and after every photo-look
// rebuild.
//
// Part coordinates: x runs along the width from 0 to the catalog width B,
// y along the depth from 0 at the back to the front at negative y.  The
// plinth is modelled T - 11 deep, the worktop T deep (T the catalog depth).
#pragma once

#include "core/planner.h"

namespace accessories {

// Part kinds by name.
bool isPlinthPart(const QString& name);  // "S_..." or containing "ZV1016"
bool isWorktopPart(const QString& name); // containing "A_" or "Z_HA"

// The part stretched by the overhangs: the first child beginning "S_" (a
// ZV1016 piece is never stretched), the first worktop child; nullptr when
// the article has none.
platform::scene::SceneObject* stretchedPlinth(const platform::scene::SceneObject* article);
platform::scene::SceneObject* stretchedWorktop(const platform::scene::SceneObject* article);

// The stretch rules: x scale (B + L + R) / B at x = -L; y scale
// (depth + H) / depth at y = H.  Nothing happens for a width or depth of 0
// or less (a catalog row the rules cannot divide by).  A worktop part's
// texture coordinates on that axis follow the change of scale, so that
// its texture keeps its density.
void stretchSideways(platform::scene::SceneObject* part, float B, float L, float R);
void stretchBack(platform::scene::SceneObject* part, float depth, float H);

// The per-article switches.  on: the accessory is being switched on.  The
// selected article's POS record gets SOCKEL, APL, KRANZ or LB (1 or 0) and
// its parts of that kind are shown or hidden.  Cornice and pelmet pieces are
// the children whose name contains "KRANZ" or "LICHTBLENDE".
enum class Accessory { Plinth, Worktop, Cornice, Pelmet };
void switchAccessory(core::Planner& p, Accessory which, bool on);

// The check boxes' mouse press: it comes before the box changes, so a
// ticked box is being switched off.
void cbSOCKELMouseDown(core::Planner& p);
void cbAPLMouseDown(core::Planner& p);
void cbKRANZMouseDown(core::Planner& p);
void cbLichtblendeMouseDown(core::Planner& p);

// The overhang fields (values in cm; a value outside the field's range is
// brought into it): the rule is applied to the selected article's stretched
// part at once, also for 0, which restores scale 1 and position 0; the
// fields are written to its POS record even when it has no such part.
// editSOCKELLINKSChange serves editSOCKELLINKS and editSOCKELRECHTS,
// editAPLLINKSChange editAPLLINKS and editAPLRECHTS.
void editSOCKELLINKSChange(core::Planner& p);
void editSOCKELHINTENChange(core::Planner& p);
void editAPLLINKSChange(core::Planner& p);
void editAPLHINTENChange(core::Planner& p);

} // namespace accessories
