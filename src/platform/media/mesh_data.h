// Triangle mesh data as read from a 3DS blob: one or more mesh objects in the
// file's own coordinates and units, with the overall extents.
#pragma once

#include <QString>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace platform::media {

struct MeshObject {
    QString name;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> texCoords;
    std::vector<uint32_t> indices;
};

struct MeshData {
    std::vector<MeshObject> objects;
    glm::vec3 min{0.0f}, max{0.0f};
};

} // namespace platform::media
