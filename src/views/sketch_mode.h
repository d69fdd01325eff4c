// The sketch look of the plan view: every article shows its semi-transparent
// coarse shape, its part meshes are hidden.
#pragma once

namespace core {
class Planner;
}

namespace views {

// SKETCHMODUS: for every article under FreeForm1, the alpha of its own
// diffuse colour becomes that of MatGLSphere and its mesh children are
// hidden.
void SKETCHMODUS(core::Planner& p);

} // namespace views
