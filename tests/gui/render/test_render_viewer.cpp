// The viewer widget: shows the same picture as the off-screen renderer,
// renders on demand only, runs its hooks around each render and shows canvas
// texts until the next render.
#include "render_test_support.h"

#include "app/viewer/gl_viewer.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace rendertest;

namespace {

std::unique_ptr<QApplication> application;

class WidgetEnvironment : public testing::Environment {
public:
    void TearDown() override {
        shutdown(); // the off-screen context goes before the application
        application.reset();
    }
};

QApplication& widgetApp() {
    static int argc = 1;
    static char name[] = "test_render_viewer";
    static char* argv[] = {name, nullptr};
    if (!application) {
        QSurfaceFormat::setDefaultFormat(app::GLViewer::surfaceFormat());
        application = std::make_unique<QApplication>(argc, argv);
        testing::AddGlobalTestEnvironment(new WidgetEnvironment);
    }
    return *application;
}

struct Stage {
    Dummy root;
    Camera* cam = nullptr;
    QApplication& widgets = widgetApp(); // before the viewer
    app::GLViewer viewer;
    Stage() {
        viewer.resize(320, 240);
        auto* box = root.add<Box>();
        box->width = 80;
        box->height = 60;
        box->depth = 40;
        box->setTurnAngle(30);
        flat(*box, {0.9f, 0.3f, 0.1f, 1});
        cam = lookAt(root, {60, 80, 250}, {0, 0, 0}, Camera::Style::Perspective);
        viewer.view() = flatView(root, *cam);
    }
};

int countColour(const QImage& image, QRect area, QColor colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += difference(image.pixelColor(x, y), colour) <= 8;
    return n;
}

} // namespace

TEST(RenderViewer, ShowsTheOffscreenPictureOnDemandWithHooksAndCanvasText) {
    Stage stage;
    app::GLViewer& viewer = stage.viewer;
    View& v = viewer.view();
    int before = 0, after = 0;
    v.beforeRender = [&] { ++before; };
    v.afterRender = [&](QPainter& p, QSize) {
        ++after;
        p.fillRect(QRect(10, 10, 20, 20), Qt::blue);
    };
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const QImage shown = viewer.pixels();
    ASSERT_TRUE(viewer.errorString().isEmpty()) << viewer.errorString().toStdString();
    ASSERT_EQ(shown.size(), QSize(320, 240));

    // The same view off-screen, hooks included, gives the same picture.
    const QImage picture = offscreen().render(v, QSize(320, 240)).convertToFormat(QImage::Format_RGB32);
    const QImage screen = shown.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            differing += difference(screen.pixelColor(x, y), picture.pixelColor(x, y)) > 3;
    EXPECT_LT(differing, 20);
    EXPECT_EQ(countColour(screen, QRect(10, 10, 20, 20), Qt::blue), 400);
    EXPECT_GT(countColour(screen, QRect(0, 0, 320, 240), QColor::fromRgbF(0.9f, 0.3f, 0.1f)), 2000);

    // Nothing renders without a request.
    QTest::qWait(100);
    const int settled = before;
    EXPECT_EQ(after, before);
    QTest::qWait(200);
    EXPECT_EQ(before, settled);
    viewer.refresh();
    QTest::qWait(100);
    EXPECT_EQ(before, settled + 1);

    // A canvas text shows at once and is gone after the next render.
    viewer.canvasText("Berechne Schatten...", QPoint(90, 110), Qt::yellow, 16, Qt::black);
    EXPECT_EQ(before, settled + 2);
    // What the window shows now, read back from the display without a render. The X server may
    // take a moment to show the swapped picture, so look again for a while; no render may happen.
    QImage window;
    const bool noteShown = QTest::qWaitFor([&] {
        window = viewer.screen()->grabWindow(viewer.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return countColour(window, QRect(90, 110, 150, 20), Qt::yellow) > 50;
    }, 3000);
    EXPECT_TRUE(noteShown);
    ASSERT_EQ(window.size(), QSize(320, 240));
    EXPECT_GT(countColour(window, QRect(90, 110, 150, 20), Qt::yellow), 50);
    EXPECT_EQ(before, settled + 2);
    const QImage noted = viewer.grabFramebuffer(); // itself a render: the note is gone
    EXPECT_EQ(countColour(noted.convertToFormat(QImage::Format_RGB32), QRect(90, 110, 150, 20), Qt::yellow), 0);
}

TEST(RenderViewer, FrameIsOutlinedOnItsBorderPixelsOnScreenAndOffScreen) {
    Stage stage;
    app::GLViewer& viewer = stage.viewer;
    View& v = viewer.view();
    // The hook decides the frame, as the plan view's rubber band does.
    std::optional<QRect> frame;
    v.beforeRender = [&] { frame = QRect(20, 30, 100, 50); };
    v.frame = [&] { return frame; };
    v.frameColor = Qt::blue;
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const QImage screen = viewer.pixels().convertToFormat(QImage::Format_RGB32);
    const QImage off = offscreen().render(v, QSize(320, 240)).convertToFormat(QImage::Format_RGB32);
    for (const QImage& image : {screen, off}) {
        SCOPED_TRACE(&image == &screen ? "on screen" : "off screen");
        ASSERT_EQ(image.size(), QSize(320, 240));
        // The border pixels, all of them and nothing more.
        const QRect border(20, 30, 100, 50);
        EXPECT_EQ(countColour(image, QRect(0, 0, 320, 240), Qt::blue), 2 * 100 + 2 * 48);
        for (const QPoint p : {border.topLeft(), border.topRight(), border.bottomLeft(), border.bottomRight(),
                               QPoint(70, 30), QPoint(20, 55), QPoint(119, 55), QPoint(70, 79)})
            EXPECT_LE(difference(image.pixelColor(p), Qt::blue), 2) << p.x() << "," << p.y();
        for (const QPoint p : {QPoint(21, 31), QPoint(19, 29), QPoint(120, 80), QPoint(118, 78)})
            EXPECT_GT(difference(image.pixelColor(p), Qt::blue), 40) << p.x() << "," << p.y();
    }
    // Without a frame the picture is the scene's alone.
    frame.reset();
    v.beforeRender = nullptr;
    viewer.refresh();
    QTest::qWait(100);
    EXPECT_EQ(countColour(viewer.pixels().convertToFormat(QImage::Format_RGB32), QRect(0, 0, 320, 240), Qt::blue), 0);
}
