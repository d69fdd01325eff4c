// The set-up shared by the plan-view tests and benchmarks: the demo catalog
// of the article tests, copied and given the plan's POS table and a few more
// articles and meshes (a wall unit at 140, a decoration, a sloping-ceiling
// wall element, a cabinet with a textured worktop, a ceiling facing down as
// in the real catalog), and a planner opened on it with a 450 x 450 x 250
// room.
#pragma once

#include "core/planner.h"
#include "platform/scene/camera_projection.h"

#include <QString>

namespace editingtest {

// The plan view's size in pixels.
inline constexpr platform::scene::ViewSize kView{800, 500};

// Extra articles: H60 wall unit (60 x 35 x 72, 140 above the floor, KAT
// "H6073"), DEKOVASE (KAT "DEKOA"), WELEDACH60 (100 high), UA60 (base unit
// with a worktop part A_TEX that has texture coordinates).
QString editingCatalogPath();

// Opens the catalog with its queries and POS (emptied), loads the floor and
// ceiling, sets up the room panel and generates the default room, and puts
// the options and controls into their start state.
void openPlanView(core::Planner& p);

} // namespace editingtest
