// The collision warning: overlapping articles (and articles reaching into a
// wall or the ceiling) turn red.  Articles that are meant to overlap others
// (worktop strips, panels, decoration, beams, ...) are left alone.
#include "selection/collision_handlers.h"

#include "selection/highlight.h"

namespace selection {

using platform::scene::SceneObject;

namespace {

// Parents whose name contains one of these never take part in the warning.
const char* const kNeverWarned[] = {
    "xx",           "WELEDACH",      "ARTIKEL_HER",    "135",           "DEKO",           "ARTIKEL_ZS",
    "ARTIKEL_ZN",   "ARTIKEL_SPO",   "ARTIKEL_yyAPL",  "ARTIKEL_yyPR",  "ARTIKEL_PWU",    "ARTIKEL_yyPPS",
    "ARTIKEL_zzPPS89", "ARTIKEL_zzPS56S", "ARTIKEL_zzP16", "ARTIKEL_zzP26", "ARTIKEL_zzPPA89", "ARTIKEL_yyS",
    "ARTIKEL_yyZF2", "ARTIKEL_ZV1024", "ARTIKEL_yyGB360", "ARTIKEL_BR",  "ARTIKEL_ZL3231", "ARTIKEL_yyCERAN",
};

QString parentName(const SceneObject* o) { return o->parent() ? o->parent()->name : QString(); }

bool neverWarned(const QString& name) {
    for (const char* part : kNeverWarned)
        if (name.contains(QLatin1String(part)))
            return true;
    return false;
}

bool parentIsArticle(const SceneObject* o) { return parentName(o).contains("ARTIKEL"); }

} // namespace

void CollisionManager3Collision(core::Planner&, SceneObject* object1, SceneObject* object2) {
    if (neverWarned(parentName(object1)) || neverWarned(parentName(object2)))
        return;
    const bool article1 = parentIsArticle(object1), article2 = parentIsArticle(object2);
    if (article1 && article2) {
        setHighlight(object1->parent(), kCollisionColour);
        setHighlight(object2->parent(), kCollisionColour);
    } else if (article1 && object2->name.contains("WAND")) {
        setHighlight(object1->parent(), kCollisionColour);
    } else if (object1->name.contains("WAND") && article2) {
        setHighlight(object2->parent(), kCollisionColour);
    } else if (article1 && object2->name.contains("DECKE")) {
        setHighlight(object1->parent(), kCollisionColour);
    } else if (object1->name.contains("DECKE") && article2) {
        setHighlight(object2->parent(), kCollisionColour);
    }
}

void runCollisionWarning(core::Planner& p) {
    p.CollisionManager3.check(
        [&p](SceneObject* object1, SceneObject* object2) { CollisionManager3Collision(p, object1, object2); });
}

} // namespace selection
