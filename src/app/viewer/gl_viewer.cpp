// The viewer widget: a thin skin over the platform renderer.
#include "app/viewer/gl_viewer.h"

#include "platform/scene/change_stamp.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QShowEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
bool gMultisamplingPays = true;
} // namespace

void GLViewer::setMultisamplingPays(bool pays) { gMultisamplingPays = pays; }
bool GLViewer::multisamplingPays() { return gMultisamplingPays; }

GLViewer::GLViewer(QWidget* parent) : QOpenGLWidget(parent) {
    setFormat(surfaceFormat(view_.settings.samples));
    setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

GLViewer::~GLViewer() {
    releaseGL();
    if (context()) // the base class destroys the context after our members are gone
        disconnect(context(), nullptr, this, nullptr);
}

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
    const int samples = gMultisamplingPays ? view_.settings.samples : 0;
    if (!context() && format().samples() != surfaceFormat(samples).samples())
        setFormat(surfaceFormat(samples));
}

void GLViewer::showEvent(QShowEvent* event) {
    applyViewFormat();
    QOpenGLWidget::showEvent(event);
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
    update();
    return true;
}

void GLViewer::releaseGL() {
    if (!context())
        return;
    makeCurrent();
    renderer_.releaseResources();
    doneCurrent();
}

void GLViewer::initializeGL() {
    // A new context (e.g. after re-parenting) starts with empty caches.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GLViewer::releaseGL, Qt::UniqueConnection);
    connect(this, &QOpenGLWidget::frameSwapped, this, &GLViewer::rendered, Qt::UniqueConnection);
    error_.clear();
    if (!renderer_.initialize(&error_))
        qWarning("GLViewer: %s", qPrintable(error_));
}

void GLViewer::paintGL() {
    ++renderCount_;
    if (view_.beforeRender)
        view_.beforeRender();
    const qreal ratio = devicePixelRatioF();
    const QSize size(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
    if (view_.root && view_.camera && renderer_.isInitialized())
        renderer_.render(*view_.root, *view_.camera, view_.settings, size, defaultFramebufferObject());

    // Texts written after the last render vanish with this one.
    canvasTexts_.erase(std::remove_if(canvasTexts_.begin(), canvasTexts_.end(), [](const CanvasText& t) { return t.shown; }),
                       canvasTexts_.end());
    // What the hooks changed belongs to this picture already.
    shown_ = current();
    dirty_ = false;
    if (!view_.afterRender && canvasTexts_.empty())
        return;
    QPainter painter(this);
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

void GLViewer::renderNow() { repaint(); }

void GLViewer::canvasText(const QString& text, QPoint pos, QColor color, int pointSize, QColor background) {
    // Stays over the current picture: mark earlier texts as not yet shown again.
    for (CanvasText& t : canvasTexts_)
        t.shown = false;
    canvasTexts_.push_back({text, pos, color, background, pointSize, false});
    repaint();
    for (CanvasText& t : canvasTexts_)
        t.shown = true;
}

void GLViewer::mousePressEvent(QMouseEvent* event) { emit mousePressed(event); }
void GLViewer::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event); }
void GLViewer::mouseReleaseEvent(QMouseEvent* event) { emit mouseReleased(event); }
// A quick second press arrives as a double-click; it is a press all the same.
void GLViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mousePressed(event);
    emit mouseDoubleClicked(event);
}
void GLViewer::wheelEvent(QWheelEvent* event) { emit wheelTurned(event); }

} // namespace app
