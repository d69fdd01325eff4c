// Screen-space edge smoothing: a view that asks for samples its target does
// not have (a viewer on a software rasteriser) gets still frames smoothed:
// the dots of a sub-pixel joint fade, stair-stepped edges get intermediate
// shades, flat areas keep every pixel; frames whose camera moved are left
// as drawn until the same picture is drawn again; multisampled targets are
// never touched.
#include "render_test_support.h"

#include "platform/render/renderer.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace rendertest;
using platform::render::Renderer;

namespace {

const QSize kSize(320, 240);
const ViewSize kView{320, 240};

int luminance(QRgb c) { return qGray(c); }

// Two white panels with a joint far narrower than a pixel between them
// (slightly rolled, so that it meets pixel centres only here and there),
// and a white plate rolled by 12° whose edges step; black background.
struct Scene {
    Dummy root;
    Camera* camera = nullptr;
    View view;
    QRect joint; // window rectangle (y from the top) around the joint

    // Panels and plate of the given grey in front of a background of
    // another grey, the joint rolled by jointRoll degrees.
    explicit Scene(float panelGrey = 1.0f, float backgroundGrey = 0.0f, float jointRoll = 2.0f) {
        camera = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Perspective);
        const glm::vec3 a = worldToWindow(*camera, kView, {0, 0, 0});
        const glm::vec3 b = worldToWindow(*camera, kView, {10, 0, 0});
        const float unitsPerPixel = 10.0f / (b.x - a.x);
        const float gap = 0.3f * unitsPerPixel;
        auto* pair = root.add<Dummy>();
        pair->setPosition({0, 40, 0});
        pair->setRollAngle(jointRoll);
        for (float side : {-1.0f, 1.0f}) {
            auto* panel = pair->add<Box>();
            panel->width = 50;
            panel->height = 60;
            panel->depth = 2;
            panel->setPosition({side * (25 + gap / 2), 0, 0});
            flat(*panel, {panelGrey, panelGrey, panelGrey, 1});
        }
        auto* plate = root.add<Box>();
        plate->width = 120;
        plate->height = 30;
        plate->depth = 2;
        plate->setPosition({0, -45, 0});
        plate->setRollAngle(12);
        flat(*plate, {panelGrey, panelGrey, panelGrey, 1});
        view = flatView(root, *camera);
        view.settings.background = {backgroundGrey, backgroundGrey, backgroundGrey, 1};
        // The joint's ends, 22 units above and below the pair's centre,
        // lean sideways by the roll.
        const float lean = 22.0f * std::sin(glm::radians(jointRoll));
        const glm::vec3 topLeft = worldToWindow(*camera, kView, {-lean, 62, 0});
        const glm::vec3 bottomRight = worldToWindow(*camera, kView, {lean, 18, 0});
        joint = QRect(QPoint(static_cast<int>(topLeft.x) - 4, kSize.height() - static_cast<int>(topLeft.y)),
                      QPoint(static_cast<int>(bottomRight.x) + 4, kSize.height() - static_cast<int>(bottomRight.y)));
    }
};

// Renders into a target without samples, as a viewer on a software
// rasteriser does.
struct SingleSampled {
    std::unique_ptr<QOpenGLFramebufferObject> target;
    SingleSampled() {
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        f.setInternalTextureFormat(GL_RGBA8);
        target = std::make_unique<QOpenGLFramebufferObject>(kSize, f);
    }
    QImage draw(Renderer& r, const View& view) {
        r.render(*view.root, *view.camera, view.settings, kSize, target->handle());
        QOpenGLContext::currentContext()->functions()->glFinish();
        return target->toImage(true).convertToFormat(QImage::Format_RGB32);
    }
};

int darkest(const QImage& image, const QRect& area) {
    int d = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            d = std::min(d, luminance(image.pixel(x, y)));
    return d;
}

int intermediatePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int l = luminance(image.pixel(x, y));
            n += l > 20 && l < 235;
        }
    return n;
}

} // namespace

TEST(RenderSmoothing, StillFramesOfAViewWithoutSamplesAreSmoothedFlatAreasUntouched) {
    ASSERT_TRUE(offscreen().makeCurrent());
    Renderer& r = offscreen().renderer();
    Scene scene;
    SingleSampled target;

    View plainView = scene.view;
    plainView.settings.samples = 0;
    target.draw(r, plainView);
    const QImage plain = target.draw(r, plainView);
    EXPECT_FALSE(r.lastFrame().edgesSmoothed);
    EXPECT_FALSE(r.lastFrame().smoothingDeferred);
    // The joint sparkles: some of its pixels are black, most are white.
    ASSERT_LT(darkest(plain, scene.joint), 40);
    ASSERT_EQ(intermediatePixels(plain), 0) << "a flat white scene on black has no shades without smoothing";

    View smoothView = scene.view;
    smoothView.settings.samples = 2;
    const QImage smoothed = target.draw(r, smoothView);
    EXPECT_TRUE(r.lastFrame().edgesSmoothed);
    EXPECT_GT(darkest(smoothed, scene.joint), darkest(plain, scene.joint) + 60) << "the joint's dots fade";
    EXPECT_GT(intermediatePixels(smoothed), 100) << "stepped edges get intermediate shades";

    // Where a pixel and its eight neighbours are alike the picture is as drawn.
    int flatPixels = 0;
    for (int y = 1; y + 1 < plain.height(); ++y)
        for (int x = 1; x + 1 < plain.width(); ++x) {
            bool uniform = true;
            for (int dy = -1; dy <= 1 && uniform; ++dy)
                for (int dx = -1; dx <= 1 && uniform; ++dx)
                    uniform = plain.pixel(x + dx, y + dy) == plain.pixel(x, y);
            if (!uniform)
                continue;
            ++flatPixels;
            ASSERT_EQ(smoothed.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
        }
    EXPECT_GT(flatPixels, kSize.width() * kSize.height() / 2);
}

TEST(RenderSmoothing, MovingCameraDefersSmoothingAndMultisampledTargetsNeedNone) {
    ASSERT_TRUE(offscreen().makeCurrent());
    Renderer& r = offscreen().renderer();
    Scene scene;
    scene.view.settings.samples = 2;
    SingleSampled target;
    target.draw(r, scene.view);

    // Frame by frame: the camera pans, rests, pans again.
    const struct {
        float x;
        bool smoothed;
    } frames[] = {{0, true}, {3, false}, {3, true}, {3, true}, {-2, false}, {-2, true}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.x);
        scene.camera->setPosition({f.x, 0, 300});
        const QImage image = target.draw(r, scene.view);
        EXPECT_EQ(r.lastFrame().edgesSmoothed, f.smoothed);
        EXPECT_EQ(r.lastFrame().smoothingDeferred, !f.smoothed);
        EXPECT_EQ(intermediatePixels(image) > 100, f.smoothed);
    }

    // A multisampled target smooths by itself.
    offscreen().render(scene.view, kSize);
    const QImage multisampled = offscreen().render(scene.view, kSize);
    ASSERT_GT(offscreen().samples(), 0);
    EXPECT_FALSE(r.lastFrame().edgesSmoothed);
    EXPECT_FALSE(r.lastFrame().smoothingDeferred);
}

TEST(RenderSmoothing, FaintJointsBelowTheEdgeContrastFadeToo) {
    // A slanting joint between light grey panels shows a background only a
    // little darker (15 of 255): too faint for an edge, but its short dashes
    // sparkle along the joint.
    ASSERT_TRUE(offscreen().makeCurrent());
    Renderer& r = offscreen().renderer();
    const float panel = 0.8f, background = 0.74f;
    Scene scene(panel, background, 20.0f);
    SingleSampled target;
    View plainView = scene.view;
    plainView.settings.samples = 0;
    target.draw(r, plainView);
    const QImage plain = target.draw(r, plainView);
    const int panelLuma = qRound(panel * 255);
    ASSERT_LT(darkest(plain, scene.joint), panelLuma - 12) << "the joint's dashes show";

    View smoothView = scene.view;
    smoothView.settings.samples = 2;
    const QImage smoothed = target.draw(r, smoothView);
    ASSERT_TRUE(r.lastFrame().edgesSmoothed);
    EXPECT_GE(darkest(smoothed, scene.joint), panelLuma - 6) << "the dashes fade into the panels";
    // The plate's long straight edges against the background stay as they
    // are: away from the joint only dash ends change.
    int changedOutside = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            changedOutside += !scene.joint.contains(x, y) && smoothed.pixel(x, y) != plain.pixel(x, y);
    EXPECT_LT(changedOutside, 40);
}
