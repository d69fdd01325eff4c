// The textures every library material and material-carrier cube starts
// with, read from the catalog during the set-up.
#pragma once

#include "core/planner.h"

namespace materials {

// Loads the start textures in their fixed order.  A code without a TEXTURE
// row is not reported: the target takes the picture of the row that was
// current.
void loadStartTextures(core::Planner& p);

} // namespace materials
