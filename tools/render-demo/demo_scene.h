// The demo kitchen: a textured 450 × 450 × 250 room with base and wall
// cabinets, an island and a window, lit like the planner's 3D view (window
// light, headlight on the camera, fill light) with darkening shadows.
#pragma once

#include "platform/render/view.h"
#include "platform/scene/shadow_volume.h"

namespace renderdemo {

struct DemoScene {
    platform::scene::Dummy root;
    platform::scene::MaterialLibrary library;
    platform::scene::ShadowVolume* volume = nullptr;
    platform::scene::Camera* camera = nullptr;

    DemoScene();
    platform::render::View view();
};

} // namespace renderdemo
