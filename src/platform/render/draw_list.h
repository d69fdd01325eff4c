// One frame's worth of what to draw, gathered from the scene graph on the
// CPU: the visible objects with their world matrices and materials (opaque
// and blended apart), the lights in world space, the HUD texts, and the
// shadow casters and receivers of the first shadow volume in darkening mode.
#pragma once

#include "platform/scene/shadow_volume.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace platform::render {

struct GpuMesh;

struct Bounds {
    glm::vec3 min{1e30f}, max{-1e30f};
    bool empty() const { return min.x > max.x; }
    void add(const glm::vec3& p);
    void add(const Bounds& b);
};

// World-space bounds of an object's own geometry under a world matrix.
Bounds worldBounds(const scene::SceneObject& object, const glm::mat4& world);

struct DrawItem {
    const scene::SceneObject* object = nullptr;
    glm::mat4 world{1.0f};
    const scene::Material* material = nullptr;
    const scene::Material* layer = nullptr; // the reflection layer's material
    bool receivesShadow = false;
    bool caster = false;
    float distance = 0.0f; // from the eye, for back-to-front order
    // Filled in by the renderer.
    uint64_t programKey = 0;
    const GpuMesh* mesh = nullptr;
    bool mirrored = false;
    int instance = 0;
};

struct LightItem {
    const scene::Light* light = nullptr;
    glm::vec4 position{0.0f};      // w = 0: xyz points towards the (parallel) light
    glm::vec3 spotDirection{0.0f}; // world-space cone axis
    float cosCutOff = -2.0f;       // below -1: no cone
    glm::vec4 ambient{0.0f}, diffuse{0.0f}, specular{0.0f};
    glm::vec4 attenuation{1.0f, 0.0f, 0.0f, 0.0f}; // constant, linear, quadratic, spot exponent
};

LightItem worldLight(const scene::Light& light, const glm::mat4& world);

struct CasterItem {
    const scene::SceneObject* object = nullptr;
    glm::mat4 world{1.0f};
    Bounds bounds;
};

struct FrameScene {
    std::vector<DrawItem> opaque, blended;
    std::vector<LightItem> lights; // the shining ones, at most kMaxLights
    std::vector<const scene::HudText*> huds;
    const scene::ShadowVolume* volume = nullptr;
    std::vector<LightItem> shadowLights;
    std::vector<CasterItem> casters;
    std::vector<const scene::SceneObject*> activeCasters; // sorted
    Bounds receiverBounds, casterBounds;
    void clear();
};

struct CollectOptions {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    const scene::MaterialLibrary* library = nullptr;
    bool shadows = true;
    int maxLights = 8;
    int maxShadowLights = 4;
};

// Fills out (reusing its storage).  Objects are drawn when visible with all
// their parents, have geometry, lie in the view and their diffuse alpha is not
// 0; lights shine wherever they hang; receivers are the objects under the
// first shadow volume in darkening mode.
void collectFrame(const scene::SceneObject& root, const CollectOptions& options, FrameScene& out);

} // namespace platform::render
