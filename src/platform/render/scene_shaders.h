// GLSL sources of the renderer: the lit scene pass, the depth pass of the
// shadow maps and the screen-space HUD text.
#pragma once

namespace platform::render::shaders {

constexpr int kMaxLights = 8;
constexpr int kMaxShadowLights = 4;
constexpr int kMaxShadowLayers = 24; // six per omni light

extern const char* const sceneVertex;
extern const char* const sceneFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const hudVertex;
extern const char* const hudFragment;

} // namespace platform::render::shaders
