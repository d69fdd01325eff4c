// The accessory passes of the photo look.  Each hiding pass walks the
// articles under FreeForm1 in child order, finds the article's position
// record by IDENT and skips articles without one.
//
// The cornice and pelmet builders and the overhang passes are the places
// where the accessory generation joins the photo look; until it is built
// they leave the scene as it is.
#pragma once

namespace core {
class Planner;
}

namespace accessories {

// Cornices and light pelmets: removed and rebuilt when the plan changed.
void DELKRANZ(core::Planner& p);
void DELLICHTBLENDE(core::Planner& p);
void GENERIEREKRANZ(core::Planner& p);
void GENERIERELICHTBLENDE(core::Planner& p);

// Switched-off pieces: SOCKEL = 0 hides the plinth parts ("S_..." except
// FRONTGLAS parts), APL = 0 the worktop parts ("A_", "Z_HA"), KRANZ = 0 the
// cornice parts ("KRANZ"), LB = 0 the pelmet parts ("LICHTBLENDE").
void SOCKELENTFERNEN(core::Planner& p);
void APLENTFERNEN(core::Planner& p);
void KRANZENTFERNEN(core::Planner& p);
void LICHTBLENDEENTFERNEN(core::Planner& p);

// Overhangs of plinth and worktop (back, left/right).
void SOCKELHINTEN(core::Planner& p);
void SOCKELLINKSRECHTS(core::Planner& p);
void APLLINKSRECHTS(core::Planner& p);
void APLHINTEN(core::Planner& p);

} // namespace accessories
