// Light frusta fitted to the receivers and casters, depth passes with a
// slope-scaled polygon offset; the scene shader adds a normal offset of about
// a texel, which keeps acne away without lifting shadows off their casters.
#include "platform/render/shadow_maps.h"

#include "platform/scene/kinds.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::render {

using namespace platform::scene;

namespace {

// Tangent of each cube face's half field of view: 2·atan(1.04) is about 92.2° instead of 90°, so
// neighbouring faces share a margin.
constexpr float kOmniTan = 1.04f; // cube faces overlap a little for the filter taps

// 64-bit FNV-1a over raw bytes: each byte is xored in, then the hash is multiplied by the FNV
// prime.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= c[i];
            h *= 1099511628211ull;
        }
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
};

// Hashes the object's address, its kind and the parameters that shape its mesh. FreeForm adds what
// mesh() returns and meshVersion(); kinds outside the switch contribute only address and kind.
void hashGeometry(Fnv& f, const SceneObject& o) {
    f.add(&o);
    f.add(o.kind());
    switch (o.kind()) {
    case Kind::FreeForm:
        f.add(static_cast<const FreeForm&>(o).mesh());
        f.add(static_cast<const FreeForm&>(o).meshVersion());
        break;
    case Kind::Box: {
        const auto& b = static_cast<const Box&>(o);
        f.add(b.width);
        f.add(b.height);
        f.add(b.depth);
        f.add(b.faces);
        break;
    }
    case Kind::Sphere: {
        const auto& s = static_cast<const Sphere&>(o);
        f.add(s.radius);
        f.add(s.slices);
        f.add(s.stacks);
        break;
    }
    case Kind::Cylinder: {
        const auto& c = static_cast<const Cylinder&>(o);
        f.add(c.topRadius);
        f.add(c.bottomRadius);
        f.add(c.height);
        f.add(c.slices);
        f.add(c.stacks);
        break;
    }
    default:
        break;
    }
}

// Up vector for lookAt: Y, unless the direction is within |y| ≥ 0.99 of the Y axis, where Z is
// used so the view basis does not degenerate.
glm::vec3 perpendicular(const glm::vec3& d) {
    return std::fabs(d.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
}

// Distance from p to the nearest point of the box, 0 when p lies inside it.
float distanceToBounds(const glm::vec3& p, const Bounds& b) {
    const glm::vec3 q = glm::clamp(p, b.min, b.max);
    return glm::length(p - q);
}

// Largest distance from p to the eight corners. Bit 0 of i picks max or min x, bit 1 picks y and
// bit 2 picks z.
float farthestCorner(const glm::vec3& p, const Bounds& b) {
    float d = 0.0f;
    for (int i = 0; i < 8; ++i)
        d = std::max(d, glm::length(glm::vec3(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                              i & 4 ? b.max.z : b.min.z) -
                                    p));
    return d;
}

// Conservative test in clip space. The box is rejected only when all eight corners lie beyond the
// same plane, so a box near a frustum corner may pass without being visible.
bool intersectsFrustum(const glm::mat4& vp, const Bounds& b) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c =
            vp * glm::vec4(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside)
        if (n == 8)
            return false;
    return true;
}

// Column-major: it maps clip x, y, z from -1..1 to 0..1 (x' = 0.5x + 0.5w), giving texture
// coordinates and depth after the divide.
const glm::mat4 kBias(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);

} // namespace

// Reuses the texture when the size matches and it has enough layers. On recreation the layer count
// never shrinks (old 3, want 1 gives 3). The signatures are zeroed, so every light is rendered
// into the new maps.
void ShadowMaps::ensureTexture(GL& gl, GLuint& texture, int& size, int& layers, int wantSize, int wantLayers) {
    if (texture && size == wantSize && layers >= wantLayers)
        return;
    if (texture)
        gl.glDeleteTextures(1, &texture);
    size = wantSize;
    layers = std::max(wantLayers, layers);
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    gl.glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, layers, 0, GL_DEPTH_COMPONENT,
                    GL_UNSIGNED_INT, nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    std::fill(signatures_.begin(), signatures_.end(), 0); // contents are gone
}

void ShadowMaps::update(GL& gl, GLuint depthProgram, GLint viewProjectionLocation, GeometryCache& geometry,
                        const FrameScene& frame, int spotSize, int omniSize, unsigned frameNumber) {
    // Cleared first so that the early returns below leave no slots or matrices from an earlier
    // frame.
    slots_.clear();
    matrices_.clear();
    stats_ = {};
    if (!frame.volume || frame.shadowLights.empty())
        return;

    Bounds scene = frame.receiverBounds;
    scene.add(frame.casterBounds);
    if (scene.empty())
        return;

    // Plan the layers of every light.
    plans_.clear();
    int spotLayers = 0, omniLayers = 0;
    for (const LightItem& l : frame.shadowLights) {
        ShadowSlot slot;
        // Parallel light: the eye sits two radii out along toLight, with the radius being half the
        // diagonal plus 1. The box corners are taken into light view, where visible points have
        // negative z. That gives near -max.z - 1 and far -min.z + 1, each with a unit margin.
        if (l.position.w == 0.0f) { // parallel: orthographic box around everything
            const glm::vec3 toLight = glm::normalize(glm::vec3(l.position));
            const glm::vec3 centre = 0.5f * (scene.min + scene.max);
            const float radius = 0.5f * glm::length(scene.max - scene.min) + 1.0f;
            const glm::mat4 view = glm::lookAt(centre + toLight * radius * 2.0f, centre, perpendicular(toLight));
            Bounds lb;
            for (int i = 0; i < 8; ++i)
                lb.add(glm::vec3(view * glm::vec4(i & 1 ? scene.max.x : scene.min.x, i & 2 ? scene.max.y : scene.min.y,
                                                  i & 4 ? scene.max.z : scene.min.z, 1.0f)));
            const glm::mat4 proj = glm::ortho(lb.min.x, lb.max.x, lb.min.y, lb.max.y, -lb.max.z - 1.0f, -lb.min.z + 1.0f);
            slot.light = glm::vec4(toLight, 0.0f);
            slot.layer = {spotLayers, 1, 0, 0};
            // World units per texel, fixed for the whole map (y = 0). For example, an extent of
            // 200 with spotSize 2048 gives about 0.098.
            slot.texel = {std::max(lb.max.x - lb.min.x, lb.max.y - lb.min.y) / static_cast<float>(spotSize), 0.0f, 0, 0};
            plans_.push_back({proj * view, 0, spotLayers++});
        } else {
            const glm::vec3 pos(l.position);
            // far is 1% plus 1 beyond the farthest corner. near is 90% of the distance to the
            // caster bounds, clamped to [1, far/2]. A light 10 units from its casters gets 9; a
            // light inside the bounds gets 1.
            const float farPlane = farthestCorner(pos, scene) * 1.01f + 1.0f;
            const float nearPlane = std::clamp(distanceToBounds(pos, frame.casterBounds) * 0.9f, 1.0f, farPlane * 0.5f);
            slot.light = glm::vec4(pos, 1.0f);
            // A cone with cosCutOff above 0.05 (half angle under about 87°) gets one perspective
            // layer. Anything wider gets six cube faces. The half angle is padded by 1° and capped
            // at 85°: cos 0.5 gives 60° + 1° = 61°, so the field of view is 122°.
            if (l.cosCutOff >= -1.0f && l.cosCutOff > 0.05f) { // a cone narrower than a half space
                const float halfAngle = std::min(std::acos(l.cosCutOff) + glm::radians(1.0f), glm::radians(85.0f));
                const glm::mat4 proj = glm::perspective(2.0f * halfAngle, 1.0f, nearPlane, farPlane);
                const glm::mat4 view = glm::lookAt(pos, pos + l.spotDirection, perpendicular(l.spotDirection));
                slot.layer = {spotLayers, 1, 0, 0};
                // Texel size per unit distance from the light (y = 1), to be scaled by distance in
                // the shader.
                slot.texel = {2.0f * std::tan(halfAngle) / static_cast<float>(spotSize), 1.0f, 0, 0};
                plans_.push_back({proj * view, 0, spotLayers++});
            } else {
                const glm::mat4 proj = glm::perspective(2.0f * std::atan(kOmniTan), 1.0f, nearPlane, farPlane);
                static const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
                slot.layer = {omniLayers, 6, 1, 0};
                slot.texel = {2.0f * kOmniTan / static_cast<float>(omniSize), 1.0f, 0, 0};
                for (const glm::vec3& a : axes)
                    plans_.push_back({proj * glm::lookAt(pos, pos + a, perpendicular(a)), 1, omniLayers++});
            }
        }
        slots_.push_back(slot);
    }
    // Only the maps in use this frame are (re)allocated; an unused map keeps its texture.
    if (spotLayers)
        ensureTexture(gl, spotTexture_, spotSize_, spotLayers_, spotSize, spotLayers);
    if (omniLayers)
        ensureTexture(gl, omniTexture_, omniSize_, omniLayers_, omniSize, omniLayers);

    // One matrix list for the shader: the spot layers, then the omni layers.
    for (ShadowSlot& s : slots_)
        s.layer.w = s.layer.z == 0 ? s.layer.x : spotLayers + s.layer.x;
    matrices_.assign(static_cast<size_t>(spotLayers + omniLayers), glm::mat4(1.0f));
    for (const LayerPlan& p : plans_)
        matrices_[static_cast<size_t>(p.map == 0 ? p.layer : spotLayers + p.layer)] = kBias * p.viewProjection;

    // What the maps depend on besides each light: the casters.
    Fnv casters;
    for (const CasterItem& c : frame.casters) {
        hashGeometry(casters, *c.object);
        casters.add(c.world);
    }
    casters.add(scene.min);
    casters.add(scene.max);
    // Signatures grow but never shrink. A slot index may hold a different light next frame, but
    // the slot itself is part of the signature, so that change is caught.
    signatures_.resize(std::max(signatures_.size(), slots_.size()), 0);

    // Casters grouped by mesh, for instanced drawing.
    casterMeshes_.resize(frame.casters.size());
    casterOrder_.resize(frame.casters.size());
    for (size_t i = 0; i < frame.casters.size(); ++i) {
        casterMeshes_[i] = geometry.meshFor(gl, *frame.casters[i].object, frameNumber);
        casterOrder_[i] = i;
    }
    // Caster indices are sorted by mesh pointer so casters sharing a mesh are adjacent and
    // planLayer can merge them into instanced runs.
    std::sort(casterOrder_.begin(), casterOrder_.end(),
              [this](size_t a, size_t b) { return casterMeshes_[a] < casterMeshes_[b]; });

    // Plan the layers whose light or casters changed.
    instanceData_.clear();
    runs_.clear();
    std::vector<const LayerPlan*> toRender;
    layerRuns_.clear();
    size_t planIndex = 0;
    // plans_ was filled in slot order, one layer per spot or parallel light and six per omni
    // light. planIndex therefore reaches each slot's layers by advancing by layer.y.
    for (size_t i = 0; i < slots_.size(); ++i) {
        const ShadowSlot& slot = slots_[i];
        // A copy, so the caster hash is computed once and extended per light.
        Fnv sig = casters;
        sig.add(slot);
        sig.add(slot.layer.z == 0 ? spotSize : omniSize);
        for (int k = 0; k < slot.layer.y; ++k)
            sig.add(plans_[planIndex + static_cast<size_t>(k)].viewProjection);
        // A changed signature plans and renders all of that light's layers. Unchanged lights keep
        // the depth from the last render.
        if (sig.h != signatures_[i]) {
            for (int k = 0; k < slot.layer.y; ++k) {
                const size_t firstRun = runs_.size();
                planLayer(frame, plans_[planIndex + static_cast<size_t>(k)], firstRun);
                layerRuns_.emplace_back(firstRun, runs_.size() - firstRun);
                toRender.push_back(&plans_[planIndex + static_cast<size_t>(k)]);
            }
            signatures_[i] = sig.h;
        }
        planIndex += static_cast<size_t>(slot.layer.y);
    }
    stats_.lights = static_cast<int>(slots_.size());
    // When nothing changed, no GL work is done and the maps keep their contents.
    if (toRender.empty())
        return;

    instances_.upload(gl, instanceData_);
    if (!fbo_)
        gl.glGenFramebuffers(1, &fbo_);
    GLint previousFbo = 0;
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Depth-only framebuffer: no colour buffer is drawn or read.
    gl.glDrawBuffer(GL_NONE);
    gl.glReadBuffer(GL_NONE);
    gl.glUseProgram(depthProgram);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LESS);
    gl.glDepthMask(GL_TRUE);
    // Culling off, so both faces of a caster write depth; the polygon offset below (slope factor
    // 2, 4 units) pushes depth back against acne.
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_BLEND);
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    gl.glPolygonOffset(2.0f, 4.0f);
    for (size_t l = 0; l < toRender.size(); ++l) {
        const LayerPlan& plan = *toRender[l];
        const int size = plan.map == 0 ? spotSize : omniSize;
        gl.glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, plan.map == 0 ? spotTexture_ : omniTexture_,
                                     0, plan.layer);
        gl.glViewport(0, 0, size, size);
        gl.glClear(GL_DEPTH_BUFFER_BIT);
        gl.glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, &plan.viewProjection[0][0]);
        // layerRuns_ was filled in the same order as toRender, so index l matches.
        const auto [firstRun, runCount] = layerRuns_[l];
        for (size_t k = firstRun; k < firstRun + runCount; ++k) {
            const Run& run = runs_[k];
            gl.glBindVertexArray(run.mesh->vao);
            instances_.point(gl, run.first, false);
            gl.glDrawElementsInstanced(GL_TRIANGLES, run.mesh->triangleIndices, GL_UNSIGNED_INT, nullptr,
                                       static_cast<GLsizei>(run.count));
            ++stats_.casterDraws;
        }
        ++stats_.layersRendered;
    }
    gl.glDisable(GL_POLYGON_OFFSET_FILL);
    gl.glBindVertexArray(0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
}

// Walks the casters in mesh order and drops those whose bounds miss the layer's frustum, appending
// each kept caster's world matrix. A caster extends the last run when that run has the same mesh
// and ends at this instance; otherwise it starts a new run. The firstRun check keeps a run of the
// previous layer from being extended.
void ShadowMaps::planLayer(const FrameScene& frame, const LayerPlan& plan, size_t firstRun) {
    for (size_t idx : casterOrder_) {
        const GpuMesh* mesh = casterMeshes_[idx];
        const CasterItem& c = frame.casters[idx];
        if (!mesh || !intersectsFrustum(plan.viewProjection, c.bounds))
            continue;
        // Index of the instance about to be appended, counted in whole instances of
        // kDepthInstanceFloats floats.
        const size_t instance = instanceData_.size() / kDepthInstanceFloats;
        appendDepthInstance(instanceData_, c.world);
        if (runs_.size() > firstRun && runs_.back().mesh == mesh && runs_.back().first + runs_.back().count == instance)
            ++runs_.back().count;
        else
            runs_.push_back({mesh, instance, 1});
    }
}

// Zeroing the sizes and clearing the signatures makes the next update recreate the textures and
// render every light.
void ShadowMaps::release(GL& gl) {
    if (fbo_)
        gl.glDeleteFramebuffers(1, &fbo_);
    if (spotTexture_)
        gl.glDeleteTextures(1, &spotTexture_);
    if (omniTexture_)
        gl.glDeleteTextures(1, &omniTexture_);
    fbo_ = spotTexture_ = omniTexture_ = 0;
    instances_.release(gl);
    spotSize_ = spotLayers_ = omniSize_ = omniLayers_ = 0;
    signatures_.clear();
}

} // namespace platform::render
