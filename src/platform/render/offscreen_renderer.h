// Off-screen rendering into a QImage of any size, for picture export, the
// article list and tests.  Owns its own OpenGL context (3.3 core requested)
// on an off-screen surface and a multisampled framebuffer, and draws with the
// same renderer and the same view hooks as the on-screen viewer.  Needs a
// QGuiApplication; use from the GUI thread.
#pragma once

#include "platform/render/renderer.h"
#include "platform/render/view.h"

#include <QImage>
#include <QSurfaceFormat>

#include <memory>

namespace platform::render {

class OffscreenRenderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool isValid() const;
    QString errorString() const;
    // The format the context was created with (profile, version).
    QSurfaceFormat format() const;

    // Runs the view's before hook, draws, reads the picture back and lets the
    // after hook paint on it.  A null image when the context is unusable.
    QImage render(const View& view, QSize size);
    // Draws the view without hooks and without reading back; for timing.
    void draw(const View& view, QSize size);
    // The picture of the last draw.
    QImage grab();
    // Samples of the current target (0 without multisampling).
    int samples() const;

    Renderer& renderer();
    // Makes the context current (for direct GL access by callers).
    bool makeCurrent();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform::render
