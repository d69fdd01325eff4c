// Entering the plan view ("Planen"): trees, tool panels, selection cleared,
// mode buttons, viewers, the selector's article category, the floor grid,
// the sketch look and the collision warning; shadows go off and the light
// window closes.
#pragma once

namespace core {
class Planner;
}

namespace views {

void buttonPLANENClick(core::Planner& p);

} // namespace views
