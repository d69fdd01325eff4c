// Test helper: an axis-aligned box as a 3DS object, four vertices per side.
#pragma once

#include "platform/media/three_ds_writer.h"

#include <glm/vec3.hpp>

#include <array>
#include <functional>

namespace platform::media::testing {

struct BoxSide {
    glm::vec3 normal;
    std::array<glm::vec3, 4> corners; // counter-clockwise seen from outside
};

inline std::array<BoxSide, 6> boxSides(glm::vec3 lo, glm::vec3 hi) {
    return {{
        {{0, 0, -1}, {{{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}}}},
        {{0, 0, 1}, {{{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}}},
        {{0, -1, 0}, {{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}}},
        {{0, 1, 0}, {{{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}}},
        {{-1, 0, 0}, {{{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}}}},
        {{1, 0, 0}, {{{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}}},
    }};
}

// UV of corner k of side s: distinct per side so that a swap shows.
inline glm::vec2 boxUv(int side, int corner) {
    const float u = (corner == 1 || corner == 2) ? 1.0f : 0.0f;
    const float v = (corner >= 2) ? 1.0f : 0.0f;
    return {0.125f * static_cast<float>(side) + 0.1f * u, 0.5f * v + 0.25f};
}

// smoothing(side) gives the group mask of both triangles of a side.
inline ThreeDsObject boxObject(const QString& name, glm::vec3 lo, glm::vec3 hi,
                               const std::function<uint32_t(int)>& smoothing = nullptr) {
    ThreeDsObject o;
    o.name = name;
    const auto sides = boxSides(lo, hi);
    for (int s = 0; s < 6; ++s) {
        const auto base = static_cast<uint16_t>(o.vertices.size());
        for (int k = 0; k < 4; ++k) {
            o.vertices.push_back(sides[static_cast<size_t>(s)].corners[static_cast<size_t>(k)]);
            o.texCoords.push_back(boxUv(s, k));
        }
        o.faces.push_back({base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2)});
        o.faces.push_back({base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
        if (smoothing) {
            o.smoothingGroups.push_back(smoothing(s));
            o.smoothingGroups.push_back(smoothing(s));
        }
    }
    return o;
}

} // namespace platform::media::testing
