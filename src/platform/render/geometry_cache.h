// GPU copies of the triangles of scene objects: free-form meshes by their
// shared mesh data, primitives by their size parameters.  Uploads happen once;
// entries nobody drew for a while, and meshes whose data is gone, are freed.
#pragma once

#include "platform/render/gl_api.h"
#include "platform/scene/kinds.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::render {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei triangleIndices = 0;
    // Outline of the quads of a box (two indices per edge), after the triangles.
    GLsizei lineIndices = 0;
    unsigned lastUsed = 0;
};

struct GeometryCacheStats {
    int meshes = 0;
    long long uploads = 0;
};

class GeometryCache {
public:
    // The mesh of an object with geometry, uploaded on first use; nullptr
    // for objects without triangles.
    const GpuMesh* meshFor(GL& gl, const scene::SceneObject& object, unsigned frame);
    // Frees entries unused since before minFrame and meshes whose data is gone.
    void sweep(GL& gl, unsigned minFrame);
    void release(GL& gl);
    GeometryCacheStats stats() const;

private:
    struct PrimitiveKey {
        int kind;
        float a, b, c;
        int i, j;
        bool operator==(const PrimitiveKey&) const = default;
    };
    struct PrimitiveHash {
        size_t operator()(const PrimitiveKey& k) const;
    };
    struct MeshEntry {
        std::weak_ptr<const media::MeshData> data;
        GpuMesh gpu;
    };

    GpuMesh upload(GL& gl, const std::vector<const media::MeshObject*>& objects, bool outlineQuads);
    static void free(GL& gl, GpuMesh& mesh);

    std::unordered_map<const media::MeshData*, MeshEntry> meshes_;
    std::unordered_map<PrimitiveKey, GpuMesh, PrimitiveHash> primitives_;
    long long uploads_ = 0;
};

} // namespace platform::render
