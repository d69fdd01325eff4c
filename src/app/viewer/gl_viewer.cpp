// The viewer widget: a thin skin over the platform renderer.
#include "app/viewer/gl_viewer.h"

#include "platform/scene/change_stamp.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
bool gMultisamplingPays = true;
// Rest of the camera after which its picture is drawn smoothed.
constexpr int kSmoothAfterMs = 200;

// Puts a widget lying over a view back on top whenever it shows.
class RaiseOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            static_cast<QWidget*>(watched)->raise();
        return false;
    }
};

// A painter on the kept picture (whatever framebuffer the renderer left bound).
class PictureDevice : public QOpenGLPaintDevice {
public:
    PictureDevice(QOpenGLFramebufferObject& fbo, qreal ratio) : QOpenGLPaintDevice(fbo.size()), fbo_(fbo) {
        setDevicePixelRatio(ratio);
    }
    void ensureActiveTarget() override { fbo_.bind(); }

private:
    QOpenGLFramebufferObject& fbo_;
};
} // namespace

// The native window the picture is shown in.  It never takes the keyboard
// focus (keys stay with the main window's widgets, as before); its input goes
// to the viewer widget.
class GLViewer::Surface : public QWindow {
public:
    explicit Surface(GLViewer& viewer) : viewer_(viewer) {
        setSurfaceType(QWindow::OpenGLSurface);
        setFlag(Qt::WindowDoesNotAcceptFocus);
        // Depth and stencil belong to the kept picture, not to the window.
        QSurfaceFormat format = surfaceFormat(0);
        format.setDepthBufferSize(0);
        format.setStencilBufferSize(0);
        setFormat(format);
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::UpdateRequest:
            viewer_.updateRequested();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            viewer_.forward(event);
            return true;
        default:
            return QWindow::event(event);
        }
    }
    void exposeEvent(QExposeEvent*) override {
        if (isExposed())
            viewer_.exposed();
    }

private:
    GLViewer& viewer_;
};

void GLViewer::setMultisamplingPays(bool pays) { gMultisamplingPays = pays; }
bool GLViewer::multisamplingPays() { return gMultisamplingPays; }

GLViewer::GLViewer(QWidget* parent) : QWidget(parent) {
    // A native widget makes its ancestors native, but not every sibling on the way.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    surface_ = new Surface(*this);
    container_ = QWidget::createWindowContainer(surface_, this);
    // A native container holds the surface as its child window, so the
    // surface lies inside this viewer's own window: a native sibling of the
    // viewer (keepAbove()) stacks above the picture.
    container_->setAttribute(Qt::WA_NativeWindow);
    container_->setFocusPolicy(Qt::NoFocus);
    applyViewFormat();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // An explicit cursor: a native child window without one shows its parent's.
    surface_->setCursor(cursor());
}

GLViewer::~GLViewer() { releaseGL(); }

QSurfaceFormat GLViewer::surfaceFormat(int samples) {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setVersion(3, 3);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    f.setSamples(samples);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return f;
}

void GLViewer::applyViewFormat() {
    if (!picture_)
        samples_ = gMultisamplingPays ? view_.settings.samples : 0;
}

void GLViewer::keepAbove(QWidget* overlay) {
    overlay->setAttribute(Qt::WA_NativeWindow);
    overlay->installEventFilter(new RaiseOnShow(overlay));
    overlay->raise();
}

void GLViewer::showEvent(QShowEvent* event) {
    applyViewFormat();
    QWidget::showEvent(event);
    // The container has just put the surface into its own window; a size it
    // was given before (a viewer of fixed size) placed the surface as if in
    // the top-level window.
    if (surface_->parent() && surface_->parent() == container_->windowHandle())
        surface_->setGeometry(QRect(QPoint(0, 0), container_->size()));
    // Native siblings lying over the view stay above its window, also when
    // the view shows after them.
    if (!isWindow())
        lower();
}

bool GLViewer::event(QEvent* event) {
    if (event->type() == QEvent::CursorChange)
        surface_->setCursor(cursor());
    return QWidget::event(event);
}

void GLViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    container_->setGeometry(rect());
    // A picture of the old size is no use: the next turn draws one.
    if (isVisible())
        surface_->requestUpdate();
}

GLViewer::Shown GLViewer::current() const {
    Shown s;
    s.stamp = platform::scene::changeStamp();
    if (const platform::scene::Camera* cam = view_.camera) {
        s.camera = cam;
        s.cameraMatrix = cam->absoluteMatrix();
        s.focalLength = cam->focalLength;
        s.sceneScale = cam->sceneScale;
        s.depthOfView = cam->depthOfView;
        s.nearPlaneBias = cam->nearPlaneBias;
        s.cameraStyle = static_cast<int>(cam->style);
    }
    s.settings = view_.settings;
    s.size = size();
    return s;
}

bool GLViewer::needsRender() const { return dirty_ || !(current() == shown_); }

bool GLViewer::scheduleIfChanged() {
    if (!isVisible() || !needsRender())
        return false;
    surface_->requestUpdate();
    return true;
}

bool GLViewer::renderIfChanged() {
    if (!isVisible() || !surface_->isExposed() || !needsRender())
        return false;
    const int before = renderCount_;
    renderNow();
    return renderCount_ != before;
}

void GLViewer::refresh() {
    dirty_ = true;
    surface_->requestUpdate();
}

void GLViewer::updateRequested() {
    if (needsRender())
        renderNow();
}

void GLViewer::exposed() {
    if (needsRender() || !picture_ || picture_->size() != pixelSize())
        renderNow();
    else
        present();
}

QSize GLViewer::pixelSize() const {
    const qreal ratio = surface_->devicePixelRatio();
    return {static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio))};
}

void GLViewer::releaseGL() {
    if (!context_)
        return;
    if (surface_->handle() && context_->makeCurrent(surface_)) {
        renderer_.releaseResources();
        picture_.reset();
        context_->doneCurrent();
    }
    context_.reset();
}

bool GLViewer::makeCurrent() {
    if (!surface_->handle())
        return false;
    if (context_)
        return context_->makeCurrent(surface_);
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(surface_->requestedFormat());
    if (!context->create()) {
        error_ = QStringLiteral("no OpenGL context");
        return false;
    }
    context_ = std::move(context);
    if (!context_->makeCurrent(surface_))
        return false;
    error_.clear();
    if (!renderer_.initialize(&error_))
        qWarning("GLViewer: %s", qPrintable(error_));
    return true;
}

bool GLViewer::draw() {
    const QSize size = pixelSize();
    if (size.isEmpty())
        return false;
    if (!picture_ || picture_->size() != size) {
        picture_.reset();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(samples_);
        picture_ = std::make_unique<QOpenGLFramebufferObject>(size, format);
    }
    picture_->bind();
    paintGL(size, surface_->devicePixelRatio());
    return true;
}

void GLViewer::present() {
    if (!surface_->isExposed() || !picture_ || !makeCurrent())
        return;
    const QRect all(QPoint(0, 0), picture_->size());
    QOpenGLFramebufferObject::blitFramebuffer(nullptr, all, picture_.get(), all, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    context_->swapBuffers(surface_);
}

void GLViewer::paintGL(QSize size, qreal ratio) {
    ++renderCount_;
    if (view_.beforeRender)
        view_.beforeRender();
    if (view_.root && view_.camera && renderer_.isInitialized())
        renderer_.render(*view_.root, *view_.camera, view_.settings, size, picture_->handle());

    // A picture drawn while the camera moved went without edge smoothing:
    // once the camera has rested a moment, the same picture is drawn again.
    if (renderer_.lastFrame().smoothingDeferred)
        QTimer::singleShot(kSmoothAfterMs, this, [this, n = renderCount_] {
            if (renderCount_ == n) {
                markDirty();
                scheduleIfChanged();
            }
        });

    if (view_.frame)
        if (const std::optional<QRect> frame = view_.frame())
            drawFrame(*frame, view_.frameColor, size, ratio);

    // Texts written after the last render vanish with this one.
    canvasTexts_.erase(std::remove_if(canvasTexts_.begin(), canvasTexts_.end(), [](const CanvasText& t) { return t.shown; }),
                       canvasTexts_.end());
    // What the hooks changed belongs to this picture already.
    shown_ = current();
    dirty_ = false;
    if (!view_.afterRender && canvasTexts_.empty())
        return;
    PictureDevice device(*picture_, ratio);
    QPainter painter(&device);
    if (view_.afterRender)
        view_.afterRender(painter, this->size());
    for (CanvasText& t : canvasTexts_) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(t.pointSize);
        painter.setFont(font);
        const QFontMetrics fm(font);
        const QRect box(t.pos, QSize(fm.horizontalAdvance(t.text), fm.height()));
        painter.fillRect(box, t.background);
        painter.setPen(t.color);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, t.text);
        t.shown = true;
    }
}

// Along the inside of the rectangle, a pixel wide (of the view), with the
// renderer's HUD program: neither a program of its own nor a painter.
void GLViewer::drawFrame(QRect frame, QColor color, QSize size, qreal ratio) {
    const QRect pixels(static_cast<int>(std::lround(frame.left() * ratio)), static_cast<int>(std::lround(frame.top() * ratio)),
                       static_cast<int>(std::lround(frame.width() * ratio)),
                       static_cast<int>(std::lround(frame.height() * ratio)));
    const platform::scene::Color c{static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
                                   static_cast<float>(color.blueF()), 1.0f};
    renderer_.drawFrame(pixels, c, static_cast<int>(std::lround(ratio)), size, picture_->handle());
}

void GLViewer::renderNow() {
    if (!isVisible() || !surface_->isExposed() || !makeCurrent() || !draw())
        return;
    present();
    emit rendered();
}

QImage GLViewer::grabFramebuffer() {
    if (!makeCurrent() || !draw())
        return {};
    // A multisampled picture is read through a plain copy.
    std::unique_ptr<QOpenGLFramebufferObject> resolved;
    QOpenGLFramebufferObject* source = picture_.get();
    const QRect all(QPoint(0, 0), picture_->size());
    if (picture_->format().samples() > 0) {
        resolved = std::make_unique<QOpenGLFramebufferObject>(picture_->size());
        QOpenGLFramebufferObject::blitFramebuffer(resolved.get(), all, picture_.get(), all, GL_COLOR_BUFFER_BIT,
                                                  GL_NEAREST);
        source = resolved.get();
    }
    QImage image(all.size(), QImage::Format_RGBX8888);
    QOpenGLFunctions* f = context_->functions();
    source->bind();
    f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    f->glReadPixels(0, 0, all.width(), all.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    resolved.reset();
    // The window shows the picture that was read.
    if (isVisible() && surface_->isExposed()) {
        present();
        emit rendered();
    }
    image = image.mirrored().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(surface_->devicePixelRatio());
    return image;
}

void GLViewer::canvasText(const QString& text, QPoint pos, QColor color, int pointSize, QColor background) {
    // Stays over the current picture: mark earlier texts as not yet shown again.
    for (CanvasText& t : canvasTexts_)
        t.shown = false;
    canvasTexts_.push_back({text, pos, color, background, pointSize, false});
    renderNow();
    for (CanvasText& t : canvasTexts_)
        t.shown = true;
}

void GLViewer::forward(QEvent* event) {
    const std::unique_ptr<QEvent> copy(event->clone());
    if (event->type() == QEvent::MouseButtonPress) {
        // What a press on a widget does by itself: the window becomes active
        // and the viewer takes the focus.
        if (isEnabled()) {
            if (!window()->isActiveWindow())
                window()->activateWindow();
            if ((focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
                setFocus(Qt::MouseFocusReason);
        }
        pressForwarded_ = true;
    }
    QCoreApplication::sendEvent(this, copy.get());
    if (event->type() != QEvent::MouseButtonPress)
        pressForwarded_ = false;
}

void GLViewer::mousePressEvent(QMouseEvent* event) { emit mousePressed(event); }
void GLViewer::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event); }
void GLViewer::mouseReleaseEvent(QMouseEvent* event) { emit mouseReleased(event); }
// A quick second press arrives as a double-click; it is a press all the same
// (once: the window system may have handed over the press already).
void GLViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!pressForwarded_)
        emit mousePressed(event);
    emit mouseDoubleClicked(event);
}
void GLViewer::wheelEvent(QWheelEvent* event) { emit wheelTurned(event); }

} // namespace app
