// The object drawn at a pixel is the object the picking layer returns there:
// every object gets a colour of its own; wherever a pixel's neighbourhood
// shows one colour, picking must name its object (or nothing on background).
#include "render_test_support.h"

#include "platform/pick/picker.h"
#include "platform/scene/tessellation.h"

#include <gtest/gtest.h>

#include <map>

using namespace rendertest;

// Each painted object gets a unique full-brightness colour, so any uniform non-black pixel names
// exactly one object, and picking at that pixel must return it.
TEST(RenderPick, DrawnObjectIsPickedObject) {
    Dummy root;
    std::map<QRgb, SceneObject*> byColour;
    int serial = 0;
    // The hue steps 67 degrees, which shares no factor with 360, so serials 1 to 9 give 67, 134,
    // 201, 268, 335, 42, 109, 176 and 243: all distinct. The RGB value keys the map.
    auto paint = [&](SceneObject* o) {
        ++serial;
        const QColor c = QColor::fromHsv((serial * 67) % 360, 255, 255);
        flat(*o, {c.redF(), c.greenF(), c.blueF(), 1});
        byColour[c.rgb()] = o;
    };
    // Five boxes 30 to 70 wide, alternating y 0 and 10, each 20 further back and turned 15 degrees
    // more, so they overlap at varied depths.
    for (int i = 0; i < 5; ++i) {
        auto* b = root.add<Box>();
        b->width = 30 + 10.0f * static_cast<float>(i);
        b->height = 40;
        b->depth = 30;
        b->setPosition({-90 + 45.0f * static_cast<float>(i), 10.0f * static_cast<float>(i % 2), -20.0f * static_cast<float>(i)});
        b->setTurnAngle(15.0f * static_cast<float>(i));
        paint(b);
    }
    auto* sphere = root.add<Sphere>();
    sphere->radius = 25;
    sphere->setPosition({-40, -50, 20});
    paint(sphere);
    auto* cylinder = root.add<Cylinder>();
    cylinder->topRadius = 10;
    cylinder->bottomRadius = 25;
    cylinder->height = 50;
    cylinder->setPosition({50, -50, 10});
    paint(cylinder);
    // A mesh (from a box's triangles, placed and turned) and a box that draws
    // only its top and front faces.
    Box model;
    model.width = 50;
    model.height = 20;
    model.depth = 30;
    auto mesh = std::make_shared<platform::media::MeshData>();
    // The bounds are the half extents of the 50 x 20 x 30 model box, matching the tessellated
    // triangles.
    mesh->objects.push_back(tessellate(model));
    mesh->min = {-25, -10, -15};
    mesh->max = {25, 10, 15};
    auto* part = root.add<FreeForm>();
    part->setMesh(mesh);
    part->setPosition({-100, 60, -30});
    part->setPitchAngle(25);
    paint(part);
    auto* open = root.add<Box>();
    open->width = open->height = open->depth = 40;
    // Only the +Y and +Z faces are drawn, so drawing and picking must also agree where faces are
    // missing.
    open->faces = Box::PosY | Box::PosZ;
    open->setPosition({110, 60, -40});
    paint(open);
    // An invisible shape (alpha 0) with a visible child, and a hidden group.
    auto* shell = root.add<Box>();
    shell->width = shell->height = shell->depth = 200;
    shell->material().own().front.diffuse.a = 0;
    shell->material().own().blending = BlendingMode::Transparency;
    auto* inner = shell->add<Box>();
    inner->width = 20;
    inner->setPosition({0, 60, 40});
    paint(inner);
    // The 300 x 300 ghost would cover much of the view; under a hidden parent it must neither draw
    // nor pick.
    auto* hidden = root.add<Dummy>();
    hidden->visible = false;
    auto* ghost = hidden->add<Box>();
    ghost->width = ghost->height = 300;
    ghost->setPosition({0, 0, 60});

    const QSize size(256, 192);
    const ViewSize view{256, 192};
    for (Camera::Style style : {Camera::Style::Perspective, Camera::Style::Orthogonal}) {
        SCOPED_TRACE(static_cast<int>(style));
        Camera* cam = lookAt(root, {60, 120, 300}, {0, 0, 0}, style, style == Camera::Style::Orthogonal ? 0.3f : 40.0f);
        View v = flatView(root, *cam);
        // A black background cannot be confused with any painted colour, since every painted
        // colour has full value.
        v.settings.background = {0, 0, 0, 1};
        const QImage image = offscreen().render(v, size);
        int compared = 0, onObjects = 0;
        // Samples lie on a 4-pixel grid, 3 pixels in from each edge, so the 5 x 5 neighbourhood
        // stays inside the image. Samples whose neighbourhood is not uniform sit on edges, where
        // drawing and picking may pick either side, and are skipped.
        for (int row = 3; row < size.height() - 3; row += 4)
            for (int x = 3; x < size.width() - 3; x += 4) {
                const QRgb centre = image.pixel(x, row);
                bool uniform = true;
                for (int dy = -2; dy <= 2 && uniform; ++dy)
                    for (int dx = -2; dx <= 2 && uniform; ++dx)
                        uniform = image.pixel(x + dx, row + dy) == centre;
                if (!uniform)
                    continue;
                SceneObject* drawn = nullptr;
                if (centre != qRgb(0, 0, 0)) {
                    auto it = byColour.find(centre);
                    // ASSERT stops the test on a colour no object was painted with, because no
                    // expectation could be formed for that pixel.
                    ASSERT_NE(it, byColour.end()) << "unexpected colour at " << x << "," << row;
                    drawn = it->second;
                    ++onObjects;
                }
                // The image row counts from the top, but pickObject takes window y from the
                // bottom.
                const int y = size.height() - 1 - row; // window y from the bottom
                EXPECT_EQ(platform::pick::pickObject(root, *cam, view, x, y), drawn) << "pixel " << x << "," << row;
                ++compared;
            }
        // The grid has 47 rows by 63 columns, 2961 samples. The minimums make sure enough of them
        // were uniform, and enough lay on objects, for the comparison to mean something.
        EXPECT_GT(compared, 1000);
        EXPECT_GT(onObjects, 300);
        // The camera is removed so the next style's camera is the only one under root.
        cam->destroy();
    }
}
