// Shared pieces of the off-screen render tests: the application object, one
// off-screen renderer per test program, pixel access in window coordinates
// (y from the bottom) and small scene builders.
#pragma once

#include "platform/render/offscreen_renderer.h"
#include "platform/scene/camera_projection.h"
#include "platform/scene/shadow_volume.h"

#include <QColor>
#include <QImage>

namespace rendertest {

using namespace platform::scene;
using platform::render::OffscreenRenderer;
using platform::render::View;

// The off-screen renderer of this test program (creates the application
// object first); fails the current test when no GL context is available.
OffscreenRenderer& offscreen();

// Frees the off-screen renderer (and the application object if it made it).
void shutdown();

// The colour at a window point, y counted from the bottom.
QColor at(const QImage& image, float x, float y);
QColor at(const QImage& image, const glm::vec3& window);
// Largest difference of the red, green and blue channels.
int difference(const QColor& a, const QColor& b);

// A material that shows exactly its colour under a white viewer ambient and
// no lights.
void flat(SceneObject& object, const Color& color);

// A camera at eye looking at target, the given style.
Camera* lookAt(SceneObject& root, const glm::vec3& eye, const glm::vec3& target, Camera::Style style,
               float focalLength = 50.0f);

// The view of root through camera with a white ambient light, no lights
// needed, a grey background.
View flatView(SceneObject& root, Camera& camera);

} // namespace rendertest
