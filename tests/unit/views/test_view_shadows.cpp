// Shadows in the planner's own scene, rendered off screen: a wall unit above
// a base unit darkens what lies below it by the darkening alpha while
// shadows are on, and nothing is darkened once they are off.
#include "plan_fixture.h"

#include "materials/start_textures.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/scene/camera_projection.h"
#include "views/lights.h"
#include "views/view_modes.h"

#include <QGuiApplication>

#include <memory>

using plantest::PlannerTest;
using platform::scene::Camera;
using platform::scene::SceneObject;
using platform::scene::ShadowVolume;

namespace {

const QSize kSize(300, 300);

class ViewShadows : public PlannerTest {
  protected:
    static void SetUpTestSuite() {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_views";
            static char* argv[] = {name, nullptr};
            app = new QGuiApplication(argc, argv);
        }
        renderer = new platform::render::OffscreenRenderer;
    }
    static void TearDownTestSuite() {
        delete renderer;
        renderer = nullptr;
    }

    QImage render() { return renderer->render(view, kSize); }

    // Pixels of on that are the pixel of off darkened by alpha (and visibly
    // darker).
    static int darkened(const QImage& on, const QImage& off, float alpha) {
        int n = 0;
        for (int y = 0; y < on.height(); ++y)
            for (int x = 0; x < on.width(); ++x) {
                const QColor a = on.pixelColor(x, y), b = off.pixelColor(x, y);
                if (b.red() < 40 || b.red() - a.red() < 12)
                    continue;
                if (std::abs(a.red() - b.red() * (1 - alpha)) <= 4 && std::abs(a.green() - b.green() * (1 - alpha)) <= 4)
                    ++n;
            }
        return n;
    }

    // Pixels darkened by the shadows in the scene as it is now (the same
    // parts shown, shadows on against the darkening mode off).
    int darkenedNow() {
        const QImage on = render();
        p.GLShadowVolume1->mode = ShadowVolume::Mode::Off;
        const QImage lit = render();
        p.GLShadowVolume1->mode = ShadowVolume::Mode::Darkening;
        return darkened(on, lit, p.GLShadowVolume1->darkeningColor.a);
    }

    static QGuiApplication* app;
    static platform::render::OffscreenRenderer* renderer;
    platform::render::View view;
};

QGuiApplication* ViewShadows::app = nullptr;
platform::render::OffscreenRenderer* ViewShadows::renderer = nullptr;

TEST_F(ViewShadows, AWallUnitDarkensWhatIsBelowItOnlyWhileShadowsAreOn) {
    SceneObject* base = plantest::place(p, "U60D6", 300, 300);
    SceneObject* wall = plantest::place(p, "H60D6", 300, 300, 0, 150);
    ASSERT_TRUE(base && wall);
    views::CustomItem7Click(p);
    ui["AlphaBar"].value = 256;
    views::AlphaBarChange(p);
    ui["optionDYNSCHATT"].checked = true;
    views::button3DClick(p);

    auto* camera = p.GLScene1.add<Camera>();
    camera->style = Camera::Style::Orthogonal;
    camera->focalLength = 0.4f;
    camera->depthOfView = 10000;
    camera->setPosition({330, 800, 330});
    camera->setDirection({0, -1, 0});
    camera->setUp({0, 0, -1});
    view.root = &p.GLScene1;
    view.camera = camera;
    view.settings.library = &p.matlibGLOBAL;
    view.settings.ambient = {1, 1, 1, 1};

    views::schattenaus(p);
    const QImage off = render();
    views::schattenein(p);
    ASSERT_EQ(p.GLShadowVolume1->mode, ShadowVolume::Mode::Darkening);
    const int withWallUnit = darkenedNow();
    wall->visible = false;
    const int withoutWallUnit = darkenedNow();
    wall->visible = true;

    EXPECT_GT(withWallUnit, 200);
    EXPECT_GT(withWallUnit, withoutWallUnit + 100) << "the wall unit's own shadow";
    views::schattenaus(p);
    EXPECT_EQ(render(), off) << "F9 off: no darkening left";
}

// What a customer sees first in "3D+Farben": the room around the kitchen.
// Walls, floor and ceiling carry a light layer multiplied into their colour;
// a dark layer picture turned the whole room black except for the spot cone.
TEST_F(ViewShadows, TheRoomIsLitInThe3DView) {
    materials::loadStartTextures(p);
    views::button3DClick(p);
    views::CustomItem6Click(p); // the camera in the middle of the room
    view.root = &p.GLScene1;
    view.camera = p.cam3D;
    view.settings.library = &p.matlibGLOBAL;
    view.settings.ambient = {1, 1, 1, 1};
    const QImage image = render();
    int bright = 0, total = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3, ++total)
            if (qGray(image.pixel(x, y)) >= 90)
                ++bright;
    EXPECT_GT(bright, total * 6 / 10) << bright << " of " << total << " sampled pixels are lit";
}

} // namespace
