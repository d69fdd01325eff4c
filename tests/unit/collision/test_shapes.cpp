// The shape tests on their own: crossing edges of oriented boxes, spheres
// against boxes and triangles, triangles against triangles and boxes.
#include "platform/collision/shape_tests.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::collision;

namespace {

// h = 1/√2 is the sine and cosine of 45 degrees, used for the turned axes below.
const double r2 = std::sqrt(2.0), h = 1 / std::sqrt(2.0);

// A cube of half size 1, turned by 45 degrees about x or y.
Obb cubeTurnedAboutX(glm::dvec3 centre) {
    // The three rows are the box axes; a half size of 1 along the turned y and z axes reaches √2
    // along world y and z, so a corner ridge stands at z = √2.
    return {centre, {{1, 0, 0}, {0, h, h}, {0, -h, h}}, {1, 1, 1}};
}
Obb cubeTurnedAboutY(glm::dvec3 centre) {
    return {centre, {{h, 0, h}, {0, 1, 0}, {-h, 0, h}}, {1, 1, 1}};
}
Obb cube(glm::dvec3 centre) {
    return {centre, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 1, 1}};
}

// A right triangle in the plane z = 0 with legs of 10 along x and y; its long edge lies on x + y =
// 10.
const Triangle floorTriangle{{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}};

} // namespace

TEST(Shapes, CrossingRidgesAreSeparatedByTheirEdgeAxis) {
    // A's top ridge runs along x at z = √2, B's bottom ridge along y at
    // z = gap + √2; only the axis across both edges (z) separates them.
    const struct {
        double gap;
        bool overlap;
    } cases[] = {{0.01, false}, {0, false}, {-0.01, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        // B's centre is at 2√2 + gap and its lower ridge lies √2 below that, at √2 + gap. At gap 0
        // the ridges touch, which the table counts as no overlap; each pair is checked in both
        // argument orders.
        const Obb a = cubeTurnedAboutX({0, 0, 0}), b = cubeTurnedAboutY({0, 0, 2 * r2 + c.gap});
        EXPECT_EQ(boxesOverlap(a, b), c.overlap);
        EXPECT_EQ(boxesOverlap(b, a), c.overlap);
    }
}

TEST(Shapes, SphereReachesBoxAtMostItsRadiusAway) {
    // Moving 1/√3 along each axis from the corner (1, 1, 1) covers exactly a distance of 1, the
    // sphere radius. In "turned box reaches further" the turned box reaches √2 ≈ 1.414 along x, so
    // a sphere centred at 2.4 is 0.986 away.
    const double corner = 1 / std::sqrt(3.0);
    const struct {
        const char* what;
        Obb box;
        glm::dvec3 centre;
        bool reaches;
    } cases[] = {
        {"face, touching", cube({0, 0, 0}), {2, 0, 0}, true},
        {"face, apart", cube({0, 0, 0}), {2.01, 0, 0}, false},
        {"corner, touching", cube({0, 0, 0}), glm::dvec3(1 + corner), true},
        {"corner, apart", cube({0, 0, 0}), glm::dvec3(1 + corner + 0.01), false},
        {"turned box reaches further", cubeTurnedAboutY({0, 0, 0}), {2.4, 0, 0}, true},
        {"inside", cube({5, 5, 5}), {5.5, 5, 5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sphereReachesBox({c.centre, 1}, c.box), c.reaches);
    }
}

TEST(Shapes, SphereReachesTriangleAtMostItsRadiusAway) {
    const struct {
        const char* what;
        glm::dvec3 centre;
        bool reaches;
    } cases[] = {
        {"above the face", {2, 2, 1}, true},
        {"above the face, apart", {2, 2, 1.01}, false},
        {"beside an edge", {-1, 5, 0}, true},
        {"beside an edge, apart", {-1.01, 5, 0}, false},
        {"beyond a vertex", {-0.7, -0.7, 0}, true},
        {"beyond a vertex, apart", {-0.71, -0.71, 0}, false},
        {"beyond the long edge", {5 + h + 0.01, 5 + h + 0.01, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Beyond the vertex, (-0.7, -0.7) lies √0.98 ≈ 0.99 from the origin while (-0.71, -0.71)
        // lies about 1.004 away. The last case is about 1.014 beyond the long edge, so the sphere
        // does not reach it.
        EXPECT_EQ(sphereReachesTriangle({c.centre, 1}, floorTriangle), c.reaches);
    }
}

TEST(Shapes, TrianglesCutOnlyThroughEachOther) {
    const struct {
        const char* what;
        Triangle other;
        bool cut;
    } cases[] = {
        {"piercing", {{{1, 1, -1}, {1, 1, 1}, {5, 1, 0}}}, true},
        {"parallel above", {{{0, 0, 1}, {10, 0, 1}, {0, 10, 1}}}, false},
        {"coplanar (touching)", {{{1, 1, 0}, {5, 1, 0}, {1, 5, 0}}}, false},
        {"standing on it", {{{1, 1, 0}, {1, 1, 5}, {3, 1, 5}}}, false},
        {"beside it", {{{6, 6, -1}, {6, 6, 1}, {9, 9, 0}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Coplanar and touching triangles count as not cutting, and each case is checked in both
        // argument orders.
        EXPECT_EQ(trianglesCut(floorTriangle, c.other), c.cut);
        EXPECT_EQ(trianglesCut(c.other, floorTriangle), c.cut);
    }
}

TEST(Shapes, BoxCutsTriangleOnlyThroughItsInside) {
    const struct {
        const char* what;
        Obb box;
        bool cut;
    } cases[] = {
        {"through the face", cube({2, 2, 0.5}), true},
        {"standing on the face", cube({2, 2, 1}), false},
        {"beyond the long edge", cube({6.5, 6.5, 0}), false}, // bounds overlap, box beside the triangle
        {"turned box across the edge", cubeTurnedAboutX({2, -1.3, 0}), true},
        {"turned box beside the edge", cubeTurnedAboutX({2, -1.42, 0}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The turned box reaches √2 from its centre along y at z = 0. From y = -1.3 its edge
        // crosses into the triangle at y ≈ 0.114; from y = -1.42 it stops at about -0.006. The box
        // at (6.5, 6.5) has its nearest corner at x + y = 11, beyond the long edge.
        EXPECT_EQ(boxCutsTriangle(c.box, floorTriangle), c.cut);
    }
}
