// Camera view and projection matrices, window/world conversion.
#include "platform/scene/camera_projection.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform::scene {

namespace {
// Products at or below 1e-6, including zero or negative focal length or scene scale, are raised to
// 1e-6, so the divisions in halfExtents never divide by zero or flip sign.
constexpr float kOrthoUnits = 72.0f;   // world units across the shorter side at focal×scale = 1
constexpr float kPerspectiveTan = 16.0f; // tan(half fov) at focal×scale = 1

float zoom(const Camera& c) {
    const float z = c.focalLength * c.sceneScale;
    return z > 1e-6f ? z : 1e-6f;
}

// Half extents of the view at unit distance (perspective) or in world units (orthogonal).
void halfExtents(const Camera& c, ViewSize v, float& hx, float& hy) {
    // Sizes are clamped to at least 1, so an empty or not yet laid out view still gives finite
    // extents.
    const float w = static_cast<float>(std::max(v.width, 1));
    const float h = static_cast<float>(std::max(v.height, 1));
    const float shorter = std::min(w, h);
    // Orthogonal gives half of 72/zoom world units and perspective gives the tangent 16/zoom
    // itself; the longer side is then widened by the aspect ratio. For example, focal 50, scale 1
    // and an 800×600 view give orthogonal 0.72 and hx 0.96, hy 0.72, or perspective 0.32 and hx
    // about 0.427, hy 0.32.
    const float halfShort = c.style == Camera::Style::Orthogonal ? kOrthoUnits / zoom(c) / 2.0f
                                                                 : kPerspectiveTan / zoom(c);
    hx = halfShort * w / shorter;
    hy = halfShort * h / shorter;
}
} // namespace

// Perspective near is kept at 0.01 or more, since glm::frustum needs a positive near distance.
float nearPlane(const Camera& camera) {
    if (camera.style == Camera::Style::Orthogonal)
        return 0.0f;
    return std::max(camera.nearPlaneBias, 0.01f);
}

// Far is at least near + 1 so the depth range never collapses; for example, depthOfView 0 with
// near 1 gives far 2.
float farPlane(const Camera& camera) { return std::max(camera.depthOfView, nearPlane(camera) + 1.0f); }

glm::mat4 viewMatrix(const Camera& camera) {
    const glm::vec3 eye = camera.absolutePosition();
    const glm::vec3 dir = camera.absoluteDirection();
    const glm::vec3 up = camera.absoluteUp();
    return glm::lookAt(eye, eye + dir, up);
}

glm::mat4 projectionMatrix(const Camera& camera, ViewSize view) {
    float hx, hy;
    halfExtents(camera, view, hx, hy);
    const float n = nearPlane(camera), f = farPlane(camera);
    if (camera.style == Camera::Style::Orthogonal)
        return glm::ortho(-hx, hx, -hy, hy, n, f);
    // halfExtents are at unit distance, so they are scaled by n to give the near-plane edges
    // glm::frustum expects.
    return glm::frustum(-hx * n, hx * n, -hy * n, hy * n, n, f);
}

glm::vec3 worldToWindow(const Camera& camera, ViewSize view, const glm::vec3& world) {
    // The viewport starts at 0,0 and glm::project follows the OpenGL convention, which is why
    // window y counts from the bottom.
    const glm::vec4 viewport(0.0f, 0.0f, static_cast<float>(view.width), static_cast<float>(view.height));
    return glm::project(world, viewMatrix(camera), projectionMatrix(camera, view), viewport);
}

glm::vec3 windowToWorld(const Camera& camera, ViewSize view, const glm::vec3& window) {
    const glm::vec4 viewport(0.0f, 0.0f, static_cast<float>(view.width), static_cast<float>(view.height));
    return glm::unProject(window, viewMatrix(camera), projectionMatrix(camera, view), viewport);
}

// Depth 0 and 1 unproject to the near and far planes; for an orthogonal camera every ray gets the
// same direction and only the origin moves with x and y.
Ray windowRay(const Camera& camera, ViewSize view, float x, float y) {
    const glm::vec3 a = windowToWorld(camera, view, {x, y, 0.0f});
    const glm::vec3 b = windowToWorld(camera, view, {x, y, 1.0f});
    return {a, glm::normalize(b - a)};
}

bool windowToPlaneY(const Camera& camera, ViewSize view, float x, float y, float height, glm::vec3& out) {
    const Ray r = windowRay(camera, view, x, y);
    if (std::fabs(r.direction.y) < 1e-9f)
        return false;
    // The direction has unit length, so t is the distance from the near-plane point; for example,
    // origin y 10, direction y −0.5 and height 0 give t 20.
    const float t = (height - r.origin.y) / r.direction.y;
    out = r.origin + r.direction * t;
    return true;
}

} // namespace platform::scene
