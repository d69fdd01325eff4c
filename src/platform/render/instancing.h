// Per-instance vertex data: objects that share a mesh and a material are
// drawn with one instanced call (software rasterisers pay dearly per call).
// Layout per instance: model matrix (attributes 3-6), normal matrix (7-9),
// caster flag (10); the depth passes use the model matrix only.
#pragma once

#include "platform/render/gl_api.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <cstddef>
#include <vector>

namespace platform::render {

constexpr int kSceneInstanceFloats = 26;
constexpr int kDepthInstanceFloats = 16;

void appendSceneInstance(std::vector<float>& out, const glm::mat4& model, const glm::mat3& normal, bool caster);
void appendDepthInstance(std::vector<float>& out, const glm::mat4& model);

// A vertex buffer refilled every frame; keeps its storage between frames.
class InstanceBuffer {
public:
    void upload(GL& gl, const std::vector<float>& data);
    // Points the bound vertex array's instance attributes at instance
    // `first`; scene layout when scene, else model matrices only.
    void point(GL& gl, size_t first, bool scene) const;
    void release(GL& gl);

private:
    GLuint id_ = 0;
    size_t capacity_ = 0; // bytes
};

} // namespace platform::render
