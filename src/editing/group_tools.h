// The tool buttons' group cases: turning the articles of a group about the
// pivot FreeFormGROUP, nudging them with it, deleting them.
#pragma once

#include "core/planner.h"

#include <vector>

namespace editing {

// The articles of the group selection (entries whose name contains
// "ARTIKEL" and that still exist).
std::vector<platform::scene::SceneObject*> groupArticles(core::Planner& p);

// Turns the group by -step about the pivot and stores every article's X, Y
// and WINKEL.
void turnGroup(core::Planner& p, float step);
// Moves the pivot and the articles by (dx, dd) in room coordinates (x and
// depth) and stores the changed coordinate.
void nudgeGroup(core::Planner& p, float dx, float dd);
// Deletes the group's articles and their POS records; they leave the
// group selection, which stays.
void deleteGroup(core::Planner& p);

} // namespace editing
