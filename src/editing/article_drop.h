// Dropping a new article from the selector into the plan view: built at the
// pointer, turned by where the pointer entered the room, centred on it.
#pragma once

#include "editing/plan_geometry.h"

namespace editing {

// Builds the article of queryALIST's current row at the pointer point pt
// (decoration of category DEKOA at hoeheOBERKANTE, everything else at its
// catalog height; wall elements scaled to the room height), creates its POS
// record, turns it (0 above the front wall, -90 inside the room, 180 below
// the back wall), centres it on the point, shows the selector again, clears
// flagSELEKTORZIEHEN and refreshes the property panel.  The article is then
// selected.
void dropFromSelector(core::Planner& p, RoomPoint pt);

} // namespace editing
