// The measuring frame: the rubber band's corners unprojected onto the plan,
// the sizes cut towards zero to half centimetres.
#include "views/measuring_frame.h"

#include "core/planner.h"

#include <algorithm>
#include <cmath>

namespace views {

namespace {

// The rubber band's corners are window pixels counted from the top, while windowToWorld takes y
// from the bottom, so y is flipped as height - 1 - y, and the point is taken at depth 0.
glm::vec3 worldAt(const core::Planner& p, platform::scene::ViewSize view, int x, int y) {
    return platform::scene::windowToWorld(*p.camAUF, view,
                                          {static_cast<float>(x), static_cast<float>(view.height - 1 - y), 0.0f});
}

float halfCentimetres(float v) { return std::trunc(v / 0.5f) * 0.5f; }

// Under the default rounding mode, nearbyint sends halves to the even neighbour: 52.5 gives 52 and
// 53.5 gives 54.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void place(platform::scene::HudText* hud, const QString& text, int x, int y) {
    hud->text = text;
    hud->color = {0, 0, 1, 1};
    hud->setPosition({static_cast<float>(x), static_cast<float>(y), hud->position().z});
    hud->visible = true;
}

} // namespace

QString measureText(float cm, const QLocale& locale) {
    return QString::asprintf("%4.1f", static_cast<double>(cm)).replace(QLatin1Char('.'), locale.decimalPoint()) +
           QStringLiteral("cm");
}

std::optional<QRect> viewerAUFAfterRender(core::Planner& p, platform::scene::ViewSize view, const QLocale& locale) {
    if (!p.flagRAHMEN)
        return std::nullopt;
    // The corners are sorted per axis, so the frame and its texts come out the same whichever way
    // the band was dragged.
    const int left = std::min(p.rahmenANFANG.x(), p.rahmenENDE.x());
    const int right = std::max(p.rahmenANFANG.x(), p.rahmenENDE.x());
    const int top = std::min(p.rahmenANFANG.y(), p.rahmenENDE.y());
    const int bottom = std::max(p.rahmenANFANG.y(), p.rahmenENDE.y());

    const glm::vec3 a = worldAt(p, view, left, top), b = worldAt(p, view, right, bottom);
    const float width = halfCentimetres(b.x - a.x), depth = halfCentimetres(b.z - a.z);
    // The width text is centred over the band and placed 10 pixels above it: with left 100 and
    // right 205 it lands at x 100 + 52 = 152.
    place(p.HudTextX, measureText(width, locale), left + roundHalfEven((right - left) / 2.0), top - 10);
    place(p.HudTextY, measureText(depth, locale), right + 30, top + roundHalfEven((bottom - top) / 2.0));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace views
