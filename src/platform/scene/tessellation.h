// Triangles of the primitive kinds (box, sphere, cylinder) and of free-form
// meshes in the object's local frame.  The renderer draws exactly these
// triangles and the picking layer tests exactly these, so that both agree.
// Front faces wind counter-clockwise seen from outside.
#pragma once

#include "platform/media/mesh_data.h"
#include "platform/scene/kinds.h"

namespace platform::scene {

// Local-frame triangles of a box, sphere or cylinder (one mesh object).
// Boxes get only their drawn faces; texture coordinates run 0..1 per face.
media::MeshObject tessellate(const SceneObject& object);

// True for the kinds that produce geometry (box, sphere, cylinder, and a
// free form with a mesh).
bool hasGeometry(const SceneObject& object);

// Calls f(a, b, c) for every local-frame triangle of the object, meshes
// included (all mesh objects).
template <class F> void forEachTriangle(const SceneObject& object, F&& f);

} // namespace platform::scene

#include "platform/scene/tessellation_impl.h"
