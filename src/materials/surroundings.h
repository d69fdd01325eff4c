// "Passendes Umfeld zur Front" (F5): the whole kitchen dressed to the
// surroundings the catalog's FRONT row recommends for front colour 1.
#pragma once

#include "core/planner.h"

namespace materials {

// Sets worktop, carcase, plinth, accent, desk panel, shelves, back panels,
// the country and nordic colours, floor, walls, wall elements and the
// handle from the FRONT row of curFRONT (a front missing from FRONT applies
// the row that was current).  Front 2, decor colour, ORLA, KAMBROSCREEN,
// tiles, ceiling and cornice stay.  The selector's query text is the same
// afterwards; the plan is not marked changed.
//
// The wall elements take the picture of the wall code (W + 3 digits) and
// keep the code in their own form, "WELE" + those digits, so that opening
// the plan again finds the same picture.
void PassendeUmfeldfarbenzurFront1Click(core::Planner& p);

} // namespace materials
