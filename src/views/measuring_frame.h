// The measuring frame of the plan view: while a rubber band is drawn, its
// outline and its width and depth in centimetres (HudTextX above it,
// HudTextY to its right).
#pragma once

#include "platform/scene/camera_projection.h"

#include <QLocale>
#include <QRect>
#include <QString>

#include <optional>

namespace core {
class Planner;
}

namespace views {

// A measure as the frame shows it: printf "%4.1f" with the locale's decimal
// separator, then "cm".
QString measureText(float cm, const QLocale& locale = QLocale());

// viewerAUFAfterRender: with flagRAHMEN set, sets the texts and window
// positions (pixels from the top left) of HudTextX and HudTextY, shows them
// and returns the rectangle (window pixels from the top left, corners
// included) that the viewer outlines in blue, one pixel wide.  Without a
// rubber band nothing changes and there is no frame.
std::optional<QRect> viewerAUFAfterRender(core::Planner& p, platform::scene::ViewSize view,
                                          const QLocale& locale = QLocale());

} // namespace views
