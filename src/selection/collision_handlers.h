// Handlers of the collision checks.  The collision warning marks every
// article that overlaps another article, a wall or the ceiling in red.
#pragma once

#include "core/planner.h"

namespace selection {

// Handler of CollisionManager3 for one reported pair.
void CollisionManager3Collision(core::Planner& p, platform::scene::SceneObject* object1,
                                platform::scene::SceneObject* object2);

// Runs the collision warning check over the whole plan.
void runCollisionWarning(core::Planner& p);

} // namespace selection
