// Front colours and handles as the photo look applies them.
#pragma once

#include "materials/handles.h" // GRIFFWECHSEL, the handle exchange

#include <QString>

namespace core {
class Planner;
}

namespace materials {

// Re-applies front colour 1 / front colour 2 to the articles' front parts.
// The front exchange joins here; until then the fronts keep the material
// slots they were loaded with.
void FRONTWECHSEL1(core::Planner& p);
void FRONTWECHSEL2(core::Planner& p);

// HIDEGRIFF: handleless fronts — every free-form child of an article whose
// name contains "GRIFF" is hidden.
void HIDEGRIFF(core::Planner& p);

} // namespace materials
