// The one projection of the scene: how a camera maps world points to window
// pixels.  The renderer and the picking layer both use it, so what is drawn
// at a pixel is what is picked there.
//
// Window coordinates have x to the right and y from the BOTTOM of the view.
// Orthogonal cameras show 72 / (focal length × scene scale) world units
// across the shorter side of the view; perspective cameras have
// tan(half field of view) = 16 / (focal length × scene scale) across the
// shorter side.  The near plane lies at the near-plane bias (in world units)
// for perspective cameras; the far plane at the depth of view.
#pragma once

#include "platform/scene/kinds.h"

#include <glm/mat4x4.hpp>

namespace platform::scene {

struct ViewSize {
    int width = 1;
    int height = 1;
};

glm::mat4 viewMatrix(const Camera& camera);
glm::mat4 projectionMatrix(const Camera& camera, ViewSize view);

// Near and far distances used for the camera's frustum.
float nearPlane(const Camera& camera);
float farPlane(const Camera& camera);

// World → window: x, y in pixels (y from the bottom), z the depth 0..1.
glm::vec3 worldToWindow(const Camera& camera, ViewSize view, const glm::vec3& world);
// Window → world for a window point at depth z (0 = near plane, 1 = far).
glm::vec3 windowToWorld(const Camera& camera, ViewSize view, const glm::vec3& window);

// The ray through a window point (pixel centre at x + 0.5 is not added:
// pass the exact point wanted).
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction; // unit length
};
Ray windowRay(const Camera& camera, ViewSize view, float x, float y);

// Intersects the ray through a window point with the plane y = height
// (world), e.g. the floor; false when the ray is parallel to it.
bool windowToPlaneY(const Camera& camera, ViewSize view, float x, float y, float height, glm::vec3& out);

} // namespace platform::scene
