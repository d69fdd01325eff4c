// ZEIGEWANDABSTAND.  Lengths become pixels through the plan camera: the
// camera is orthographic with one scale on both axes, so every length is
// measured along the width.
#include "room/wall_distance.h"

#include "articles/article_measures.h"
#include "platform/scene/camera_projection.h"
#include "core/numbers.h"
#include "room/room_numbers.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <utility>

namespace room {

namespace {

using platform::scene::ViewSize;

// The plan viewer in panel3D when the shell has not told us yet.
const QRect kDefaultPlanView(0, 30, 640, 480);
constexpr int kTopBarHeight = 20;
// Wide enough for "-999,9" in the bars' font.
constexpr int kSideBarLeft = 2, kSideBarWidth = 46;
// The least room a segment's text needs: along the top bar and down the side bar.
constexpr int kTextWidth = 44, kTextHeight = 16;
// A segment whose article reaches into the wall.
const QColor kIntoWallColour(255, 140, 140);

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
    control.text = wallDistanceText(value, p.curSPRACHE);
    control.color = value < 0 ? kIntoWallColour : QColor();
    control.touch();
}

// One bar: its three segments' lengths in pixels and where it starts,
// counted from the wall it measures from (negative: before the wall).
struct BarLayout {
    int start = 0;
    std::array<int, 3> sizes{};
    int length() const { return sizes[0] + sizes[1] + sizes[2]; }
};

// The article spans the pixels [begin, end) of a bar that is `total` long.
// The middle segment starts where the article starts; the first segment
// ends there (reaching back before the wall when the article stands in
// it), the last one follows the middle.  Each segment is as long as its
// distance on screen, but one with a text gets at least the room the text
// needs, so a negative distance (the article pushed into the wall) shows
// as a segment of its own.
BarLayout layOut(const std::array<float, 3>& values, int begin, int end, int total, int textRoom) {
    const auto room = [textRoom](float v) { return std::abs(v) >= 0.05f ? textRoom : 0; };
    BarLayout bar;
    bar.sizes[0] = std::max(std::abs(begin), room(values[0]));
    bar.start = begin - bar.sizes[0];
    bar.sizes[1] = std::max(std::max(0, end - begin), room(values[1]));
    bar.sizes[2] = std::max(std::abs(total - end), room(values[2]));
    return bar;
}

// The segments' places within the shown part of a bar (offset: where the
// whole bar starts, relative to the shown part).  A segment keeps its place
// where it is shown; one with a text that is cut by the view's edge, or lies
// wholly beyond it, keeps the room for its text at that edge, so every text
// can be read however far the view is zoomed.
std::array<std::pair<int, int>, 3> shownSpans(const BarLayout& bar, int offset, int shown,
                                              const std::array<float, 3>& values, int textRoom) {
    std::array<std::pair<int, int>, 3> spans{};
    int from = offset;
    for (size_t i = 0; i < 3; ++i) {
        const int to = from + bar.sizes[i];
        int first = std::max(from, 0), last = std::min(to, shown);
        if (std::abs(values[i]) >= 0.05f && last - first < textRoom && bar.sizes[i] > 0) {
            const int room = std::min(textRoom, shown);
            const bool cutAtStart = from < 0, cutAtEnd = to > shown;
            if (cutAtStart && !(cutAtEnd && from + to > shown)) {
                first = 0;
                last = room;
            } else if (cutAtEnd) {
                first = shown - room;
                last = shown;
            }
        }
        spans[i] = {first, std::max(0, last - first)};
        from = to;
    }
    // A text kept at an edge pushes its neighbours aside instead of lying
    // under them; each keeps the room for its own text where it has one.
    const auto end = [&spans](size_t i) { return spans[i].first + spans[i].second; };
    for (size_t i = 1; i < 3; ++i) {
        if (spans[i].first >= end(i - 1))
            continue;
        const int first = end(i - 1);
        const int room = std::abs(values[i]) >= 0.05f && bar.sizes[i] > 0 ? textRoom : 0;
        spans[i] = {first, std::max(end(i) - first, room)};
    }
    // ... and the last one is kept inside, the others give way to it.
    if (end(2) > shown) {
        spans[2].first = std::max(0, shown - spans[2].second);
        spans[2].second = shown - spans[2].first;
        for (size_t i = 2; i-- > 0;) {
            if (end(i) <= spans[i + 1].first)
                continue;
            const int room = std::abs(values[i]) >= 0.05f && bar.sizes[i] > 0 ? textRoom : 0;
            const int length = std::max(spans[i + 1].first - spans[i].first, room);
            spans[i] = {spans[i + 1].first - length, length};
        }
        if (spans[0].first < 0)
            spans[0] = {0, std::max(0, end(0))};
    }
    return spans;
}

// Where a bar is shown along one axis: inside [low, high) whenever it fits
// (moved in if need be, so no text is cut at the view's edge), otherwise
// the part inside.  Returns the first shown pixel and the length shown;
// `start` becomes the bar's own first pixel.
std::pair<int, int> fitInto(int& start, int length, int low, int high) {
    if (length <= high - low) {
        start = std::clamp(start, low, high - length);
        return {start, length};
    }
    const int first = std::max(start, low), last = std::min(start + length, high);
    return {first, std::max(0, last - first)};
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

QString wallDistanceText(float value, const QString& curSPRACHE) {
    QString text = QString::asprintf("%4.1f", static_cast<double>(value));
    return text.replace(QLatin1Char('.'), core::decimalSeparator(curSPRACHE));
}

void ZEIGEWANDABSTAND(core::Planner& p) {
    const platform::scene::SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    const QRect viewer = p.ui["viewerAUF"].geometry.isValid() ? p.ui["viewerAUF"].geometry : kDefaultPlanView;
    const PlanScale scale(*p.camAUF, viewer);

    // Bars: the top one starts at the left wall, the side one at the front wall.
    // The top bar sits just above the room's front edge, so that it never
    // covers the strip along the front wall where the cabinets stand; both
    // stay inside the plan view however far it is zoomed or panned (the part
    // beyond the view is cut off, the mode buttons above it stay free).
    const QRect sideBar = p.ui["panelABSTANDLINKS"].geometry;
    const int barWidth = std::abs(scale.position(p.raumBREITE));
    const int barHeight = scale.length(p.raumTIEFE) - 2;
    const int roomLeft = viewer.left() + scale.originX();
    const int roomTop = viewer.top() + viewer.height() - scale.originY();

    const float R = article->rollAngle();
    const auto values =
        wallDistances(R, article->position().x, article->position().y, articles::MESHBREITE(article),
                      articles::MESHTIEFE(article), p.raumBREITE, p.raumTIEFE);
    BarLayout top{0, {0, barWidth, 0}}, side{0, {0, barHeight, 0}};
    if (values) {
        const auto& v = *values;
        const int left = scale.position(v[0]);
        const int middle = std::max(0, scale.position(v[1]));
        top = layOut({v[0], v[1], v[2]}, left, left + middle, barWidth, kTextWidth);
        const int front = scale.length(v[3]) - (R == 90 || R == -90 ? 2 : 0);
        const int back = scale.length(p.raumTIEFE) - scale.length(v[3] + v[4]);
        side = layOut({v[3], v[4], v[5]}, front, barHeight - back, barHeight, kTextHeight);
        const char* const segments[] = {"statictextLINKS", "statictextMITTE", "statictextRECHTS",
                                        "panelOBEN",       "panelMITTE",      "panelUNTEN"};
        for (size_t i = 0; i < v.size(); ++i)
            write(p, segments[i], v[i]);
    }

    // The whole bars, then where they are shown; the segments keep their
    // places along the whole bar.
    const int topY = std::clamp(roomTop - kTopBarHeight - 1, viewer.top(), viewer.bottom() + 1 - kTopBarHeight);
    int topStart = roomLeft + top.start;
    const auto [topFirst, topShown] = fitInto(topStart, top.length(), viewer.left(), viewer.right() + 1);
    const int sideX = std::max(viewer.left() + kSideBarLeft, sideBar.isValid() ? sideBar.left() : kSideBarLeft);
    int sideStart = roomTop + side.start;
    const auto [sideFirst, sideShown] = fitInto(sideStart, side.length(), viewer.top(), viewer.bottom() + 1);
    place(p, "panelABSTANDOBEN", QRect(topFirst, topY, topShown, kTopBarHeight));
    place(p, "panelABSTANDLINKS", QRect(sideX, sideFirst, kSideBarWidth, sideShown));

    if (values) {
        const auto& v = *values;
        const auto topSpans = shownSpans(top, topStart - topFirst, topShown, {v[0], v[1], v[2]}, kTextWidth);
        const char* const across[] = {"statictextLINKS", "statictextMITTE", "statictextRECHTS"};
        for (size_t i = 0; i < 3; ++i)
            place(p, across[i], QRect(topSpans[i].first, 0, topSpans[i].second, kTopBarHeight));
        const auto sideSpans = shownSpans(side, sideStart - sideFirst, sideShown, {v[3], v[4], v[5]}, kTextHeight);
        const char* const down[] = {"panelOBEN", "panelMITTE", "panelUNTEN"};
        for (size_t i = 0; i < 3; ++i)
            place(p, down[i], QRect(0, sideSpans[i].first, kSideBarWidth, sideSpans[i].second));
    }

    for (const char* bar : {"panelABSTANDOBEN", "panelABSTANDLINKS"}) {
        auto& control = p.ui[QString::fromLatin1(bar)];
        control.visible = true;
        control.touch();
        p.ui.repaint(QString::fromLatin1(bar));
    }
}

} // namespace room
