// The OpenGL viewer widget of the planner (plan view, 3D view, light preview):
// draws its view on demand, runs the view's before and after hooks around
// every render, paints canvas texts over the picture and hands out its pixels.
// Events are passed on as signals; the behaviour behind them lives elsewhere.
//
// The picture is drawn into a framebuffer of the viewer's own and shown in a
// native window inside the widget, so the rest of the main window stays a
// plain raster window: a widget repaint never composes the window through
// OpenGL.  What uncovering the view asks for is shown again from the kept
// picture without a render.  A widget that lies over a view must be a native
// window stacked above it (see keepAbove()).
//
// A viewer remembers what its last render showed (the scene's change stamp,
// the camera, the settings, the size); scheduleIfChanged() asks for one render
// only when something of that moved on, and renderIfChanged() draws it at once,
// so the shell can call them after every event without drawing a picture that
// did not change.
#pragma once

#include "platform/render/renderer.h"
#include "platform/render/view.h"

#include <QColor>
#include <QPoint>
#include <QSurfaceFormat>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace app {

class GLViewer : public QWidget {
    Q_OBJECT
public:
    explicit GLViewer(QWidget* parent = nullptr);
    ~GLViewer() override;

    // OpenGL 3.3 core with depth, stencil and the given multisampling; set it
    // as the application's default format before the QApplication exists.
    static QSurfaceFormat surfaceFormat(int samples = 0);
    // Takes the multisampling the view's settings ask for; only before the
    // viewer is shown for the first time.
    void applyViewFormat();
    // Whether multisampling pays on this machine's driver (not on a software
    // rasteriser); viewers shown afterwards go without it when it does not.
    static void setMultisamplingPays(bool pays);
    static bool multisamplingPays();

    platform::render::View& view() { return view_; }
    const platform::render::View& view() const { return view_; }

    // Renders at once (paints synchronously).
    void renderNow();
    // Asks for a render at the next event loop turn.
    void refresh();
    // Something outside the scene that the picture shows changed (HUD, a
    // canvas text, a repaint the behaviour asked for): the next check renders.
    void markDirty() { dirty_ = true; }
    // True when the picture would differ from the one last rendered.
    bool needsRender() const;
    // Asks for one render when the viewer is visible and needsRender().
    // Returns whether it did.
    bool scheduleIfChanged();
    // Renders at once when the viewer is visible and needsRender(), for the
    // check that runs after an event has been handled: the picture follows
    // the event without waiting for the window's next update turn (which
    // leaves the event loop idle for a few milliseconds first).  Returns
    // whether it rendered.
    bool renderIfChanged();
    // Renders done so far (for tests and measurements).
    int renderCount() const { return renderCount_; }
    // Renders and returns the picture (the window shows it afterwards);
    // null while the viewer has never been shown.
    QImage grabFramebuffer();
    QImage pixels() { return grabFramebuffer(); }
    // A widget lying over a view (a sibling of the viewer): made a native
    // window that stays above the view's window.
    static void keepAbove(QWidget* overlay);
    // Writes a text onto the shown picture (top-left at pos, in points, on a
    // solid background); it stays until the next render.
    void canvasText(const QString& text, QPoint pos, QColor color, int pointSize, QColor background);

    // Why drawing is impossible, empty while it works.
    QString errorString() const { return error_; }
    const platform::render::FrameStats& lastFrame() const { return renderer_.lastFrame(); }

signals:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void mouseDoubleClicked(QMouseEvent* event);
    void wheelTurned(QWheelEvent* event);
    // After each render has been handed to the window system.
    void rendered();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Surface;
    friend class Surface;
    // Creates the context on the surface's window; false when drawing is impossible.
    bool makeCurrent();
    // Draws a new picture into the kept framebuffer; the context is current.
    bool draw();
    void paintGL(QSize size, qreal ratio);
    void drawFrame(QRect frame, QColor color, QSize size, qreal ratio);
    // Hands the kept picture to the window.
    void present();
    // The window shows again (or was uncovered): the kept picture, or a new
    // one when it is out of date.
    void exposed();
    // The render a refresh or a check asked for, when still needed.
    void updateRequested();
    // Hands an input event of the surface to this widget, as if it had come here.
    void forward(QEvent* event);
    QSize pixelSize() const;

    struct CanvasText {
        QString text;
        QPoint pos;
        QColor color, background;
        int pointSize;
        bool shown = false;
    };
    void releaseGL();
    // What the picture depends on besides the scene's change stamp.
    struct Shown {
        std::uint64_t stamp = 0;
        const void* camera = nullptr;
        glm::mat4 cameraMatrix{0.0f};
        float focalLength = 0, sceneScale = 0, depthOfView = 0, nearPlaneBias = 0;
        int cameraStyle = -1;
        platform::render::RenderSettings settings;
        QSize size;
        bool operator==(const Shown&) const = default;
    };
    Shown current() const;

    Surface* surface_ = nullptr;
    QWidget* container_ = nullptr;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOpenGLFramebufferObject> picture_;
    int samples_ = 0;
    bool pressForwarded_ = false;
    platform::render::View view_;
    platform::render::Renderer renderer_;
    std::vector<CanvasText> canvasTexts_;
    QString error_;
    Shown shown_;
    bool dirty_ = true;
    int renderCount_ = 0;
};

} // namespace app
