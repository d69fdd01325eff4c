// A viewer's description: which scene, through which camera, with which
// settings, and the hooks that run around every render.  Shared by the
// on-screen viewer widget and the off-screen renderer so that both draw the
// same picture.
#pragma once

#include "platform/render/render_settings.h"
#include "platform/scene/kinds.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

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
    // A frame outlined one pixel wide over the finished picture (the rubber
    // band's measuring frame), in pixels of the view, asked after
    // beforeRender.  The on-screen viewer draws it with the renderer's HUD
    // program: a painter on an OpenGL picture would set up Qt's paint engine
    // with its programs, megabytes for a rectangle.
    std::function<std::optional<QRect>()> frame;
    QColor frameColor = Qt::blue;
};

} // namespace platform::render
