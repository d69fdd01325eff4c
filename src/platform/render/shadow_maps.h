// Depth maps of the shadow lights, rendered from the casters only: one layer
// per spot or parallel light, six (cube faces) per omni light.  A light's
// layers are rendered again only when the light, the map size or a caster
// changed since the last frame.
#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/geometry_cache.h"
#include "platform/render/instancing.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace platform::render {

struct ShadowSlot {
    glm::vec4 light{0.0f};   // w = 1: position, w = 0: direction towards the light
    glm::ivec4 layer{0};     // first layer, layer count (1 or 6), map (0 spot, 1 omni), first matrix
    glm::vec4 texel{0.0f};   // texel size in world units; per unit distance when y = 1
};

struct ShadowStats {
    int lights = 0;
    int layersRendered = 0; // this frame
    int casterDraws = 0;    // this frame
};

class ShadowMaps {
public:
    // Prepares the maps of frame.shadowLights; viewProjectionLocation is the
    // depth program's uViewProjection.
    void update(GL& gl, GLuint depthProgram, GLint viewProjectionLocation, GeometryCache& geometry,
                const FrameScene& frame, int spotSize, int omniSize, unsigned frameNumber);
    const std::vector<ShadowSlot>& lightSlots() const { return slots_; }
    // Per layer: world → shadow-map texture coordinates and depth (0..1).
    const std::vector<glm::mat4>& matrices() const { return matrices_; }
    GLuint spotTexture() const { return spotTexture_; }
    GLuint omniTexture() const { return omniTexture_; }
    const ShadowStats& stats() const { return stats_; }
    void release(GL& gl);

private:
    struct LayerPlan {
        glm::mat4 viewProjection;
        int map;
        int layer;
    };
    void ensureTexture(GL& gl, GLuint& texture, int& size, int& layers, int wantSize, int wantLayers);
    struct Run {
        const GpuMesh* mesh;
        size_t first, count;
    };
    // Collects the casters in the layer's view as instanced runs (from firstRun on).
    void planLayer(const FrameScene& frame, const LayerPlan& plan, size_t firstRun);

    std::vector<ShadowSlot> slots_;
    std::vector<glm::mat4> matrices_;
    std::vector<LayerPlan> plans_;
    std::vector<uint64_t> signatures_; // per light slot, of the last render
    std::vector<const GpuMesh*> casterMeshes_;
    std::vector<size_t> casterOrder_; // casters by mesh
    std::vector<float> instanceData_;
    std::vector<Run> runs_;
    std::vector<std::pair<size_t, size_t>> layerRuns_; // per layer to render: first run, run count
    InstanceBuffer instances_;
    GLuint fbo_ = 0;
    GLuint spotTexture_ = 0, omniTexture_ = 0;
    int spotSize_ = 0, spotLayers_ = 0, omniSize_ = 0, omniLayers_ = 0;
    ShadowStats stats_;
};

} // namespace platform::render
