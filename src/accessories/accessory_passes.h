// The accessory passes of the photo look.  Each hiding pass walks the
// articles under FreeForm1 in child order, finds the article's position
// record by IDENT and skips articles without one.
#pragma once

namespace core {
class Planner;
}

namespace accessories {

// Cornices and light pelmets: removed and rebuilt when the plan changed.
// GENERIEREKRANZ gives every article (name containing "ARTIKEL") whose
// catalog KRANZ is not empty a hidden piece "KRANZ" from the mesh
// KRANZ + "_" + curKRANZ, in the material of the style's carrier (90: LH,
// 80: NORDIC, 70: AKZENT; other codes keep the default material), lifted
// by the catalog HOEHE, appended as the article's last child and cast as a
// shadow.  GENERIERELICHTBLENDE does the same with LB and "LICHTBLENDE",
// left at the article's origin.  The DEL passes destroy every such piece.
void DELKRANZ(core::Planner& p);
void DELLICHTBLENDE(core::Planner& p);
void GENERIEREKRANZ(core::Planner& p);
void GENERIERELICHTBLENDE(core::Planner& p);

// Destroys every niche light ("NISCHENLICHT") of every article and nothing
// else; before a plan is cleared.
void LOESCHEUNTERLICHTER(core::Planner& p);

// Switched-off pieces: SOCKEL = 0 hides the plinth parts ("S_..." and
// "ZV1016", except FRONTGLAS parts), APL = 0 the worktop parts ("A_", "Z_HA"), KRANZ = 0 the
// cornice parts ("KRANZ"), LB = 0 the pelmet parts ("LICHTBLENDE").
void SOCKELENTFERNEN(core::Planner& p);
void APLENTFERNEN(core::Planner& p);
void KRANZENTFERNEN(core::Planner& p);
void LICHTBLENDEENTFERNEN(core::Planner& p);

// Overhangs of plinth and worktop (back, left/right) other than 0, from the
// POS records, by the rules of plinth_worktop.h.
void SOCKELHINTEN(core::Planner& p);
void SOCKELLINKSRECHTS(core::Planner& p);
void APLLINKSRECHTS(core::Planner& p);
void APLHINTEN(core::Planner& p);

} // namespace accessories
