// Copying the article under the pointer at a Shift+left press in the plan
// view: the copy stands on the source's spot with its scale, worktop
// texture coordinates and POS sizes and accessory flags, and is selected.
#pragma once

#include "core/planner.h"

namespace editing {

// Copies the selected article (the source); the copy becomes selARTIKEL.
// The article counter advances by two.  The selector's query text is the
// same afterwards.
void copyAtPress(core::Planner& p);

} // namespace editing
