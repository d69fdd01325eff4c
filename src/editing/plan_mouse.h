// The plan view's mouse handlers.  A gesture is a press, any number of
// moves and a release, each given as plain event data: the button, the set
// of held keys and buttons, the window pixel (x to the right, y from the
// top) and the size of the plan view in pixels.
//
//  * select and drag: a left or right press on an article; left drags turn
//    it at walls and show touching connection points, right drags do not;
//  * copy: Shift+left on an article drags a copy;
//  * rubber band: a press on the floor or empty space; the left button
//    alone selects the group inside the band at every move;
//  * drop: after a press on a selector cell (flagSELEKTORZIEHEN) the first
//    left-button move over the plan builds the article there;
//  * pan: the middle button moves the camera;
//  * release: wall snap of "xx" articles, deletion when dragged beyond the
//    right or back wall, updatePOS, snapping and the collision warning.
//    Releasing the right button is followed by a left press and release at
//    the pointer, run here directly after the right release's own steps.
#pragma once

#include "editing/plan_geometry.h"
#include "editing/plan_input.h"

namespace editing {

void viewerAUFMouseDown(core::Planner& p, MouseButton button, HeldSet shift, int X, int Y, ViewSize view);
void viewerAUFMouseMove(core::Planner& p, HeldSet shift, int X, int Y, ViewSize view);
void viewerAUFMouseUp(core::Planner& p, MouseButton button, HeldSet shift, int X, int Y, ViewSize view);

} // namespace editing
