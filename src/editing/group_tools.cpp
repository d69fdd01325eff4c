// Group turning, nudging and deleting.  The pivot FreeFormGROUP lies under
// Raum in the plan frame like FreeForm1, so its roll is a turn in the plan
// and its position's X and Z are the pivot's x and depth.  A group turns by
// making its articles children of the turned pivot for a moment.
#include "editing/group_tools.h"

#include "plans/pos_record.h"

namespace editing {

using platform::scene::SceneObject;

std::vector<SceneObject*> groupArticles(core::Planner& p) {
    std::vector<SceneObject*> out;
    if (!p.selGRUPPE)
        return out;
    for (const auto& entry : *p.selGRUPPE)
        if (entry && entry->name.contains(QLatin1String("ARTIKEL")))
            out.push_back(entry.get());
    return out;
}

void turnGroup(core::Planner& p, float step) {
    SceneObject* pivot = p.FreeFormGROUP;
    p.flagGEAENDERT = true;
    pivot->setRollAngle(pivot->rollAngle() - step);
    const std::vector<SceneObject*> group = groupArticles(p);
    const glm::vec3 centre = pivot->position();
    for (SceneObject* article : group) {
        const glm::vec3 at = article->position();
        article->setPositionX(at.x - centre.x);
        article->setPositionY(at.y + centre.z);
        article->moveTo(pivot);
    }
    for (SceneObject* article : group) {
        const glm::vec3 world = article->absolutePosition();
        article->setRollAngle(pivot->rollAngle() + article->rollAngle());
        article->setPositionX(world.x);
        article->setPositionY(-world.z);
        plans::storePOS(p, article,
                        {{"X", static_cast<double>(article->position().x)},
                         {"Y", static_cast<double>(-article->position().y)},
                         {"WINKEL", static_cast<double>(article->rollAngle())}});
        article->moveTo(p.FreeForm1);
    }
}

void nudgeGroup(core::Planner& p, float dx, float dd) {
    p.flagGEAENDERT = true;
    const glm::vec3 centre = p.FreeFormGROUP->position();
    p.FreeFormGROUP->setPosition({centre.x + dx, centre.y, centre.z + dd});
    for (SceneObject* article : groupArticles(p)) {
        const glm::vec3 at = article->position();
        article->setPosition({at.x + dx, at.y - dd, at.z});
        if (dx != 0)
            plans::storePOS(p, article, {{"X", static_cast<double>(article->position().x)}});
        else
            plans::storePOS(p, article, {{"Y", static_cast<double>(-article->position().y)}});
    }
}

void deleteGroup(core::Planner& p) {
    p.flagGEAENDERT = true;
    for (SceneObject* article : groupArticles(p)) {
        plans::deletePOS(p, article);
        article->destroy();
    }
    auto& entries = *p.selGRUPPE;
    std::erase_if(entries, [](const core::ObjectRef<>& entry) { return !entry; });
}

} // namespace editing
