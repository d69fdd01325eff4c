// The wall-distance bars over the plan view: panelABSTANDOBEN along the top
// (left wall, the article's extent, right wall) and panelABSTANDLINKS along
// the left (front wall, extent, back wall), drawn to the plan view's scale.
#pragma once

#include "core/planner.h"

#include <QString>

#include <array>
#include <optional>

namespace room {

// The six segment values of a placed article, in the order left distance,
// extent along the width, right distance, front distance, extent along the
// depth, back distance.  x and y are its plan-frame position (y is 0 at
// the front wall and negative towards the back), R its turn in the plan,
// Bm and Tm its width and depth, W and D the room's.  Only the turns 0, 90,
// 180 (or -180) and -90 have a row; for others there is nothing.
std::optional<std::array<float, 6>> wallDistances(float R, float x, float y, float Bm, float Tm, float W,
                                                  float D);

// A segment's text: printf "%4.1f" with the interface language's decimal
// separator (" 0,0", "60,0" and "390,0" in German, "390.0" in English).
QString wallDistanceText(float value, const QString& curSPRACHE);

// ZEIGEWANDABSTAND: sizes and places both bars from the plan camera's
// projection (the plan viewer's rectangle in panel3D, the geometry of
// viewerAUF), writes the six values of the selected article and shows the
// bars.  Bars and texts stay inside the plan view at every zoom; a segment
// gets at least the room its text needs; a negative distance (an article
// pushed into a wall) shows as a segment of its own in a warning colour.  Without a selected article nothing changes.  For a turn without a
// row the segments keep their sizes and texts; the bars still follow the
// view and are shown.
void ZEIGEWANDABSTAND(core::Planner& p);

} // namespace room
