// Test support for the off-screen render tests.
#include "render_test_support.h"

#include <QGuiApplication>
#include <QSurfaceFormat>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace rendertest {

namespace {

// app is set only when offscreen() created the QGuiApplication itself, so shutdown never frees an
// application made elsewhere.
std::unique_ptr<QGuiApplication> app;
std::unique_ptr<OffscreenRenderer> renderer;

// Context and application go before the program's static teardown.
class GuiEnvironment : public testing::Environment {
public:
    void TearDown() override { shutdown(); }
};

// The environment is registered during static initialisation, and gtest takes ownership of it. Its
// TearDown runs after all tests, before static destructors, so the context is gone before Qt's
// teardown.
const bool environmentAdded = (testing::AddGlobalTestEnvironment(new GuiEnvironment), true);

} // namespace

void shutdown() {
    renderer.reset();
    app.reset();
}

// Renderer and application are created on first use. argc and argv are static because
// QGuiApplication requires them to stay valid for its whole lifetime.
OffscreenRenderer& offscreen() {
    static int argc = 1;
    static char name[] = "render_test";
    static char* argv[] = {name, nullptr};
    if (!renderer) {
        if (!QGuiApplication::instance())
            app = std::make_unique<QGuiApplication>(argc, argv);
        renderer = std::make_unique<OffscreenRenderer>();
    }
    EXPECT_TRUE(environmentAdded);
    // Validity is checked on every call, so each test that uses the renderer fails with the
    // renderer's error when no GL context exists.
    EXPECT_TRUE(renderer->isValid()) << renderer->errorString().toStdString();
    return *renderer;
}

// Window y counts from the bottom and is flipped to an image row: with height 192, y 0.7 gives row
// 191. Points outside the image give an invalid QColor.
QColor at(const QImage& image, float x, float y) {
    const int px = static_cast<int>(std::floor(x));
    const int py = image.height() - 1 - static_cast<int>(std::floor(y));
    if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
        return {};
    return image.pixelColor(px, py);
}

QColor at(const QImage& image, const glm::vec3& window) { return at(image, window.x, window.y); }

// Only colour channels are compared, alpha is ignored: (10,20,30) against (13,15,30) gives 5.
int difference(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Black emission and specular leave only ambient and diffuse, so under flatView's white ambient
// the object shows exactly its colour.
void flat(SceneObject& object, const Color& color) {
    Material& m = object.material().own();
    m.front.ambient = color;
    m.front.diffuse = color;
    m.front.emission = {0, 0, 0, 1};
    m.front.specular = {0, 0, 0, 1};
}

// The camera is added as a child of root. When it looks straight up or down, the direction is
// parallel to the usual up vector, so up becomes -Z before the direction is set.
Camera* lookAt(SceneObject& root, const glm::vec3& eye, const glm::vec3& target, Camera::Style style,
               float focalLength) {
    auto* cam = root.add<Camera>();
    cam->style = style;
    cam->focalLength = focalLength;
    cam->depthOfView = 10000;
    cam->setPosition(eye);
    const glm::vec3 d = target - eye;
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.z) < 1e-6f)
        cam->setUp({0, 0, -1});
    cam->setDirection(d);
    return cam;
}

View flatView(SceneObject& root, Camera& camera) {
    View v;
    v.root = &root;
    v.camera = &camera;
    v.settings.ambient = {1, 1, 1, 1};
    v.settings.background = {0.5f, 0.5f, 0.5f, 1};
    return v;
}

} // namespace rendertest
