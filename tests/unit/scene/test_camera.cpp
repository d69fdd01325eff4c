// The projection shared by drawing and picking: the plan camera looking down
// and a perspective camera, window y from the bottom.
#include "platform/scene/camera_projection.h"

#include <gtest/gtest.h>

using namespace platform::scene;

TEST(Projection, PlanCameraShowsFrontWallAtTopAndRightToTheRight) {
    Dummy root;
    auto* cam = root.add<Camera>();
    cam->style = Camera::Style::Orthogonal;
    cam->focalLength = 0.16f;
    cam->depthOfView = 10000;
    cam->sceneScale = 0.93f;
    cam->setPosition({225, 9000, 225});
    cam->setDirection({0, -1, 0});
    cam->setUp({0, 0, -1});
    const ViewSize view{600, 500};
    const glm::vec3 centre = worldToWindow(*cam, view, {225, 0, 225});
    EXPECT_NEAR(centre.x, 300, 1e-2);
    EXPECT_NEAR(centre.y, 250, 1e-2);
    const glm::vec3 front = worldToWindow(*cam, view, {225, 0, 0});  // WANDVORN
    const glm::vec3 right = worldToWindow(*cam, view, {450, 0, 225}); // WANDRECHTS
    EXPECT_GT(front.y, centre.y); // higher in the window (y from the bottom)
    EXPECT_GT(right.x, centre.x);
    // 72 / (0.16 * 0.93) world units across the shorter side (500 px).
    const float pxPerCm = 500.0f / (72.0f / (0.16f * 0.93f));
    EXPECT_NEAR(right.x - centre.x, 225 * pxPerCm, 1e-2);
    // Back to the floor.
    glm::vec3 hit;
    ASSERT_TRUE(windowToPlaneY(*cam, view, front.x, front.y, 0, hit));
    EXPECT_NEAR(hit.x, 225, 1e-2);
    EXPECT_NEAR(hit.z, 0, 1e-2);
}

TEST(Projection, PerspectiveRoundTripAndDepthOrder) {
    Dummy root;
    auto* pivot = root.add<Dummy>();
    pivot->setPosition({500, 170, 500});
    auto* cam = pivot->add<Camera>();
    cam->focalLength = 60;
    cam->depthOfView = 10000;
    cam->setDirection({0, 0, -1}); // looks along the pivot's -Z
    const ViewSize view{1024, 730};
    const glm::vec3 ahead = worldToWindow(*cam, view, {500, 170, 100});
    EXPECT_NEAR(ahead.x, 512, 1e-2);
    EXPECT_NEAR(ahead.y, 365, 1e-2);
    const glm::vec3 farther = worldToWindow(*cam, view, {500, 170, 0});
    EXPECT_LT(ahead.z, farther.z);
    const glm::vec3 back = windowToWorld(*cam, view, worldToWindow(*cam, view, {450, 100, 200}));
    EXPECT_NEAR(back.x, 450, 0.05);
    EXPECT_NEAR(back.y, 100, 0.05);
    EXPECT_NEAR(back.z, 200, 0.05);
    // A point above the line of sight is drawn higher (y from the bottom).
    EXPECT_GT(worldToWindow(*cam, view, {500, 200, 100}).y, ahead.y);
    // Turning the pivot turns the view: turned by -90 the camera looks along +X... of -Z rotated.
    pivot->setTurnAngle(-90);
    const Ray r = windowRay(*cam, view, 512, 365);
    EXPECT_NEAR(r.direction.x, 1, 1e-5);
}
