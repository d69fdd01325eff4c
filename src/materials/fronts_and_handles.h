// Front colours and handles as the photo look applies them.
#pragma once

#include "materials/handles.h" // GRIFFWECHSEL, the handle exchange

#include <QString>

namespace core {
class Planner;
}

namespace materials {

// Applies front colour 1 to every article / front colour 2 to the articles
// whose POS record has FRONTNR 2: glass inserts take the front type's mesh
// variant, glass picture and scale; front panels ("F_") the mesh variant,
// material and cut-to-size texture of the construction class; the front's
// library material the class's reflection layer.  Missing mesh variants are
// reported by the mesh loader, missing cut textures are not.
void FRONTWECHSEL1(core::Planner& p);
void FRONTWECHSEL2(core::Planner& p);

// HIDEGRIFF: handleless fronts — every free-form child of an article whose
// name contains "GRIFF" is hidden.
void HIDEGRIFF(core::Planner& p);

} // namespace materials
