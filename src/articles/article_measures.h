// Sizes and points of an assembled article: its catalog height as scaled,
// the extents of its own shape mesh, and its right back connection point.
#pragma once

#include "core/planner.h"

#include <glm/vec3.hpp>

namespace articles {

// ALIST.HOEHE of the article times its Z scale.
float REALHOEHE(core::Planner& p, const platform::scene::SceneObject* article);

// Extent of the object's own geometry along X, Y or Z: per axis the larger
// of |min| and |max|, times the object's scale on that axis.  With the
// corner origin of articles these are the current width, depth and height.
// Objects without geometry measure 0.
float MESHBREITE(const platform::scene::SceneObject* object);
float MESHTIEFE(const platform::scene::SceneObject* object);
float MESHHOEHE(const platform::scene::SceneObject* object);

// Absolute scene position of the article's direct child ANSCHLUSSUHR; the
// article's own absolute position when it has none.
glm::vec3 ANSCHLUSSRECHTS(const platform::scene::SceneObject* article);

} // namespace articles
