// Primitive triangles: drawn faces only, outward counter-clockwise winding.
#include "platform/scene/tessellation.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

using namespace platform::scene;

namespace {
// Every triangle's winding normal points away from the object's centre.
void expectOutwardWinding(const SceneObject& o) {
    int n = 0;
    forEachTriangle(o, [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        const glm::vec3 normal = glm::cross(b - a, c - a);
        const float span = glm::length(b - a) + glm::length(c - a);
        if (glm::length(normal) < 1e-5f * span * span)
            return; // degenerate pole triangles of spheres
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(normal, centroid), 0.0f);
        ++n;
    });
    EXPECT_GT(n, 0);
}
} // namespace

TEST(Tessellation, BoxDrawsOnlyItsFacesWithOutwardWinding) {
    Box box;
    box.width = 450;
    box.height = 250;
    box.depth = 15;
    expectOutwardWinding(box);
    EXPECT_EQ(tessellate(box).indices.size(), 36u);
    box.faces = Box::PosZ; // a wall that shows only its face towards +Z
    const auto m = tessellate(box);
    ASSERT_EQ(m.indices.size(), 6u);
    for (const auto& p : m.positions)
        EXPECT_FLOAT_EQ(p.z, 7.5f);
    expectOutwardWinding(box);
}

TEST(Tessellation, SphereAndCylinderWindOutward) {
    Sphere s;
    s.radius = 3;
    expectOutwardWinding(s);
    Cylinder c;
    c.topRadius = c.bottomRadius = 2;
    c.height = 2000;
    c.slices = 4;
    c.stacks = 1;
    expectOutwardWinding(c);
    const auto e = c.localExtent();
    EXPECT_FLOAT_EQ(e.max.y - e.min.y, 2000);
    EXPECT_FALSE(hasGeometry(Dummy()));
    EXPECT_FALSE(hasGeometry(FreeForm())); // no mesh yet
}
