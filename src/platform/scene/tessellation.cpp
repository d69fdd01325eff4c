// Tessellation of the primitive kinds.
#include "platform/scene/tessellation.h"

#include <cmath>

namespace platform::scene {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Every quad adds four new vertices with the face's own normal, so faces share no vertices and
// edges stay sharp. It is split into the triangles (a, b, c) and (a, c, d), which keeps the
// counter-clockwise order: on an empty mesh base is 0 and the indices are 0 1 2 0 2 3, and the
// next quad gets vertices 4 to 7.
void addQuad(media::MeshObject& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // a b c d counter-clockwise seen from outside (n points at the viewer).
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.texCoords.insert(m.texCoords.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

media::MeshObject boxMesh(const Box& box) {
    media::MeshObject m;
    // Half extents centre the box on the local origin: width 2 and height 4 give x = 1 and y = 2.
    const float x = box.width / 2, y = box.height / 2, z = box.depth / 2;
    // faces is a bit mask and only the set faces are emitted, so a box with no bits set gives an
    // empty mesh.
    if (box.faces & Box::PosZ)
        addQuad(m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});
    if (box.faces & Box::NegZ)
        addQuad(m, {x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {0, 0, -1});
    if (box.faces & Box::PosX)
        addQuad(m, {x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}, {1, 0, 0});
    if (box.faces & Box::NegX)
        addQuad(m, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0});
    if (box.faces & Box::PosY)
        addQuad(m, {-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}, {0, 1, 0});
    if (box.faces & Box::NegY)
        addQuad(m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0});
    return m;
}

media::MeshObject sphereMesh(const Sphere& s) {
    media::MeshObject m;
    // Slices are raised to at least 3 and stacks to at least 2, so a sphere with too few of either
    // still closes.
    const int slices = std::max(s.slices, 3), stacks = std::max(s.stacks, 2);
    // A grid of (stacks + 1) × (slices + 1) vertices: phi runs from −π/2 at the bottom pole to π/2
    // at the top, theta from 0 to 2π. The last column repeats the first position with u = 1, so
    // the texture seam has vertices of its own, and each pole is one point repeated in every
    // column.
    for (int i = 0; i <= stacks; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(stacks);
        const float phi = -kPi / 2 + v * kPi;
        for (int j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(slices);
            const float theta = u * 2 * kPi;
            // A unit vector that is both the normal and the direction of the vertex; theta 0
            // points along +Z and π/2 along +X.
            const glm::vec3 n(std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta));
            m.positions.push_back(n * s.radius.get());
            m.normals.push_back(n);
            m.texCoords.push_back({u, v});
        }
    }
    // Vertices per row. With 4 slices row is 5, so the cell at stack 0, slice 0 has a = 0, b = 1,
    // c = 5, d = 6 and gives the triangles (0, 1, 6) and (0, 6, 5).
    const auto row = static_cast<uint32_t>(slices + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(stacks); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
            const uint32_t a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    return m;
}

media::MeshObject cylinderMesh(const Cylinder& c) {
    media::MeshObject m;
    // At least 3 slices and 1 stack, so the side wall always has a vertex grid.
    const int slices = std::max(c.slices, 3), stacks = std::max(c.stacks, 1);
    const float h = c.height / 2;
    // Radius change per unit of height, used as the Y part of the side normals. Bottom 2, top 1
    // and height 2 give 0.5, so the normals tilt upwards. The height is clamped to 1e-6 so that a
    // flat cylinder does not divide by zero.
    const float slope = (c.bottomRadius - c.topRadius) / std::max(c.height.get(), 1e-6f);
    for (int i = 0; i <= stacks; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(stacks);
        const float y = -h + v * c.height;
        // The radius goes linearly from the bottom radius at v = 0 to the top radius at v = 1.
        const float r = c.bottomRadius + (c.topRadius - c.bottomRadius) * v;
        for (int j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(slices);
            const float theta = u * 2 * kPi;
            const float sx = std::sin(theta), cz = std::cos(theta);
            m.positions.push_back({r * sx, y, r * cz});
            m.normals.push_back(glm::normalize(glm::vec3(sx, slope, cz)));
            m.texCoords.push_back({u, v});
        }
    }
    const auto row = static_cast<uint32_t>(slices + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(stacks); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
            const uint32_t a = i * row + j, b = a + 1, cc = a + row, d = cc + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, cc});
        }
    // Caps.
    for (int cap = 0; cap < 2; ++cap) {
        // Each cap is a fan: a centre vertex and then a ring of slices + 1 vertices with their own
        // flat normal, separate from the side wall's vertices.
        const bool top = cap == 1;
        const float y = top ? h : -h;
        const float r = top ? c.topRadius : c.bottomRadius;
        // A cap with zero radius, such as a cone's tip, gets no vertices at all.
        if (r <= 0)
            continue;
        const glm::vec3 n(0, top ? 1.0f : -1.0f, 0);
        const auto centre = static_cast<uint32_t>(m.positions.size());
        m.positions.push_back({0, y, 0});
        m.normals.push_back(n);
        m.texCoords.push_back({0.5f, 0.5f});
        for (int j = 0; j <= slices; ++j) {
            const float theta = static_cast<float>(j) / static_cast<float>(slices) * 2 * kPi;
            m.positions.push_back({r * std::sin(theta), y, r * std::cos(theta)});
            m.normals.push_back(n);
            m.texCoords.push_back({0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta)});
        }
        // The bottom cap reverses the order to (centre, b, a) so it faces −Y, while the top keeps
        // (centre, a, b) and faces +Y.
        for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
            const uint32_t a = centre + 1 + j, b = a + 1;
            if (top)
                m.indices.insert(m.indices.end(), {centre, a, b});
            else
                m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
    return m;
}

} // namespace

// A free form counts only if it has a mesh with at least one mesh object; lights, cameras, dummies
// and every other kind have none.
bool hasGeometry(const SceneObject& object) {
    switch (object.kind()) {
    case Kind::Box:
    case Kind::Sphere:
    case Kind::Cylinder:
        return true;
    case Kind::FreeForm: {
        const auto* mesh = static_cast<const FreeForm&>(object).mesh();
        return mesh && !mesh->objects.empty();
    }
    default:
        return false;
    }
}

// Free forms also fall to the default case and get an empty mesh; their triangles are read from
// the mesh itself in forEachTriangle.
media::MeshObject tessellate(const SceneObject& object) {
    switch (object.kind()) {
    case Kind::Box:
        return boxMesh(static_cast<const Box&>(object));
    case Kind::Sphere:
        return sphereMesh(static_cast<const Sphere&>(object));
    case Kind::Cylinder:
        return cylinderMesh(static_cast<const Cylinder&>(object));
    default:
        return {};
    }
}

} // namespace platform::scene
