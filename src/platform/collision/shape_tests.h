// Shape tests of the collision check, in world coordinates and double
// precision: axis-aligned bounds, oriented boxes, bounding spheres and
// triangles.
//
// Two kinds of contact are told apart.  "Overlap" tests (box against box,
// box against triangle, triangle against triangle) are strict: shapes that
// only touch, face to face, do not overlap; a separation or an overlap
// thinner than kContactTolerance counts as touching.  "Reach" tests
// (anything involving a sphere, and the bounding-box pre-test) are
// inclusive: shapes at a distance of at most kContactTolerance reach each
// other.
#pragma once

#include <glm/vec3.hpp>

namespace platform::collision {

// In scene units (centimetres): well above the rounding of float placements
// of a room of a few metres, well below anything a user can place.
inline constexpr double kContactTolerance = 1e-3;

struct Aabb {
    glm::dvec3 min{0.0}, max{0.0};
};

// A box with centre, unit axes and half lengths along them.
struct Obb {
    glm::dvec3 centre{0.0};
    glm::dvec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::dvec3 half{0.0};
};

struct BoundingSphere {
    glm::dvec3 centre{0.0};
    double radius = 0.0;
};

struct Triangle {
    glm::dvec3 v[3];
};

Aabb boundsOf(const Obb& box);
Aabb boundsOf(const Triangle& triangle);

// Inclusive: bounds that touch reach each other.
bool boundsReach(const Aabb& a, const Aabb& b);

// Strict separating-axis tests.
bool boxesOverlap(const Obb& a, const Obb& b);
bool boxCutsTriangle(const Obb& box, const Triangle& triangle);
bool trianglesCut(const Triangle& a, const Triangle& b);

// Inclusive distance tests.
bool spheresReach(const BoundingSphere& a, const BoundingSphere& b);
bool sphereReachesBox(const BoundingSphere& sphere, const Obb& box);
bool sphereReachesTriangle(const BoundingSphere& sphere, const Triangle& triangle);

} // namespace platform::collision
