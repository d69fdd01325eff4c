// What a frame draws, decided on the CPU: visibility, invisible materials,
// lights under hidden parents, shadow receivers and casters, view culling and
// the back-to-front order of blended objects.
#include "platform/render/draw_list.h"
#include "platform/render/software_gl.h"
#include "platform/scene/camera_projection.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::scene;
using namespace platform::render;

namespace {

// The camera and headlight ride on a hidden pivot at z 500 looking along -Z. Under the shadow
// volume are the floor, the cabinet (the only caster, with the door as its child) and a spot sun
// registered as the volume's light. The outside box hangs under root, outside the volume.
struct Kitchen {
    Dummy root;
    Camera* cam = nullptr;
    ShadowVolume* volume = nullptr;
    Box* floor = nullptr;
    Box* cabinet = nullptr;
    Box* door = nullptr;
    Box* outside = nullptr;
    Light* headlight = nullptr;
    Light* sun = nullptr;

    Kitchen() {
        auto* pivot = root.add<Dummy>();
        pivot->visible = false; // an invisible pivot still carries camera and light
        cam = pivot->add<Camera>();
        cam->depthOfView = 10000;
        pivot->setPosition({0, 0, 500});
        cam->setDirection({0, 0, -1});
        headlight = cam->add<Light>();
        headlight->setPosition({10, 0, 0});
        volume = root.add<ShadowVolume>();
        floor = volume->add<Box>();
        cabinet = volume->add<Box>();
        door = cabinet->add<Box>();
        door->setPosition({0, 0, 30});
        sun = volume->add<Light>();
        sun->style = Light::Style::Spot;
        sun->setPosition({0, 400, 0});
        volume->addLight(sun);
        volume->addCaster(cabinet);
        outside = root.add<Box>();
    }

    // The view-projection uses a 400 x 300 viewport and the eye is the camera's world position;
    // shadows false asks for a frame without the volume.
    FrameScene collect(bool shadows = true) {
        CollectOptions o;
        o.viewProjection = projectionMatrix(*cam, {400, 300}) * viewMatrix(*cam);
        o.eye = cam->absolutePosition();
        o.shadows = shadows;
        FrameScene f;
        collectFrame(root, o, f);
        return f;
    }
};

// Opaque items are searched before blended ones; nullptr means the object was not drawn at all.
const DrawItem* find(const FrameScene& f, const SceneObject* o) {
    for (const auto* list : {&f.opaque, &f.blended})
        for (const DrawItem& d : *list)
            if (d.object == o)
                return &d;
    return nullptr;
}

} // namespace

// The four opaque items are the floor, cabinet, door and outside boxes; the two lights are the
// headlight and the sun.
TEST(RenderFrame, VisibilityAndInvisibleMaterials) {
    Kitchen k;
    FrameScene f = k.collect();
    EXPECT_EQ(f.opaque.size(), 4u);
    ASSERT_EQ(f.lights.size(), 2u); // the headlight rides on the hidden pivot
    EXPECT_EQ(glm::vec3(f.lights[0].position), glm::vec3(-10, 0, 500)); // right of a camera looking along -Z is -X

    // A zero-alpha own shape leaves its own item out but keeps its children, which is how the
    // photo look hides an article's coarse shape.
    k.cabinet->material().own().front.diffuse.a = 0; // the photo look's own shape
    f = k.collect();
    EXPECT_EQ(find(f, k.cabinet), nullptr);
    EXPECT_NE(find(f, k.door), nullptr);

    k.cabinet->visible = false;
    f = k.collect();
    EXPECT_EQ(find(f, k.door), nullptr);

    // The camera sits at z 500 looking along -Z, so z 900 is 400 units behind it and the box is
    // culled.
    k.outside->setPosition({0, 0, 900}); // behind the camera
    f = k.collect();
    EXPECT_EQ(find(f, k.outside), nullptr);
}

TEST(RenderFrame, ReceiversAndCastersOfTheDarkeningVolume) {
    Kitchen k;
    FrameScene f = k.collect();
    // The volume starts with its mode off, so nothing receives a shadow.
    EXPECT_EQ(f.volume, nullptr); // mode off
    EXPECT_FALSE(find(f, k.floor)->receivesShadow);

    k.volume->mode = ShadowVolume::Mode::Darkening;
    f = k.collect();
    EXPECT_EQ(f.volume, k.volume);
    ASSERT_EQ(f.shadowLights.size(), 1u);
    EXPECT_EQ(glm::vec3(f.shadowLights[0].position), glm::vec3(0, 400, 0));
    EXPECT_TRUE(find(f, k.floor)->receivesShadow);
    // outside is not under the volume, so it receives no shadow even with darkening on.
    EXPECT_FALSE(find(f, k.outside)->receivesShadow);
    EXPECT_TRUE(find(f, k.cabinet)->caster);
    EXPECT_TRUE(find(f, k.door)->caster); // drawn into the map with its caster
    EXPECT_FALSE(find(f, k.floor)->caster);
    // The two casters are the cabinet and its door child; the floor only receives.
    EXPECT_EQ(f.casters.size(), 2u);

    // Settings can switch shadows off for a viewer.
    EXPECT_EQ(k.collect(false).volume, nullptr);
    // Hidden casters cast nothing.
    k.cabinet->visible = false;
    EXPECT_TRUE(k.collect().casters.empty());
}

// Distances from the camera at z 500: floor at -200 is 700 away, cabinet at 0 is 500, outside at
// 200 is 300. Farthest first gives floor, cabinet, outside; the door keeps its opaque material and
// is not among the three.
TEST(RenderFrame, BlendedObjectsComeBackToFront) {
    Kitchen k;
    for (Box* b : {k.floor, k.outside, k.cabinet}) {
        b->material().own().blending = BlendingMode::Transparency;
        b->material().own().front.diffuse.a = 0.5f;
    }
    k.floor->setPosition({0, 0, -200});
    k.outside->setPosition({0, 0, 200});
    const FrameScene f = k.collect();
    ASSERT_EQ(f.blended.size(), 3u);
    EXPECT_EQ(f.blended.front().object, k.floor);
    EXPECT_EQ(f.blended.back().object, k.outside);
    EXPECT_TRUE(std::is_sorted(f.blended.begin(), f.blended.end(),
                               [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; }));
}

// The hardware cases also contain "LLVM" or "Mesa" in their names, so the test requires that such
// a substring alone does not mark a renderer as software.
TEST(SoftwareRasteriser, KnownByTheDriversName) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(QString::fromLatin1(c.renderer)), c.software) << c.renderer;
}
