// Room generation: the room's walls, floor and ceiling, its textures, the
// plan camera and the lights follow the dimensions of the room panel.
#pragma once

#include "core/planner.h"

namespace room {

inline constexpr float kMinWidth = 180, kMaxWidth = 900, kMinHeight = 210, kMaxHeight = 350;

// GENERIERERAUM: reads editRAUMBREITE, editRAUMTIEFE and editRAUMHOEHE,
// keeps them within 180-900 (width, depth) and 210-350 (height), writes the
// stored values back, warns once when articles now lie outside, resizes the
// room and recentres the plan camera, the spot light and the shadow camera,
// then runs the collision warning.  A text that is no number is reported
// and nothing changes (all three are checked before any is used).
// Returns false in that case.
bool GENERIERERAUM(core::Planner& p);

// The room panel's button: generates the room and hides the panel (which
// stays open when a field is no number).  A room of another size marks the
// plan as changed.
void buttonGENERIERERAUMClick(core::Planner& p);

} // namespace room
