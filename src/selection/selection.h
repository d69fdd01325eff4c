// The selection of the plan: deselecting everything (DEMARKIEREN).
#pragma once

#include "core/planner.h"

namespace selection {

// Clears the selection and the group selection, gives every article the
// neutral colour, hides the 3D selection box and releases the front buttons.
void DEMARKIEREN(core::Planner& p);

} // namespace selection
