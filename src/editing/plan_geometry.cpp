// Plan-view geometry helpers.
#include "editing/plan_geometry.h"

#include "articles/article_measures.h"

#include <cmath>

namespace editing {

// Flips the window's top-based Y with fromBottom, unprojects that pixel at depth 0 through the
// plan camera, and uses world X as the room x and world Z as the depth d.
RoomPoint pointerToRoom(const core::Planner& p, ViewSize view, int X, int Y) {
    const glm::vec3 world = platform::scene::windowToWorld(
        *p.camAUF, view, {static_cast<float>(X), static_cast<float>(fromBottom(view, Y)), 0.0f});
    return {world.x, world.z};
}

int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

QPoint roundedCm(RoomPoint pt) { return {roundHalfEven(pt.x), roundHalfEven(pt.d)}; }

QPointF truncatedToEpsilon(const core::Planner& p, RoomPoint pt) {
    return {truncateTo(pt.x, p.EPSILON), truncateTo(pt.d, p.EPSILON)};
}

void centreOnOrigin(platform::scene::SceneObject* article) {
    article->lift(articles::MESHTIEFE(article) / 2);
    article->slide(articles::MESHBREITE(article) / 2);
}

} // namespace editing
