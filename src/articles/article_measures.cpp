// Article measures read from the shape mesh, the catalog and the children.
#include "articles/article_measures.h"

#include "catalog/catalog_access.h"

#include <algorithm>
#include <cmath>

namespace articles {

using platform::scene::SceneObject;

namespace {

// Takes the larger distance from the origin, not max minus min. For example, min -10, max 40 and
// scale 0.5 give 20. A null object or an empty extent gives 0.
float extentAlong(const SceneObject* object, int axis) {
    if (!object)
        return 0.0f;
    const SceneObject::Extent e = object->localExtent();
    if (e.empty())
        return 0.0f;
    return std::max(std::abs(e.min[axis]), std::abs(e.max[axis])) * object->scale()[axis];
}

} // namespace

float REALHOEHE(core::Planner& p, const SceneObject* article) {
    if (!article)
        return 0.0f;
    // The catalog HOEHE text is read with toFloat, so a text that cannot be read counts as 0.
    return catalog::INFO(p, article, "HOEHE").toFloat() * article->scale().z;
}

float MESHBREITE(const SceneObject* object) { return extentAlong(object, 0); }
float MESHTIEFE(const SceneObject* object) { return extentAlong(object, 1); }
float MESHHOEHE(const SceneObject* object) { return extentAlong(object, 2); }

glm::vec3 ANSCHLUSSRECHTS(const SceneObject* article) {
    if (!article)
        return glm::vec3(0.0f);
    // Only direct children are searched, and the first one named ANSCHLUSSUHR wins.
    for (int i = 0; i < article->count(); ++i)
        if (article->child(i)->name == QLatin1String("ANSCHLUSSUHR"))
            return article->child(i)->absolutePosition();
    return article->absolutePosition();
}

} // namespace articles
