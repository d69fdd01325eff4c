// Instance data packing and attribute pointers.
#include "platform/render/instancing.h"

namespace platform::render {

// Writes 16 + 9 + 1 = 26 floats, matching kSceneInstanceFloats, in glm's column-major order. The
// flag is 1 or 0 as a float.
void appendSceneInstance(std::vector<float>& out, const glm::mat4& model, const glm::mat3& normal, bool caster) {
    const float* m = &model[0][0];
    out.insert(out.end(), m, m + 16);
    const float* n = &normal[0][0];
    out.insert(out.end(), n, n + 9);
    out.push_back(caster ? 1.0f : 0.0f);
}

void appendDepthInstance(std::vector<float>& out, const glm::mat4& model) {
    const float* m = &model[0][0];
    out.insert(out.end(), m, m + 16);
}

// Storage grows to 1.5 times the needed size when it is too small: 1000 bytes become 1500. Every
// call respecifies the whole storage before writing, so shrinking frames keep the larger capacity.
// Empty data leaves the buffer created but unwritten.
void InstanceBuffer::upload(GL& gl, const std::vector<float>& data) {
    if (!id_)
        gl.glGenBuffers(1, &id_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, id_);
    const size_t bytes = data.size() * sizeof(float);
    if (bytes > capacity_) {
        capacity_ = bytes + bytes / 2;
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old contents so that the driver need not wait for them.
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes)
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

void InstanceBuffer::point(GL& gl, size_t first, bool scene) const {
    gl.glBindBuffer(GL_ARRAY_BUFFER, id_);
    const int floats = scene ? kSceneInstanceFloats : kDepthInstanceFloats;
    const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
    // Byte offset of instance first. With the scene layout (stride 104) and first = 3 it is 312.
    const size_t base = first * static_cast<size_t>(stride);
    auto at = [base](size_t offsetFloats) { return reinterpret_cast<const void*>(base + offsetFloats * sizeof(float)); };
    // The four model-matrix columns go to attributes 3-6. Divisor 1 advances them once per
    // instance, not per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        gl.glEnableVertexAttribArray(3 + c);
        gl.glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(c * 4));
        gl.glVertexAttribDivisor(3 + c, 1);
    }
    for (GLuint c = 0; c < 4; ++c) {
        // The depth layout disables 7-10, so a vertex array last pointed at scene data stops
        // reading them with the old pointers.
        if (!scene) {
            gl.glDisableVertexAttribArray(7 + c);
            continue;
        }
        gl.glEnableVertexAttribArray(7 + c);
        // Attributes 7-9 take the normal-matrix columns at floats 16, 19 and 22, and attribute 10
        // takes the single caster float at 25.
        gl.glVertexAttribPointer(7 + c, c < 3 ? 3 : 1, GL_FLOAT, GL_FALSE, stride, at(16 + c * 3));
        gl.glVertexAttribDivisor(7 + c, 1);
    }
}

void InstanceBuffer::release(GL& gl) {
    if (id_)
        gl.glDeleteBuffers(1, &id_);
    id_ = 0;
    capacity_ = 0;
}

} // namespace platform::render
