// A short progress note written over the 3D view ("Berechne Front..."),
// overwritten by its next rendering.
#pragma once

#include "core/planner.h"

namespace materials {

// Yellow Arial 16 on black, at half the width of viewer3D minus 70 and half
// its height.
void notice3D(core::Planner& p, const QString& text);

} // namespace materials
