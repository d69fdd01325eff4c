// Interleaved vertex buffers (position, normal, texture coordinate) with a
// 32-bit index buffer per mesh.  Primitives use the scene's own tessellation
// so that drawn and picked triangles are the same.
#include "platform/render/geometry_cache.h"

#include "platform/scene/tessellation.h"

#include <glm/geometric.hpp>

#include <cstring>
#include <functional>

namespace platform::render {

namespace {
// Primitive entries are pruned by sweep only once their count passes this limit; below it, every
// primitive ever drawn stays on the GPU.
constexpr size_t kMaxPrimitives = 4096;

// Each face adds its unnormalised cross product to its three corners, so larger faces weigh more
// in the smooth normal. Faces with any index out of range are skipped. A vertex that no face
// touches, or whose sum cancels to zero, gets straight up (0, 1, 0). The output is reassigned in
// full, so one scratch vector can serve several objects.
void appendNormals(const media::MeshObject& m, std::vector<glm::vec3>& out) {
    // Meshes without normals get smooth normals from their faces.
    out.assign(m.positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        if (a >= out.size() || b >= out.size() || c >= out.size())
            continue;
        const glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        out[a] += n;
        out[b] += n;
        out[c] += n;
    }
    for (auto& n : out) {
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}
} // namespace

size_t GeometryCache::PrimitiveHash::operator()(const PrimitiveKey& k) const {
    size_t h = std::hash<int>()(k.kind);
    // Each field is folded in turn into the running value. Keys that hold the same numbers in
    // different fields (a box 1×2×3 against 2×1×3) therefore hash apart.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<float>()(k.a));
    mix(std::hash<float>()(k.b));
    mix(std::hash<float>()(k.c));
    mix(std::hash<int>()(k.i));
    mix(std::hash<int>()(k.j));
    return h;
}

// Free-form meshes are cached by the address of their data and primitives by their shape
// parameters. A lookup stamps the entry with frame. An entry whose upload produced no triangles is
// still kept, so such an object returns nullptr each frame without being uploaded again.
const GpuMesh* GeometryCache::meshFor(GL& gl, const scene::SceneObject& object, unsigned frame) {
    using scene::Kind;
    if (object.kind() == Kind::FreeForm) {
        const auto& ff = static_cast<const scene::FreeForm&>(object);
        const media::MeshData* data = ff.mesh();
        if (!data || data->objects.empty())
            return nullptr;
        auto it = meshes_.find(data);
        if (it != meshes_.end()) {
            // The same address may belong to new data once the old is gone.
            if (it->second.data.expired() || it->second.data.lock().get() != data) {
                free(gl, it->second.gpu);
                meshes_.erase(it);
                it = meshes_.end();
            }
        }
        if (it == meshes_.end()) {
            std::vector<const media::MeshObject*> objects;
            for (const auto& o : data->objects)
                objects.push_back(&o);
            // Every object of the mesh data goes into one buffer pair, so the whole free-form mesh
            // is a single draw.
            MeshEntry entry{ff.sharedMesh(), upload(gl, objects, false)};
            it = meshes_.emplace(data, entry).first;
        }
        it->second.gpu.lastUsed = frame;
        return it->second.gpu.triangleIndices > 0 ? &it->second.gpu : nullptr;
    }

    // Unused fields stay zero, so two spheres with the same radius, slices and stacks share one
    // entry whatever else differs. Box faces are masked with AllFaces, so bits outside that mask
    // do not split entries.
    PrimitiveKey key{static_cast<int>(object.kind()), 0, 0, 0, 0, 0};
    switch (object.kind()) {
    case Kind::Box: {
        const auto& b = static_cast<const scene::Box&>(object);
        key = {key.kind, b.width, b.height, b.depth, static_cast<int>(b.faces & scene::Box::AllFaces), 0};
        break;
    }
    case Kind::Sphere: {
        const auto& s = static_cast<const scene::Sphere&>(object);
        key = {key.kind, s.radius, 0, 0, s.slices, s.stacks};
        break;
    }
    case Kind::Cylinder: {
        const auto& c = static_cast<const scene::Cylinder&>(object);
        key = {key.kind, c.topRadius, c.bottomRadius, c.height, c.slices, c.stacks};
        break;
    }
    default:
        return nullptr;
    }
    auto it = primitives_.find(key);
    if (it == primitives_.end()) {
        const media::MeshObject m = scene::tessellate(object);
        // Only boxes ask for quad outlines. The tessellated mesh is a temporary; only its GPU copy
        // is kept.
        it = primitives_.emplace(key, upload(gl, {&m}, object.kind() == Kind::Box)).first;
    }
    it->second.lastUsed = frame;
    return it->second.triangleIndices > 0 ? &it->second : nullptr;
}

// Objects are concatenated into one interleaved array of 8 floats per vertex: position, normal,
// texture coordinate. Their indices are rebased into that array. Quad outlines are appended after
// the triangles in the same index buffer, and lineIndices tells the drawing code where they start.
GpuMesh GeometryCache::upload(GL& gl, const std::vector<const media::MeshObject*>& objects, bool outlineQuads) {
    std::vector<float> vertices;
    std::vector<uint32_t> indices, lines;
    std::vector<glm::vec3> generated;
    for (const media::MeshObject* m : objects) {
        // Vertices already written from earlier objects. For example, after a 24-vertex object
        // base is 24, so the next object's index 0 becomes 24.
        const auto base = static_cast<uint32_t>(vertices.size() / 8);
        const bool hasNormals = m->normals.size() == m->positions.size();
        if (!hasNormals)
            appendNormals(*m, generated);
        const std::vector<glm::vec3>& normals = hasNormals ? m->normals : generated;
        for (size_t i = 0; i < m->positions.size(); ++i) {
            const glm::vec3& p = m->positions[i];
            const glm::vec3& n = normals[i];
            // Vertices beyond the texture coordinates get (0, 0).
            const glm::vec2 uv = i < m->texCoords.size() ? m->texCoords[i] : glm::vec2(0.0f);
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        // A trailing partial triangle is dropped: 10 indices give a count of 9.
        const size_t count = m->indices.size() / 3 * 3;
        for (size_t i = 0; i < count; i += 3) {
            const uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
            // A triangle with any index past this object's vertices is skipped whole rather than
            // clamped.
            if (a < m->positions.size() && b < m->positions.size() && c < m->positions.size())
                indices.insert(indices.end(), {base + a, base + b, base + c});
        }
        // Every run of four consecutive vertices is taken as a quad and gives its four edges as
        // line pairs. A box tessellated to 24 vertices yields 6 quads and 48 line indices.
        if (outlineQuads)
            for (uint32_t q = 0; q + 3 < m->positions.size(); q += 4)
                lines.insert(lines.end(), {base + q, base + q + 1, base + q + 1, base + q + 2, base + q + 2,
                                           base + q + 3, base + q + 3, base + q});
    }
    GpuMesh g;
    // Counted even when the result is empty, so stats reports attempts, not buffers made.
    ++uploads_;
    // With no valid triangle nothing is created, and the returned all-zero mesh makes meshFor
    // answer nullptr.
    if (indices.empty())
        return g;
    g.triangleIndices = static_cast<GLsizei>(indices.size());
    g.lineIndices = static_cast<GLsizei>(lines.size());
    indices.insert(indices.end(), lines.begin(), lines.end());
    gl.glGenVertexArrays(1, &g.vao);
    gl.glBindVertexArray(g.vao);
    gl.glGenBuffers(1, &g.vbo);
    gl.glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                    GL_STATIC_DRAW);
    // Binding the index buffer while the vertex array is bound records it in that array, so
    // drawing needs only the array bound.
    gl.glGenBuffers(1, &g.ibo);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                    indices.data(), GL_STATIC_DRAW);
    // Stride 32 bytes: position at byte 0, normal at 12, texture coordinate at 24, as attributes
    // 0, 1 and 2. Attributes 3 and up are left for the instance data.
    const GLsizei stride = 8 * sizeof(float);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    gl.glBindVertexArray(0);
    return g;
}

void GeometryCache::free(GL& gl, GpuMesh& mesh) {
    if (mesh.vao)
        gl.glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vbo)
        gl.glDeleteBuffers(1, &mesh.vbo);
    if (mesh.ibo)
        gl.glDeleteBuffers(1, &mesh.ibo);
    // Zeroing the handles lets a freed mesh be freed again without deleting anything twice.
    mesh = GpuMesh{};
}

// Mesh entries are dropped only when their data has expired. Primitives are pruned, and only by
// age, once there are more than kMaxPrimitives of them.
void GeometryCache::sweep(GL& gl, unsigned minFrame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.data.expired()) {
            free(gl, it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    if (primitives_.size() <= kMaxPrimitives)
        return;
    for (auto it = primitives_.begin(); it != primitives_.end();) {
        if (it->second.lastUsed < minFrame) {
            free(gl, it->second);
            it = primitives_.erase(it);
        } else {
            ++it;
        }
    }
}

void GeometryCache::release(GL& gl) {
    for (auto& [key, entry] : meshes_)
        free(gl, entry.gpu);
    for (auto& [key, mesh] : primitives_)
        free(gl, mesh);
    meshes_.clear();
    primitives_.clear();
}

GeometryCacheStats GeometryCache::stats() const {
    // Meshes and primitives are counted together.
    return {static_cast<int>(meshes_.size() + primitives_.size()), uploads_};
}

} // namespace platform::render
