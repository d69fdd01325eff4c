// Darkening shadows: a box standing on the floor between a shadow light and
// the floor darkens the floor by the darkening alpha exactly where its shadow
// falls (from its base outwards), for spot, omni and parallel lights; nothing
// is darkened with the mode off, by objects that are not casters, or on
// objects outside the shadow volume.
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rendertest;

namespace {

const QSize kSize(320, 240);
const ViewSize kView{320, 240};

struct ShadowScene {
    Dummy root;
    ShadowVolume* volume = nullptr;
    Light* light = nullptr;
    Box* cabinet = nullptr;
    Box* plate = nullptr;
    Camera* cam = nullptr;

    explicit ShadowScene(Light::Style style) {
        volume = root.add<ShadowVolume>();
        auto* floor = volume->add<Box>();
        floor->width = floor->depth = 600;
        floor->height = 10;
        floor->setPosition({0, -5, 0});
        flat(*floor, {0.8f, 0.8f, 0.8f, 1});
        cabinet = volume->add<Box>();
        cabinet->width = cabinet->depth = 60;
        cabinet->height = 100;
        cabinet->setPosition({0, 50, 0}); // standing on the floor
        flat(*cabinet, {0.6f, 0.5f, 0.4f, 1});
        volume->addCaster(cabinet);
        // Not a caster: no shadow behind it.
        auto* other = volume->add<Box>();
        other->width = other->depth = 60;
        other->height = 100;
        other->setPosition({0, 50, -150});
        flat(*other, {0.6f, 0.5f, 0.4f, 1});
        // Outside the volume, lying in the cabinet's shadow: not darkened.
        plate = root.add<Box>();
        plate->width = plate->depth = 16;
        plate->height = 1;
        plate->setPosition({80, 0.5f, 12});
        flat(*plate, {0.2f, 0.9f, 0.2f, 1});

        auto* holder = volume->add<Dummy>(); // the light rides on a parent
        holder->setPosition({-100, 0, 0});
        light = holder->add<Light>();
        light->style = style;
        light->spotCutOff = style == Light::Style::Spot ? 45.0f : 180.0f;
        light->spotDirection = {0, 0, 1};
        light->diffuse = {0, 0, 0, 1}; // shadows only; the colours stay flat
        light->setPosition({-50, 300, 0});
        light->setDirection(glm::vec3(0, 0, 0) - glm::vec3(-150, 300, 0));
        volume->addLight(light);
        volume->darkeningColor = {0, 0, 0, 0.5f};
        cam = lookAt(root, {0, 500, 0}, {0, 0, 0}, Camera::Style::Orthogonal, 0.3f);
    }

    QImage render() { return offscreen().render(flatView(root, *cam), kSize); }
    QColor at(const QImage& image, const glm::vec3& world) const {
        return rendertest::at(image, worldToWindow(*cam, kView, world));
    }
};

} // namespace

TEST(RenderShadows, DarkeningFallsExactlyWhereTheShadowIs) {
    const struct {
        Light::Style style;
        float alpha;
        bool soft;
    } cases[] = {{Light::Style::Spot, 0.5f, false}, {Light::Style::Spot, 0.1f, false}, {Light::Style::Omni, 0.25f, false},
                 {Light::Style::Parallel, 0.5f, false}, {Light::Style::Spot, 0.5f, true}, {Light::Style::Omni, 0.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style) << " alpha " << c.alpha << " soft " << c.soft);
        ShadowScene s(c.style);
        s.volume->darkeningColor.a = c.alpha;
        View view = flatView(s.root, *s.cam);
        view.settings.softShadows = c.soft;
        const QImage off = offscreen().render(view, kSize);
        s.volume->mode = ShadowVolume::Mode::Darkening;
        const QImage on = offscreen().render(view, kSize);

        // In the shadow: darkened by the alpha, right from the cabinet's base.
        for (const glm::vec3 p : {glm::vec3(55, 0, 0), glm::vec3(33, 0, 0), glm::vec3(33, 0, 25), glm::vec3(60, 0, -20)}) {
            SCOPED_TRACE(testing::Message() << "shadow at " << p.x << "," << p.z);
            const QColor lit = s.at(off, p), dark = s.at(on, p);
            EXPECT_NEAR(dark.red(), lit.red() * (1 - c.alpha), 2.5);
            EXPECT_NEAR(dark.blue(), lit.blue() * (1 - c.alpha), 2.5);
        }
        // Out of the shadow, behind the non-caster, on the plate outside the
        // volume and on the cabinet's lit top: unchanged.
        for (const glm::vec3 p : {glm::vec3(140, 0, 0), glm::vec3(-60, 0, 0), glm::vec3(55, 0, 55), glm::vec3(55, 0, -150),
                                  glm::vec3(80, 1, 12), glm::vec3(0, 100, 0)}) {
            SCOPED_TRACE(testing::Message() << "lit at " << p.x << "," << p.y << "," << p.z);
            EXPECT_LE(difference(s.at(on, p), s.at(off, p)), 1);
        }
    }
}

TEST(RenderShadows, ModeOffOrShadowsDisabledDarkenNothing) {
    ShadowScene s(Light::Style::Spot);
    View view = flatView(s.root, *s.cam);
    const QImage off = offscreen().render(view, kSize);
    // A scene without any shadow machinery gives the same picture.
    s.volume->removeLight(s.light);
    s.volume->removeCaster(s.cabinet);
    const QImage bare = offscreen().render(view, kSize);
    EXPECT_EQ(off, bare);
    // Darkening mode in a viewer that draws no shadows.
    ShadowScene t(Light::Style::Spot);
    t.volume->mode = ShadowVolume::Mode::Darkening;
    View noShadows = flatView(t.root, *t.cam);
    noShadows.settings.shadows = false;
    EXPECT_EQ(offscreen().render(noShadows, kSize), off);
    // A hidden caster casts nothing.
    t.cabinet->visible = false;
    const QImage hidden = t.render();
    EXPECT_LE(difference(t.at(hidden, {55, 0, 0}), t.at(off, {55, 0, 0})), 1);
}

TEST(RenderShadows, MapsAreReusedWhileNothingMoves) {
    ShadowScene s(Light::Style::Spot);
    s.volume->mode = ShadowVolume::Mode::Darkening;
    offscreen().draw(flatView(s.root, *s.cam), kSize);
    EXPECT_EQ(offscreen().renderer().lastFrame().shadowLayersRendered, 1);
    offscreen().draw(flatView(s.root, *s.cam), kSize);
    EXPECT_EQ(offscreen().renderer().lastFrame().shadowLayersRendered, 0);
    s.cabinet->setPositionX(10);
    offscreen().draw(flatView(s.root, *s.cam), kSize);
    EXPECT_EQ(offscreen().renderer().lastFrame().shadowLayersRendered, 1);
}

// The shadow terms are kept per pixel between frames: a change of colours
// alone shades from them, anything that moves what is seen or what casts
// recomputes them, and the picture is never stale.
TEST(RenderShadows, PerPixelShadowTermsFollowEveryChangeThatMovesThem) {
    ShadowScene s(Light::Style::Spot);
    s.volume->mode = ShadowVolume::Mode::Darkening;
    const float alpha = s.volume->darkeningColor.a;
    auto draw = [&s](QSize size = kSize) {
        offscreen().draw(flatView(s.root, *s.cam), size);
        return offscreen().renderer().lastFrame().shadowMasksRendered;
    };
    EXPECT_EQ(draw(), 1);
    EXPECT_EQ(draw(), 0);
    const struct {
        const char* what;
        std::function<void()> change;
        int masks;
    } cases[] = {
        {"plate colour", [&s] { flat(*s.plate, {0.9f, 0.2f, 0.2f, 1}); }, 0},
        {"caster moved", [&s] { s.cabinet->setPositionX(10); }, 1},
        {"caster back", [&s] { s.cabinet->setPositionX(0); }, 1},
        {"receiver moved", [&s] { s.plate->setPositionX(90); }, 1},
        {"camera moved", [&s] { s.cam->setPositionX(s.cam->position().x + 5); }, 1},
        {"camera back", [&s] { s.cam->setPositionX(s.cam->position().x - 5); }, 1},
        {"light moved", [&s] { s.light->setPositionY(310); }, 1},
        {"darkening alpha", [&s] { s.volume->darkeningColor.a = 0.3f; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(draw(), c.masks);
    }
    EXPECT_EQ(draw(QSize(300, 200)), 1);
    // After all that the picture is the one shadows computed afresh give:
    // the light back where it was, the cabinet's shadow at its base.
    s.light->setPositionY(300);
    s.volume->darkeningColor.a = alpha;
    const QImage on = s.render();
    s.volume->mode = ShadowVolume::Mode::Off;
    const QImage off = s.render();
    for (const glm::vec3 p : {glm::vec3(55, 0, 0), glm::vec3(33, 0, 25)}) {
        const QColor lit = s.at(off, p), dark = s.at(on, p);
        EXPECT_NEAR(dark.red(), lit.red() * (1 - alpha), 2.5);
    }
    EXPECT_LE(difference(s.at(on, {140, 0, 0}), s.at(off, {140, 0, 0})), 1);
}
