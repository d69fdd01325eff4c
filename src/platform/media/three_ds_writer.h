// Writes named triangle meshes as a 3DS blob (for the catalog builder).
#pragma once

#include <QByteArray>
#include <QString>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace platform::media {

struct ThreeDsMaterial {
    QString name;
    glm::vec3 diffuse{0.8f}; // 0..1 per channel, stored as 8-bit colour
};

// Faces (by index into ThreeDsObject::faces) that wear one material.
struct ThreeDsFaceGroup {
    QString material;
    std::vector<uint16_t> faces;
};

struct ThreeDsObject {
    QString name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> texCoords;             // empty, or one per vertex
    std::vector<std::array<uint16_t, 3>> faces;   // counter-clockwise seen from the front
    std::vector<uint32_t> smoothingGroups;        // empty (all 0), or one bit mask per face
    std::vector<ThreeDsFaceGroup> materialGroups; // may be empty
};

// Vertices go out in file coordinates with an identity local matrix and
// master scale 1, so a reader sees them unchanged. Throws MediaError for
// anything the format cannot hold: no objects, an object without faces,
// more than 65535 vertices or faces, index out of range, mismatching
// texture coordinate or smoothing group counts, non-finite coordinates,
// names with NUL or non-Latin-1 characters, or an undefined material.
QByteArray write3ds(const std::vector<ThreeDsObject>& objects,
                    const std::vector<ThreeDsMaterial>& materials = {});

} // namespace platform::media
