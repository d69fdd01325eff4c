// Picking in the plan view and in a perspective view: what is drawn under a
// window point or in a rectangle, nearest first; hidden, transparent-alpha-0
// and back-facing geometry is not picked.
#include "platform/pick/picker.h"

#include <gtest/gtest.h>

using namespace platform::scene;
using platform::pick::pickObject;
using platform::pick::pickObjects;

namespace {

// A little plan: a floor tile, an article container in the plan frame and a
// plan camera looking down on a 450 x 450 room.
struct PlanFixture {
    Dummy root;
    Camera* cam;
    Dummy* container;
    Box* floor;
    ViewSize view{600, 600};

    PlanFixture() {
        floor = root.add<Box>();
        floor->name = "BODEN";
        floor->width = 450;
        floor->height = 1;
        floor->depth = 450;
        floor->setPosition({225, -0.5f, 225});
        container = root.add<Dummy>();
        container->setDirection({0, 1, 0});
        container->setUp({0, 0, -1});
        cam = root.add<Camera>();
        cam->style = Camera::Style::Orthogonal;
        cam->focalLength = 0.16f;
        cam->sceneScale = 0.93f;
        cam->depthOfView = 10000;
        cam->setPosition({225, 9000, 225});
        cam->setDirection({0, -1, 0});
        cam->setUp({0, 0, -1});
    }

    // A cabinet in room coordinates: origin at (x, d), size w x t x h, as a box
    // centred in its body.
    Box* cabinet(const QString& name, float x, float d, float w = 60, float t = 60, float h = 85) {
        auto* article = container->add<Dummy>();
        article->name = name;
        article->setPosition({x, -d, 0});
        auto* body = article->add<Box>();
        body->name = name + "_BODY";
        body->setDirection({0, 1, 0});
        body->setUp({0, 0, -1});
        body->width = w;
        body->height = h;
        body->depth = t;
        body->setPosition({w / 2, -t / 2, h / 2});
        return body;
    }

    glm::ivec2 pixel(float x, float d, float height = 0) {
        const glm::vec3 w = worldToWindow(*cam, view, {x, height, d});
        return {static_cast<int>(w.x), static_cast<int>(w.y)};
    }
};

} // namespace

TEST(Pick, PlanViewPicksTheArticleOrTheFloor) {
    PlanFixture f;
    Box* a = f.cabinet("A", 100, 0);
    Box* b = f.cabinet("B", 200, 100);
    const auto pa = f.pixel(130, 30);
    EXPECT_EQ(pickObject(f.root, *f.cam, f.view, pa.x, pa.y), a);
    const auto pb = f.pixel(230, 130);
    EXPECT_EQ(pickObject(f.root, *f.cam, f.view, pb.x, pb.y), b);
    // Between the cabinets: the floor, below it nothing is in front.
    const auto pf = f.pixel(300, 300);
    EXPECT_EQ(pickObject(f.root, *f.cam, f.view, pf.x, pf.y), f.floor);
    // Outside the room: nothing.
    const auto po = f.pixel(-50, -50);
    EXPECT_EQ(pickObject(f.root, *f.cam, f.view, po.x, po.y), nullptr);
    // Just beside the cabinet's edge the 3x3 square still reaches it.
    const auto edge = f.pixel(160, 30);
    EXPECT_EQ(pickObject(f.root, *f.cam, f.view, edge.x + 1, edge.y), a);
    EXPECT_EQ(pickObject(f.root, *f.cam, f.view, edge.x + 3, edge.y), f.floor);
}

TEST(Pick, HiddenAndAlphaZeroAreNotPickedButChildrenOfAlphaZeroAre) {
    PlanFixture f;
    Box* a = f.cabinet("A", 100, 100);
    const auto p = f.pixel(130, 130);
    a->parent()->visible = false; // hidden article (key A)
    EXPECT_EQ(pickObject(f.root, *f.cam, f.view, p.x, p.y), f.floor);
    a->parent()->visible = true;
    a->material().own().front.diffuse.a = 0; // photo look: own shape invisible
    auto* part = a->add<Box>();
    part->width = part->height = part->depth = 10;
    EXPECT_EQ(pickObject(f.root, *f.cam, f.view, p.x, p.y), part);
}

TEST(Pick, RectangleNearestFirstEitherCornerOrder) {
    PlanFixture f;
    Box* low = f.cabinet("LOW", 100, 100, 60, 60, 85);
    Box* wall = f.cabinet("WALL", 300, 0, 60, 35, 70);
    wall->parent()->setPositionZ(140); // a wall cabinet: nearer to the camera above
    const auto c1 = f.pixel(90, 20), c2 = f.pixel(380, 180);
    const auto one = pickObjects(f.root, *f.cam, f.view, c1.x, c1.y, c2.x, c2.y);
    const auto two = pickObjects(f.root, *f.cam, f.view, c2.x, c2.y, c1.x, c1.y);
    EXPECT_EQ(one, two);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[0], wall);
    EXPECT_EQ(one[1], low);
    EXPECT_EQ(one[2], f.floor);
    // A zero-size rectangle is one pixel.
    const auto p = f.pixel(130, 130);
    EXPECT_EQ(pickObjects(f.root, *f.cam, f.view, p.x, p.y, p.x, p.y).front(), low);
}

TEST(Pick, PerspectiveViewSeesThroughBackFacesAndClipsAtTheNearPlane) {
    Dummy root;
    // The back wall draws only its face towards the room (-Z).
    auto* backWall = root.add<Box>();
    backWall->name = "WANDHINTEN";
    backWall->width = 450;
    backWall->height = 250;
    backWall->depth = 15;
    backWall->faces = Box::NegZ;
    backWall->setPosition({225, 125, 457.5f});
    auto* cabinet = root.add<Box>();
    cabinet->width = 60;
    cabinet->height = 85;
    cabinet->depth = 60;
    cabinet->setPosition({225, 42.5f, 200});
    auto* floor = root.add<Box>();
    floor->faces = Box::PosY;
    floor->width = floor->depth = 2000;
    floor->height = 1;
    floor->setPosition({225, -0.5f, 225});

    auto* cam = root.add<Camera>();
    cam->focalLength = 60;
    cam->depthOfView = 10000;
    cam->setDirection({0, 0, -1});
    const ViewSize view{1024, 730};

    // From outside the room (behind the back wall) the wall is seen from its
    // back and is not drawn: the cabinet is picked through it.
    cam->setPosition({225, 42.5f, 600});
    glm::vec3 w = worldToWindow(*cam, view, {225, 42.5f, 230});
    EXPECT_EQ(pickObject(root, *cam, view, static_cast<int>(w.x), static_cast<int>(w.y)), cabinet);
    // From inside, looking at the back wall.
    cam->setPosition({225, 125, 300});
    cam->setDirection({0, 0, 1});
    w = worldToWindow(*cam, view, {225, 125, 450});
    EXPECT_EQ(pickObject(root, *cam, view, static_cast<int>(w.x), static_cast<int>(w.y)), backWall);
    // The floor extends behind the camera: clipped triangles still pick right.
    cam->setPosition({225, 170, 300});
    cam->setDirection({0, -1, 1});
    w = worldToWindow(*cam, view, {225, 0, 400});
    EXPECT_EQ(pickObject(root, *cam, view, static_cast<int>(w.x), static_cast<int>(w.y)), floor);
}
