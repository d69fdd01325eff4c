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
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
bool gMultisamplingPays = true;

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
} // namespace

// The native window the picture is drawn into.  It never takes the keyboard
// focus (keys stay with the main window's widgets, as before); its input goes
// to the viewer widget.
class GLViewer::Surface : public QWindow {
public:
    explicit Surface(GLViewer& viewer) : viewer_(viewer) {
        setSurfaceType(QWindow::OpenGLSurface);
        setFlag(Qt::WindowDoesNotAcceptFocus);
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::UpdateRequest:
            viewer_.renderNow();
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
    // What an uncovered part showed is gone: draw again, once, with whatever
    // else asked for a render in the same turn.
    void exposeEvent(QExposeEvent*) override {
        if (isExposed())
            requestUpdate();
    }

private:
    GLViewer& viewer_;
};

void GLViewer::setMultisamplingPays(bool pays) { gMultisamplingPays = pays; }
bool GLViewer::multisamplingPays() { return gMultisamplingPays; }

GLViewer::GLViewer(QWidget* parent) : QWidget(parent) {
    surface_ = new Surface(*this);
    // The window itself is never multisampled; a view that asks for it is
    // drawn into a multisampled framebuffer and resolved into the window.
    surface_->setFormat(surfaceFormat(0));
    samples_ = view_.settings.samples;
    container_ = QWidget::createWindowContainer(surface_, this);
    container_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container_);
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
    if (!context_)
        samples_ = gMultisamplingPays ? view_.settings.samples : 0;
}

void GLViewer::keepAbove(QWidget* overlay) {
    overlay->setAttribute(Qt::WA_DontCreateNativeAncestors);
    overlay->setAttribute(Qt::WA_NativeWindow);
    overlay->installEventFilter(new RaiseOnShow(overlay));
    overlay->raise();
}

void GLViewer::showEvent(QShowEvent* event) {
    applyViewFormat();
    QWidget::showEvent(event);
    // The surface's window may be newer than the overlays: put them back on top.
    if (QWidget* parent = parentWidget())
        for (QWidget* sibling : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (sibling != this && sibling->testAttribute(Qt::WA_NativeWindow) && !qobject_cast<GLViewer*>(sibling))
                sibling->raise();
}

bool GLViewer::event(QEvent* event) {
    if (event->type() == QEvent::CursorChange)
        surface_->setCursor(cursor());
    return QWidget::event(event);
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
    refresh();
    return true;
}

void GLViewer::refresh() { surface_->requestUpdate(); }

void GLViewer::releaseGL() {
    if (!context_)
        return;
    if (surface_->handle() && context_->makeCurrent(surface_)) {
        renderer_.releaseResources();
        multisampled_.reset();
        context_->doneCurrent();
    }
    context_.reset();
}

bool GLViewer::makeCurrent() {
    if (!surface_->handle())
        return false;
    if (!context_) {
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(surface_->format());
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
    return context_->makeCurrent(surface_);
}

void GLViewer::paintGL() {
    ++renderCount_;
    if (view_.beforeRender)
        view_.beforeRender();
    const qreal ratio = surface_->devicePixelRatio();
    const QSize size(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
    GLuint target = context_->defaultFramebufferObject();
    if (samples_ > 0) {
        if (!multisampled_ || multisampled_->size() != size) {
            QOpenGLFramebufferObjectFormat format;
            format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
            format.setSamples(samples_);
            multisampled_ = std::make_unique<QOpenGLFramebufferObject>(size, format);
        }
        target = multisampled_->handle();
    }
    if (view_.root && view_.camera && renderer_.isInitialized())
        renderer_.render(*view_.root, *view_.camera, view_.settings, size, target);

    // Texts written after the last render vanish with this one.
    canvasTexts_.erase(std::remove_if(canvasTexts_.begin(), canvasTexts_.end(), [](const CanvasText& t) { return t.shown; }),
                       canvasTexts_.end());
    // What the hooks changed belongs to this picture already.
    shown_ = current();
    dirty_ = false;
    if (view_.afterRender || !canvasTexts_.empty())
        paintOver(target, size, ratio);
    if (multisampled_ && samples_ > 0) {
        const QRect all(QPoint(0, 0), size);
        QOpenGLFramebufferObject::blitFramebuffer(nullptr, all, multisampled_.get(), all,
                                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}

void GLViewer::paintOver(unsigned target, QSize size, qreal ratio) {
    QOpenGLFunctions* f = context_->functions();
    f->glBindFramebuffer(GL_FRAMEBUFFER, target);
    f->glViewport(0, 0, size.width(), size.height());
    QOpenGLPaintDevice device(size);
    device.setDevicePixelRatio(ratio);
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

void GLViewer::renderNow() {
    if (!surface_->isExposed() || !makeCurrent())
        return;
    paintGL();
    context_->swapBuffers(surface_);
    emit rendered();
}

QImage GLViewer::grabFramebuffer() {
    if (!surface_->isExposed() || !makeCurrent())
        return {};
    paintGL();
    const qreal ratio = surface_->devicePixelRatio();
    const int w = static_cast<int>(std::lround(width() * ratio)), h = static_cast<int>(std::lround(height() * ratio));
    QImage image(w, h, QImage::Format_RGBA8888);
    QOpenGLFunctions* f = context_->functions();
    f->glBindFramebuffer(GL_FRAMEBUFFER, context_->defaultFramebufferObject());
    f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    f->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // The window shows the picture that was read.
    context_->swapBuffers(surface_);
    emit rendered();
    image = image.mirrored().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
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
        if ((focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && isEnabled())
            setFocus(Qt::MouseFocusReason);
        pressForwarded_ = true;
    }
    copy->setAccepted(false);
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
