// The room panel panelRAUM: three editable drop-down lists for width, depth
// and height, their labels and the "Generiere Raum" button.
#pragma once

#include "core/planner.h"

namespace room {

// Rows a room drop-down list shows when opened (kept in pageSize).
inline constexpr int kRoomListRows = 25;

// Sets up the panel's control states: hidden, captions in the current
// language, the value lists (180 to 900 in steps of 15, 210 to 350 in steps
// of 5) and the texts of the planner's room size.
void setupRoomPanel(core::Planner& p);

} // namespace room
