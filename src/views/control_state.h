// Showing and pressing controls from the view switches.
#pragma once

#include "core/planner.h"

namespace views {

inline void show(core::Planner& p, const char* name, bool visible) {
    p.ui[name].visible = visible;
    p.ui[name].touch();
}

inline void setDown(core::Planner& p, const char* name, bool down) {
    p.ui[name].down = down;
    p.ui[name].touch();
}

} // namespace views
