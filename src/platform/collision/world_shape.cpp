// Turns local extents and meshes into world-space collision shapes.
#include "platform/collision/world_shape.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace platform::collision {

std::optional<WorldShape> worldShapeOf(const scene::SceneObject::Extent& extent, const glm::dmat4& matrix) {
    if (extent.empty())
        return std::nullopt;
    const glm::dvec3 lo(extent.min), hi(extent.max);
    const glm::dvec3 centre = (lo + hi) * 0.5, half = (hi - lo) * 0.5;
    WorldShape s;
    // The centre is transformed with w = 1, so the matrix's translation applies to it.
    s.box.centre = glm::dvec3(matrix * glm::dvec4(centre, 1.0));
    for (int i = 0; i < 3; ++i) {
        // Column i is the local axis in world space, and its length is the scale along it.
        // Example: scale 2 and local half 5 give a world half of 10.
        const glm::dvec3 column(matrix[i]);
        const double length = glm::length(column);
        // A zero scale flattens the box along that axis; any unit axis will do.
        s.box.axis[i] = length > 0.0 ? column / length : glm::dvec3(i == 0, i == 1, i == 2);
        s.box.half[i] = length * half[i];
    }
    s.bounds = boundsOf(s.box);
    // Example: world half (3,4,0) gives radius 5.
    s.sphere = {s.box.centre, glm::length(s.box.half)};
    return s;
}

std::vector<Triangle> worldTriangles(const media::MeshData& mesh, const glm::dmat4& matrix) {
    std::vector<Triangle> out;
    const auto world = [&matrix](const glm::vec3& p) {
        return glm::dvec3(matrix * glm::dvec4(glm::dvec3(p), 1.0));
    };
    for (const auto& object : mesh.objects) {
        const auto& pos = object.positions;
        if (object.indices.empty()) {
            // Without indices, positions form consecutive triples. Example: 7 positions give 2
            // triangles, and the 7th is ignored.
            for (size_t i = 0; i + 2 < pos.size(); i += 3)
                out.push_back({{world(pos[i]), world(pos[i + 1]), world(pos[i + 2])}});
            continue;
        }
        const auto& idx = object.indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            // A triple with an index outside the positions is skipped, and a trailing incomplete
            // triple is ignored.
            if (idx[i] >= pos.size() || idx[i + 1] >= pos.size() || idx[i + 2] >= pos.size())
                continue;
            out.push_back({{world(pos[idx[i]]), world(pos[idx[i + 1]]), world(pos[idx[i + 2]])}});
        }
    }
    return out;
}

} // namespace platform::collision
