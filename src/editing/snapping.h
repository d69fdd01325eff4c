// Turning at walls and snapping to connection points: the handlers of
// CollisionManager1 and CollisionManager2, the runs of their checks, the
// short click of a snap and hiding the connection markers.
#pragma once

#include "core/planner.h"

namespace editing {

// HIDEUH: hides the connection points (ANSCHLUSSUHL, ANSCHLUSSUHR and, where
// present, ANSCHLUSSUHM, ANSCHLUSSUVL, ANSCHLUSSUVR) of every article.
void HIDEUH(core::Planner& p);

// The short beep of a snap: 5000 Hz for 1 ms.
void klick(core::Planner& p);

// Wall turning for one reported pair: the selected article touching a wall
// is turned to face it and centred on the pointer of the previous move
// (mausWELT), unless it already faces it, its origin lies within 10 cm of a
// side wall, optionWANDROT is off, or it is a wall element or beam.
void CollisionManager1Collision(core::Planner& p, platform::scene::SceneObject* object1,
                                platform::scene::SceneObject* object2);

// Object snap for one reported pair of connection points (or a point and a
// wall).  While the button is down (flagNEUPLATZIEREN) touching points are
// only shown; afterwards the selected article jumps so that its point lies
// on the other point (with klick; the first such contact wins through
// flagGEFANGEN) or on the wall's inside face, and the collision warning and
// updatePOS follow.  Like-named points of articles at the same height are
// hidden and never snap; hidden articles never snap.
void CollisionManager2Collision(core::Planner& p, platform::scene::SceneObject* object1,
                                platform::scene::SceneObject* object2);

// Runs the check of CollisionManager1 (wall turning).
void runWallTurning(core::Planner& p);
// Runs the check of CollisionManager2 (object snap).
void runObjectSnap(core::Planner& p);

} // namespace editing
