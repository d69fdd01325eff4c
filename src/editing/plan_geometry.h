// Geometry of the plan view: window pixels to room points through camAUF,
// the rounding the gestures use (truncation is the property panel's
// truncateTo), and centring an article on its origin point.
#pragma once

#include "core/planner.h"
#include "editing/property_panel.h"
#include "platform/scene/camera_projection.h"

#include <QPoint>
#include <QPointF>

namespace editing {

using platform::scene::ViewSize;

// A point of the room: x along the width, d along the depth.
struct RoomPoint {
    float x = 0, d = 0;
};

// The room point under window pixel (X, Y) of the plan view (Y from the
// top, as the window delivers it): the point unprojected at depth 0, its
// world X and Z.
RoomPoint pointerToRoom(const core::Planner& p, ViewSize view, int X, int Y);

// Window y from the bottom, as the camera projection and picking count it.
inline int fromBottom(ViewSize view, int Y) { return view.height - 1 - Y; }

// Nearest whole number, halves to the even neighbour.
int roundHalfEven(float v);

// (x, d) rounded to whole centimetres.
QPoint roundedCm(RoomPoint pt);
// (x, d) truncated to multiples of EPSILON.
QPointF truncatedToEpsilon(const core::Planner& p, RoomPoint pt);

// Lifts the article by half its shape depth and slides it by half its shape
// width, so that its shape is centred on its origin point, whatever its turn.
void centreOnOrigin(platform::scene::SceneObject* article);

} // namespace editing
