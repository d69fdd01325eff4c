// World-space shapes of a collision participant: its bounding box, oriented
// box and bounding sphere from its local extent and absolute matrix, and the
// triangles of a mesh.
#pragma once

#include "platform/collision/shape_tests.h"
#include "platform/media/mesh_data.h"
#include "platform/scene/scene_object.h"

#include <glm/mat4x4.hpp>

#include <optional>
#include <vector>

namespace platform::collision {

struct WorldShape {
    Aabb bounds;           // the bounding box of the eight transformed corners
    Obb box;               // the local extent, transformed
    BoundingSphere sphere; // centre of the extent, radius = length of the world half extents
};

// Shapes of a local extent under a matrix (scale included); nullopt for an
// extent that is empty along any axis.
std::optional<WorldShape> worldShapeOf(const scene::SceneObject::Extent& extent, const glm::dmat4& matrix);

// Triangles of all mesh objects (indexed triples, or consecutive positions
// when a mesh object has no indices) under a matrix.
std::vector<Triangle> worldTriangles(const media::MeshData& mesh, const glm::dmat4& matrix);

} // namespace platform::collision
