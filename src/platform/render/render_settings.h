// What a viewer adds to the scene when it draws: background, the viewer's
// ambient light, the material library that resolves second textures, and the
// quality knobs of the shadow maps.
#pragma once

#include "platform/scene/material.h"

namespace platform::render {

using scene::Color;

struct RenderSettings {
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    // Global ambient light of the viewer (added as ambient × material ambient).
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    // Resolves Material::texture2Name (the reflection layer); none without it.
    const scene::MaterialLibrary* library = nullptr;
    // Draw the darkening shadows of shadow volumes in darkening mode.
    bool shadows = true;
    // Edge length of the shadow maps of spot and parallel lights, and of each
    // of the six faces of an omni light's map.
    int spotShadowMapSize = 2048;
    int omniShadowMapSize = 1024;
    // Four filtered shadow-map comparisons per light instead of one: softer
    // edges at about a quarter more shading time (for pictures).
    bool softShadows = false;
    // Above 0: light the picture like a drawing, with one white parallel
    // light of this diffuse level shining along the view instead of the
    // scene's lights, and no shadows, so that every surface facing the
    // viewer is lit the same (the plan view).  The light then only lifts
    // what is darker than a material's emission, so the plan's highlight
    // colours (selected green, group blue, collision red) keep their hue;
    // pure black and white emissions look as with plain adding.
    float viewLight = 0.0f;
    // Multisampling: the samples per pixel this view asks for (0 = none).
    // Off-screen targets use it directly; a viewer widget takes it into its
    // format before it is first shown.  It costs 2.6-3x per frame on a
    // software renderer, so only views that need smooth edges ask for it.
    // Where the target has no samples although the view asks for them (a
    // viewer on a software rasteriser), still frames are smoothed in screen
    // space instead.
    int samples = 4;

    bool operator==(const RenderSettings&) const = default;
};

} // namespace platform::render
