// Picking on the CPU: which scene objects are drawn under a window point or
// inside a window rectangle.  Uses the same projection and the same triangles
// as the renderer (camera_projection.h, tessellation.h).  Window coordinates
// are pixels with y from the BOTTOM of the view.
//
// An object is drawn, and so can be picked, when it and all its parents are
// visible, it has geometry, and the alpha of its material's diffuse colour is
// not 0 (such an object is invisible, its children are not).  Back faces are
// not drawn and not picked.
#pragma once

#include "platform/scene/camera_projection.h"

#include <vector>

namespace platform::pick {

using platform::scene::Camera;
using platform::scene::SceneObject;
using platform::scene::ViewSize;

struct Hit {
    SceneObject* object = nullptr;
    float depth = 1.0f; // window depth 0..1 of its nearest drawn point in the area
};

// Objects that are drawn but must never be picked, each with its children
// (a lamp's marker sphere over the plan, say).
using Ignored = std::vector<const SceneObject*>;

// The nearest object drawn within the 3 × 3 pixel square centred on pixel
// (x, y), or nullptr.
SceneObject* pickObject(SceneObject& root, const Camera& camera, ViewSize view, int x, int y,
                        const Ignored& ignored = {});

// Every object drawn inside the rectangle of pixels spanned by two corner
// pixels (inclusive, either order), nearest first.
std::vector<SceneObject*> pickObjects(SceneObject& root, const Camera& camera, ViewSize view, int x1, int y1,
                                      int x2, int y2, const Ignored& ignored = {});

// The same with depths; the area is the continuous window rectangle
// [left, right] × [bottom, top].
std::vector<Hit> pickArea(SceneObject& root, const Camera& camera, ViewSize view, float left, float bottom,
                          float right, float top, const Ignored& ignored = {});

} // namespace platform::pick
