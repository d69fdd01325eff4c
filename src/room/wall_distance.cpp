// ZEIGEWANDABSTAND.  Lengths become pixels through the plan camera: the
// camera is orthographic with one scale on both axes, so every length is
// measured along the width.
#include "room/wall_distance.h"

#include "articles/article_measures.h"
#include "platform/scene/camera_projection.h"
#include "room/room_numbers.h"

#include <algorithm>
#include <cmath>

namespace room {

namespace {

using platform::scene::ViewSize;

// The plan viewer in panel3D when the shell has not told us yet.
const QRect kDefaultPlanView(0, 30, 640, 480);
constexpr int kTopBarHeight = 20;
constexpr int kSideBarLeft = 2, kSideBarWidth = 31;

class PlanScale {
  public:
    PlanScale(const platform::scene::Camera& camera, const QRect& viewer)
        : camera_(camera), view_{std::max(1, viewer.width()), std::max(1, viewer.height())},
          origin_(screen({0, 0, 0})) {}

    // Pixels of a length in centimetres.
    int length(float cm) const { return roundHalfEven(screen({cm, 0, 0}).x) - roundHalfEven(origin_.x); }
    // Pixels from the origin (the bar's left edge) to a point along the width.
    int position(float cm) const { return roundHalfEven(screen({cm, 0, 0}).x - originX()); }
    int originX() const { return roundHalfEven(origin_.x); }
    // The origin's height counted from the bottom of the viewer.
    int originY() const { return roundHalfEven(origin_.y); }

  private:
    glm::vec3 screen(const glm::vec3& world) const {
        return platform::scene::worldToWindow(camera_, view_, world);
    }
    const platform::scene::Camera& camera_;
    ViewSize view_;
    glm::vec3 origin_;
};

void place(core::Planner& p, const char* name, const QRect& geometry) {
    auto& control = p.ui[QString::fromLatin1(name)];
    control.geometry = geometry;
    control.touch();
}

void write(core::Planner& p, const char* name, float value) {
    auto& control = p.ui[QString::fromLatin1(name)];
    control.text = wallDistanceText(value);
    control.touch();
}

} // namespace

std::optional<std::array<float, 6>> wallDistances(float R, float x, float y, float Bm, float Tm, float W,
                                                  float D) {
    if (R == 0)
        return std::array<float, 6>{x, Bm, W - x - Bm, -y, Tm, D + y - Tm};
    if (R == 90)
        return std::array<float, 6>{x, Tm, W - x - Tm, -y - Bm, Bm, D + y};
    if (std::abs(R) == 180)
        return std::array<float, 6>{x - Bm, Bm, W - x, -y - Tm, Tm, D + y};
    if (R == -90)
        return std::array<float, 6>{x - Tm, Tm, W - x, -y, Bm, D + y - Bm};
    return std::nullopt;
}

QString wallDistanceText(float value, const QLocale& locale) {
    QString text = QString::asprintf("%4.1f", static_cast<double>(value));
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

void ZEIGEWANDABSTAND(core::Planner& p) {
    const platform::scene::SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    const QRect viewer = p.ui["viewerAUF"].geometry.isValid() ? p.ui["viewerAUF"].geometry : kDefaultPlanView;
    const PlanScale scale(*p.camAUF, viewer);

    // Bars: the top one starts at the left wall, the side one at the front wall.
    const QRect sideBar = p.ui["panelABSTANDLINKS"].geometry;
    const int barWidth = std::abs(scale.position(p.raumBREITE));
    const int barHeight = scale.length(p.raumTIEFE) - 2;
    // The top bar sits just above the room's front edge, so that it never
    // covers the strip along the front wall where the cabinets stand.
    const int roomTop = viewer.top() + viewer.height() - scale.originY();
    place(p, "panelABSTANDOBEN",
          QRect(viewer.left() + scale.originX(), roomTop - kTopBarHeight - 1, barWidth, kTopBarHeight));
    place(p, "panelABSTANDLINKS",
          QRect(sideBar.isValid() ? sideBar.left() : kSideBarLeft,
                roomTop, kSideBarWidth, barHeight));

    const float R = article->rollAngle();
    const auto values =
        wallDistances(R, article->position().x, article->position().y, articles::MESHBREITE(article),
                      articles::MESHTIEFE(article), p.raumBREITE, p.raumTIEFE);
    if (values) {
        const auto& v = *values;
        const int left = std::max(0, scale.position(v[0]));
        const int middle = std::max(0, scale.position(v[1]));
        const int right = std::max(0, barWidth - left - middle);
        place(p, "statictextLINKS", QRect(0, 0, left, kTopBarHeight));
        place(p, "statictextMITTE", QRect(left, 0, middle, kTopBarHeight));
        place(p, "statictextRECHTS", QRect(barWidth - right, 0, right, kTopBarHeight));

        const int front = std::max(0, scale.length(v[3]) - (R == 90 || R == -90 ? 2 : 0));
        const int back = std::max(0, scale.length(p.raumTIEFE) - scale.length(v[3] + v[4]));
        place(p, "panelOBEN", QRect(0, 0, kSideBarWidth, front));
        place(p, "panelUNTEN", QRect(0, barHeight - back, kSideBarWidth, back));
        place(p, "panelMITTE", QRect(0, front, kSideBarWidth, std::max(0, barHeight - front - back)));

        const char* const segments[] = {"statictextLINKS", "statictextMITTE", "statictextRECHTS",
                                        "panelOBEN",       "panelMITTE",      "panelUNTEN"};
        for (size_t i = 0; i < v.size(); ++i)
            write(p, segments[i], v[i]);
    }

    for (const char* bar : {"panelABSTANDOBEN", "panelABSTANDLINKS"}) {
        auto& control = p.ui[QString::fromLatin1(bar)];
        control.visible = true;
        control.touch();
        p.ui.repaint(QString::fromLatin1(bar));
    }
}

} // namespace room
