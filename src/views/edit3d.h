// Editing in the 3D view: picking an article by a click on any of its
// parts (the green box MARKER3D marks it), walking and looking around with
// the mouse, and the tool panel panelTOOLS3D that lifts, lowers, shifts
// (relative to the viewing direction), copies and deletes the selection.
// Mouse events come as plain data, as in the plan view: the button, the
// held keys and buttons, the window pixel (y from the top) and the view size.
#pragma once

#include "editing/plan_geometry.h"
#include "editing/plan_input.h"

namespace views {

using editing::HeldSet;
using editing::MouseButton;
using platform::scene::ViewSize;

// The viewpoint's height (position Y of Blickfang) stays within these while
// it is slid with the mouse.
inline constexpr float kLowestViewpoint = 15.0f, kHighestViewpoint = 500.0f;

// Press: focus, shadows off until the release; outside full screen the
// selection is cleared and the article under the pointer (the parent of a
// picked part) becomes the selection with the marker around it.  With Ctrl
// a picked mesh or box first shows its name and height and offers a JPEG
// picture of the user's for its surface.
void viewer3DMouseDown(core::Planner& p, MouseButton button, HeldSet shift, int X, int Y, ViewSize view);
// Move: right button looks around; left alone walks (turn and forward);
// Shift+left or the middle button alone lift and slide the viewpoint.
void viewer3DMouseMove(core::Planner& p, HeldSet shift, int X, int Y);
// Release: move cursor back, window mirrors, shadows one second later.
void viewer3DMouseUp(core::Planner& p, MouseButton button, HeldSet shift, int X, int Y);

// Which way button3Dlinks moves the article for a turn angle of Blickfang:
// along room X or along position Y, by sign × step (button3Drechts moves
// the other way).  Nothing at exactly 180 degrees.
struct SideStep {
    enum Axis { None, X, Y } axis = None;
    float sign = 0;
};
SideStep sideStepFor(float blickfangTurn);

// Tool panel.  With tasteSHIFT held the article is copied first and the
// copy moves (so Shift+click stacks copies).
void button3DupClick(core::Planner& p);
void button3DdownClick(core::Planner& p);
void button3DlinksClick(core::Planner& p);
void button3DrechtsClick(core::Planner& p);
void buttonPAPIERKORB3DClick(core::Planner& p);

} // namespace views
