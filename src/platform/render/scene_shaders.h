// GLSL sources of the renderer.  The lit scene pass is generated per
// combination of lights, shadow maps and material features: software
// rasterisers run both sides of every branch, so each program carries only
// the code its objects need, with every uniform array addressed by constants.
#pragma once

#include <cstdint>
#include <string>

namespace platform::render::shaders {

constexpr int kMaxLights = 8;
constexpr int kMaxShadowLights = 4;
constexpr int kMaxShadowLayers = 24; // six per omni light

// SpotLinear: a spot whose exponent is 1 (falls off with the cosine itself).
enum class LightKind : uint8_t { Parallel, Point, Spot, SpotWithExponent, SpotLinear };
enum class MapKind : uint8_t { Single, Omni }; // one layer (spot, parallel) or six
enum class Mapping : uint8_t { None, User, Sphere };
// Where a program takes its shadow terms from: the shadow maps themselves, or
// the screen-sized mask that holds them per pixel.  Writing the mask is a
// program of its own that outputs the terms of up to four lights instead of
// a colour.
enum class ShadowSource : uint8_t { Maps, MaskWrite, MaskRead };

struct SceneProgramKey {
    uint8_t lightCount = 0;
    LightKind lights[kMaxLights] = {};
    // Bit i: light i weakens with distance (linear or quadratic terms).
    uint8_t distanceAttenuation = 0;
    uint8_t shadowCount = 0; // 0 for objects that receive no shadows
    MapKind shadows[kMaxShadowLights] = {};
    Mapping texture = Mapping::None;
    Mapping layer = Mapping::None;
    // How the texture and the reflection layer combine (codes of the
    // fragment shader: texture 1 decal, 2 modulate, 3 blend, 4 replace;
    // layer 1 add, 2 darken, 3 modulate).
    uint8_t textureMode = 2;
    uint8_t layerMode = 1;
    bool specular = false;
    bool blended = false;
    bool softShadows = false;
    ShadowSource shadowSource = ShadowSource::Maps;
    uint64_t pack() const;
};

std::string sceneVertexSource(const SceneProgramKey& key);
std::string sceneFragmentSource(const SceneProgramKey& key);

// Depth only, instanced like the scene pass and with the same position math:
// for the shadow maps (a light's view-projection) and the depth pre-pass.
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const hudVertex;
extern const char* const hudFragment;

} // namespace platform::render::shaders
