// The scene renderer: draws a scene graph through a camera into the current
// OpenGL context (3.3, core or compatibility profile) with the projection of
// platform/scene/camera_projection.h, so that what is drawn at a pixel is what
// the picking layer finds there.  GL objects (meshes, textures, shadow maps)
// are cached between frames; create, use and release it with one context
// current.
#pragma once

#include "platform/render/render_settings.h"
#include "platform/scene/kinds.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace platform::render {

struct FrameStats {
    int opaqueItems = 0;
    int blendedItems = 0;
    int drawCalls = 0;        // scene pass
    int shadowLights = 0;
    int shadowLayersRendered = 0;
    int shadowCasterDraws = 0;
    int shadowMasksRendered = 0; // the per-pixel shadow terms recomputed this frame (0 or 1)
    int hudTexts = 0;
    // The view asked for smooth edges and the target has no samples: the
    // picture was smoothed (a still frame), or was left as drawn because the
    // camera moved since the previous frame: drawing it again unchanged
    // gives the smoothed picture.
    bool edgesSmoothed = false;
    bool smoothingDeferred = false;
    // Totals since creation.
    long long textureUploads = 0;
    long long meshUploads = 0;
    int cachedTextures = 0;
    int cachedMeshes = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders in the current context; false with a message when
    // the context cannot run them.
    bool initialize(QString* error = nullptr);
    bool isInitialized() const;

    // Draws the scene below root through camera into framebuffer (0 for the
    // context's default) of size pixels.  HUD texts are drawn last, centred on
    // their positions.  Leaves depth test, culling and blending off and the
    // framebuffer bound, ready for a QPainter overlay.
    void render(const scene::SceneObject& root, const scene::Camera& camera, const RenderSettings& settings,
                QSize size, unsigned framebuffer);

    // Outlines rectangle (pixels from the top left) over the picture in
    // framebuffer, line pixels wide along its inside, with the HUD texts'
    // program: a frame costs no program of its own.
    void drawFrame(QRect rectangle, const scene::Color& color, int line, QSize size, unsigned framebuffer);

    const FrameStats& lastFrame() const;

    // Frees every GL object; the context must be current.  Also done by the
    // destructor when the context is current then.
    void releaseResources();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform::render
