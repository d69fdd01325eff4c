// Triangle meshes as read from a 3DS blob, in the file's own coordinates.
#pragma once

#include <QString>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace platform::media {

struct MeshObject {
    QString name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // one per position, unit length
    std::vector<glm::vec2> texCoords; // one per position, or empty when the file has none
    std::vector<uint32_t> indices;    // three per triangle
};

struct MeshData {
    std::vector<MeshObject> objects;
    glm::vec3 min{0.0f}; // extents over all objects
    glm::vec3 max{0.0f};
};

} // namespace platform::media
