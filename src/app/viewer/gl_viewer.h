// The OpenGL viewer widget of the planner (plan view, 3D view, light preview):
// draws its view on demand, runs the view's before and after hooks around
// every render, paints canvas texts over the picture and hands out its pixels.
// Events are passed on as signals; the behaviour behind them lives elsewhere.
#pragma once

#include "platform/render/renderer.h"
#include "platform/render/view.h"

#include <QColor>
#include <QOpenGLWidget>
#include <QPoint>
#include <QSurfaceFormat>

#include <vector>

namespace app {

class GLViewer : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit GLViewer(QWidget* parent = nullptr);
    ~GLViewer() override;

    // OpenGL 3.3 core with depth, stencil and the given multisampling; set it
    // as the application's default format before the QApplication exists.
    static QSurfaceFormat surfaceFormat(int samples = 4);

    platform::render::View& view() { return view_; }
    const platform::render::View& view() const { return view_; }

    // Renders at once (paints synchronously).
    void renderNow();
    // Asks for a render at the next event loop turn.
    void refresh() { update(); }
    // The current picture, as shown.
    QImage pixels() { return grabFramebuffer(); }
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

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct CanvasText {
        QString text;
        QPoint pos;
        QColor color, background;
        int pointSize;
        bool shown = false;
    };
    void releaseGL();

    platform::render::View view_;
    platform::render::Renderer renderer_;
    std::vector<CanvasText> canvasTexts_;
    QString error_;
};

} // namespace app
