// Context, surface and framebuffer handling of the off-screen renderer.
#include "platform/render/offscreen_renderer.h"

#include "platform/render/gl_api.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>

#include <algorithm>

namespace platform::render {

struct OffscreenRenderer::Impl {
    QOpenGLContext context;
    QOffscreenSurface surface;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    // -1 until a target exists; samples() reports that as 0.
    int targetSamples = -1;
    Renderer renderer;
    QString error;
    bool valid = false;
    int maxSamples = 0;

    // Requests are clamped to what the driver allows: 8 with a maximum of 4 becomes 4. The target
    // is rebuilt only when size or sample count changes. On failure the target is null, so grab
    // returns a null image.
    bool ensureTarget(QSize size, int samples) {
        samples = std::clamp(samples, 0, maxSamples);
        if (target && target->size() == size && targetSamples == samples)
            return true;
        target.reset();
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        f.setSamples(samples);
        f.setInternalTextureFormat(GL_RGBA8);
        target = std::make_unique<QOpenGLFramebufferObject>(size, f);
        if (!target->isValid()) {
            error = QStringLiteral("cannot create a %1×%2 framebuffer").arg(size.width()).arg(size.height());
            target.reset();
            return false;
        }
        targetSamples = samples;
        return true;
    }
};

// Each failing step records its message and returns, leaving valid false. The sample limit is
// queried only after the renderer has initialized.
OffscreenRenderer::OffscreenRenderer() : d(std::make_unique<Impl>()) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    d->context.setFormat(format);
    if (!d->context.create()) {
        d->error = QStringLiteral("cannot create an OpenGL context");
        return;
    }
    d->surface.setFormat(d->context.format());
    d->surface.create();
    if (!d->surface.isValid() || !d->context.makeCurrent(&d->surface)) {
        d->error = QStringLiteral("cannot make the OpenGL context current");
        return;
    }
    if (!d->renderer.initialize(&d->error))
        return;
    GLint samples = 0;
    d->context.functions()->glGetIntegerv(GL_MAX_SAMPLES, &samples);
    d->maxSamples = samples;
    d->valid = true;
}

OffscreenRenderer::~OffscreenRenderer() {
    // GL objects can be deleted only with the context current. Without it they are left to the
    // context's own teardown.
    if (d->context.isValid() && d->context.makeCurrent(&d->surface)) {
        d->target.reset();
        d->renderer.releaseResources();
        d->context.doneCurrent();
    }
}

bool OffscreenRenderer::isValid() const { return d->valid; }
QString OffscreenRenderer::errorString() const { return d->error; }
QSurfaceFormat OffscreenRenderer::format() const { return d->context.format(); }
int OffscreenRenderer::samples() const { return std::max(d->targetSamples, 0); }
Renderer& OffscreenRenderer::renderer() { return d->renderer; }

bool OffscreenRenderer::makeCurrent() { return d->valid && d->context.makeCurrent(&d->surface); }

void OffscreenRenderer::draw(const View& view, QSize size) {
    if (!view.root || !view.camera || size.isEmpty() || !makeCurrent())
        return;
    if (!d->ensureTarget(size, view.settings.samples))
        return;
    d->renderer.render(*view.root, *view.camera, view.settings, size, d->target->handle());
    // Waits for the GPU, so a caller timing draw measures the finished frame.
    d->context.functions()->glFinish();
}

QImage OffscreenRenderer::grab() {
    if (!d->target || !makeCurrent())
        return {};
    // The flipped read turns OpenGL's bottom-up rows into top-down image rows. RGB32 drops the
    // alpha channel.
    return d->target->toImage(true).convertToFormat(QImage::Format_RGB32);
}

QImage OffscreenRenderer::render(const View& view, QSize size) {
    if (!d->valid)
        return {};
    // The before hook runs even if the draw later fails.
    if (view.beforeRender)
        view.beforeRender();
    draw(view, size);
    QImage image = grab();
    const std::optional<QRect> frame = view.frame ? view.frame() : std::nullopt;
    if (!image.isNull() && (view.afterRender || frame)) {
        QPainter painter(&image);
        if (view.afterRender)
            view.afterRender(painter, image.size());
        if (frame) {
            painter.setPen(QPen(view.frameColor, 1));
            painter.setBrush(Qt::NoBrush);
            // Shrunk by one pixel, so the 1-pixel pen outlines exactly the rect: a 100×50 frame
            // covers columns 0-99 and rows 0-49.
            painter.drawRect(frame->adjusted(0, 0, -1, -1));
        }
    }
    return image;
}

} // namespace platform::render
