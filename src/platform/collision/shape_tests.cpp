// Separating-axis and distance tests for oriented boxes, triangles and
// spheres.
#include "platform/collision/shape_tests.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform::collision {

namespace {

// Below this squared length a cross product of unit vectors is treated as
// "parallel" and gives no axis of its own (the face axes cover that case).
constexpr double kParallel = 1e-18;

// The cross product of nearly parallel edges or axes is rejected, so a tiny vector never becomes
// an axis after normalising.
bool unitAxis(const glm::dvec3& v, glm::dvec3& out) {
    const double len2 = glm::dot(v, v);
    if (len2 < kParallel)
        return false;
    out = v / std::sqrt(len2);
    return true;
}

// Half the length of the box's projection onto axis. Example: an unrotated box with half (1,2,3)
// gives 1 on the x axis.
double boxRadius(const Obb& box, const glm::dvec3& axis) {
    return box.half.x * std::fabs(glm::dot(box.axis[0], axis)) +
           box.half.y * std::fabs(glm::dot(box.axis[1], axis)) +
           box.half.z * std::fabs(glm::dot(box.axis[2], axis));
}

struct Interval {
    double lo, hi;
};

// The interval a triangle covers on axis, from the dot products of its three vertices.
Interval project(const Triangle& t, const glm::dvec3& axis) {
    const double a = glm::dot(t.v[0], axis), b = glm::dot(t.v[1], axis), c = glm::dot(t.v[2], axis);
    return {std::min({a, b, c}), std::max({a, b, c})};
}

// Strict: intervals that overlap by no more than the tolerance are apart.
bool apart(const Interval& a, const Interval& b) {
    // Example: [0,1] and [0.9995,2] overlap by only 0.0005, below the 0.001 tolerance, so they
    // count as apart.
    return a.lo >= b.hi - kContactTolerance || b.lo >= a.hi - kContactTolerance;
}

// The boxes separate on this axis when their centres lie, along it, at least the sum of the
// projected radii (less the tolerance) apart.
bool separatesBoxes(const Obb& a, const Obb& b, const glm::dvec3& axis) {
    const double distance = std::fabs(glm::dot(b.centre - a.centre, axis));
    return distance >= boxRadius(a, axis) + boxRadius(b, axis) - kContactTolerance;
}

bool separatesBoxAndTriangle(const Obb& box, const Triangle& t, const glm::dvec3& axis) {
    const double c = glm::dot(box.centre, axis), r = boxRadius(box, axis);
    return apart({c - r, c + r}, project(t, axis));
}

// Projects p onto the segment and clamps the parameter to 0..1. A zero-length segment yields a.
glm::dvec3 closestOnSegment(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b) {
    const glm::dvec3 ab = b - a;
    const double len2 = glm::dot(ab, ab);
    if (len2 <= 0.0)
        return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0);
}

// Closest point of a triangle to p, by the Voronoi regions of its vertices
// and edges.
glm::dvec3 closestOnTriangle(const glm::dvec3& p, const Triangle& t) {
    const glm::dvec3 &a = t.v[0], &b = t.v[1], &c = t.v[2];
    const glm::dvec3 ab = b - a, ac = c - a;
    const glm::dvec3 n = glm::cross(ab, ac);
    // When the normal has no length, the Voronoi tests below would divide by zero, so the nearest
    // of the three edge points is taken instead.
    if (glm::dot(n, n) < kParallel) { // degenerate: the nearest of its edges
        const glm::dvec3 q[3] = {closestOnSegment(p, a, b), closestOnSegment(p, b, c),
                                 closestOnSegment(p, c, a)};
        const glm::dvec3* best = &q[0];
        for (const auto& candidate : q)
            if (glm::dot(candidate - p, candidate - p) < glm::dot(*best - p, *best - p))
                best = &candidate;
        return *best;
    }
    const glm::dvec3 ap = p - a;
    const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // Regions are tested in order: vertices a and b, edge ab, vertex c, edge ac, edge bc. The
    // first matching region returns.
    if (d1 <= 0 && d2 <= 0)
        return a;
    const glm::dvec3 bp = p - b;
    const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const glm::dvec3 cp = p - c;
    const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the triangle, and va, vb and vc serve as barycentric weights of the
    // closest point.
    const double denom = 1.0 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace

// Each unit axis contributes its absolute components times its half length. Example: axes turned
// 45° about z with half (1,1,0) give an x extent of about 1.414.
Aabb boundsOf(const Obb& box) {
    glm::dvec3 extent(0.0);
    for (int i = 0; i < 3; ++i)
        extent += glm::abs(box.axis[i]) * box.half[i];
    return {box.centre - extent, box.centre + extent};
}

Aabb boundsOf(const Triangle& t) {
    return {glm::min(t.v[0], glm::min(t.v[1], t.v[2])), glm::max(t.v[0], glm::max(t.v[1], t.v[2]))};
}

// Bounds that are apart on some axis by no more than the tolerance still reach each other.
bool boundsReach(const Aabb& a, const Aabb& b) {
    for (int i = 0; i < 3; ++i)
        if (a.min[i] > b.max[i] + kContactTolerance || b.min[i] > a.max[i] + kContactTolerance)
            return false;
    return true;
}

// Tests 15 candidate axes: 3 face axes of each box and 9 edge cross products. Parallel edge pairs
// are skipped.
bool boxesOverlap(const Obb& a, const Obb& b) {
    for (const auto& axis : a.axis)
        if (separatesBoxes(a, b, axis))
            return false;
    for (const auto& axis : b.axis)
        if (separatesBoxes(a, b, axis))
            return false;
    for (const auto& ea : a.axis)
        for (const auto& eb : b.axis) {
            glm::dvec3 axis;
            if (unitAxis(glm::cross(ea, eb), axis) && separatesBoxes(a, b, axis))
                return false;
        }
    return true;
}

// Tests up to 13 axes: the 3 box axes, the triangle normal, and the 9 crosses of triangle edges
// with box axes.
bool boxCutsTriangle(const Obb& box, const Triangle& t) {
    for (const auto& axis : box.axis)
        if (separatesBoxAndTriangle(box, t, axis))
            return false;
    const glm::dvec3 edges[3] = {t.v[1] - t.v[0], t.v[2] - t.v[1], t.v[0] - t.v[2]};
    glm::dvec3 axis;
    if (unitAxis(glm::cross(edges[0], edges[1]), axis) && separatesBoxAndTriangle(box, t, axis))
        return false;
    for (const auto& e : edges)
        for (const auto& b : box.axis)
            if (unitAxis(glm::cross(e, b), axis) && separatesBoxAndTriangle(box, t, axis))
                return false;
    return true;
}

// Tests up to 17 axes: the two normals, the 9 edge-pair crosses, and 6 in-plane edge normals.
bool trianglesCut(const Triangle& a, const Triangle& b) {
    const glm::dvec3 ea[3] = {a.v[1] - a.v[0], a.v[2] - a.v[1], a.v[0] - a.v[2]};
    const glm::dvec3 eb[3] = {b.v[1] - b.v[0], b.v[2] - b.v[1], b.v[0] - b.v[2]};
    const glm::dvec3 na = glm::cross(ea[0], ea[1]), nb = glm::cross(eb[0], eb[1]);
    const auto separates = [&](const glm::dvec3& v) {
        glm::dvec3 axis;
        return unitAxis(v, axis) && apart(project(a, axis), project(b, axis));
    };
    if (separates(na) || separates(nb))
        return false;
    for (const auto& e : ea)
        for (const auto& f : eb)
            if (separates(glm::cross(e, f)))
                return false;
    // In-plane edge normals settle coplanar triangles.
    for (const auto& e : ea)
        if (separates(glm::cross(na, e)))
            return false;
    for (const auto& f : eb)
        if (separates(glm::cross(nb, f)))
            return false;
    return true;
}

bool spheresReach(const BoundingSphere& a, const BoundingSphere& b) {
    return glm::distance(a.centre, b.centre) <= a.radius + b.radius + kContactTolerance;
}

// Clamping the offset's projection onto each axis to the half lengths gives the point of the box
// closest to the centre. A centre inside the box gives distance 0.
bool sphereReachesBox(const BoundingSphere& sphere, const Obb& box) {
    const glm::dvec3 d = sphere.centre - box.centre;
    glm::dvec3 closest = box.centre;
    for (int i = 0; i < 3; ++i)
        closest += box.axis[i] * std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
    return glm::distance(sphere.centre, closest) <= sphere.radius + kContactTolerance;
}

// The sphere reaches the triangle when the closest point of the triangle lies within radius plus
// tolerance of the centre.
bool sphereReachesTriangle(const BoundingSphere& sphere, const Triangle& t) {
    return glm::distance(sphere.centre, closestOnTriangle(sphere.centre, t)) <=
           sphere.radius + kContactTolerance;
}

} // namespace platform::collision
