// A kitchen scene built the way the planner builds it, for the collision
// tests: walls and ceiling of the room, the article container in the plan
// frame, the hidden collision templates, and articles with their collision
// box and connection points.  Also helpers that run a check and name the
// reported pairs.
#pragma once

#include "platform/collision/collision_manager.h"
#include "platform/scene/kinds.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kitchen {

using platform::collision::CollisionManager;
using platform::scene::SceneObject;

struct Size {
    float width = 60, depth = 60, height = 85;
};

class KitchenScene {
  public:
    // w, d, h: room width, depth and height.  tileTriangles: how many of the
    // ceiling tile's two triangles the mesh has.
    explicit KitchenScene(float w = 450, float d = 450, float h = 250, int tileTriangles = 2);

    // An article with its back-left-bottom corner at room point (x, d),
    // height z above the floor, turned by roll degrees in the plan.
    SceneObject* addArticle(const QString& name, float x, float d, float z = 0, Size size = {},
                            float roll = 0);
    static SceneObject* colbox(SceneObject* article) { return article->findChild("COLBOX"); }

    // Declared first so that they outlive the objects.
    CollisionManager manager1, manager2, manager3;
    platform::scene::Dummy root;
    SceneObject* container = nullptr; // FreeForm1
    platform::scene::Box* collision1 = nullptr;
    platform::scene::Box* collision2 = nullptr;
    platform::scene::FreeForm* ceiling = nullptr;
};

using Pair = std::pair<SceneObject*, SceneObject*>;

std::vector<Pair> collect(CollisionManager& manager);
// "ARTIKEL_A.COLBOX" for an article's child, the plain name otherwise.
QString label(const SceneObject* object);
// "object1 | object2" per reported pair, in report order.
QStringList labels(const std::vector<Pair>& pairs);
// Same, sorted, for comparing sets.
QStringList sortedLabels(CollisionManager& manager);

} // namespace kitchen
