// A viewer's description: which scene, through which camera, with which
// settings, and the hooks that run around every render.  Shared by the
// on-screen viewer widget and the off-screen renderer so that both draw the
// same picture.
#pragma once

#include "platform/render/render_settings.h"
#include "platform/scene/kinds.h"

#include <QPainter>
#include <QSize>

#include <functional>

namespace platform::render {

struct View {
    scene::SceneObject* root = nullptr;
    scene::Camera* camera = nullptr;
    RenderSettings settings;
    // Runs before the scene is drawn (may change the scene).
    std::function<void()> beforeRender;
    // Runs after the scene is drawn, painting onto the finished picture
    // (size in pixels).
    std::function<void(QPainter&, QSize)> afterRender;
};

} // namespace platform::render
