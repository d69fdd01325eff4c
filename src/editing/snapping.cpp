// Wall turning and connection-point snapping.  Both handlers act on the
// selected article only; the checks report every touching pair of the scene.
#include "editing/snapping.h"

#include "articles/article_measures.h"
#include "selection/collision_handlers.h"
#include "selection/highlight.h"
#include "editing/property_panel.h"

#include <cmath>

namespace editing {

using platform::scene::SceneObject;

namespace {

const char* const kConnectionPoints[] = {"ANSCHLUSSUHR", "ANSCHLUSSUHL", "ANSCHLUSSUVL", "ANSCHLUSSUVR",
                                         "ANSCHLUSSUHM"};

QString parentName(const SceneObject* o) { return o->parent() ? o->parent()->name : QString(); }

bool containsAny(const QString& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (text.contains(QLatin1String(part)))
            return true;
    return false;
}

// One row of the wall-turning table: the wall, the angle the article gets
// (it is left alone when it already has it) and whether the origin is
// tested along the width (x) or along the depth (d).
struct WallTurn {
    const char* wall;
    float angle;
    bool alongWidth;
};
const WallTurn kWallTurns[] = {
    {"WANDVORN", 0, true}, {"WANDLINKS", 90, false}, {"WANDHINTEN", 180, true}, {"WANDRECHTS", -90, false}};

// An article turned to 180 may read -180: both face the back wall.
bool facesAlready(float angle, float wanted) {
    if (std::fabs(wanted) == 180)
        return std::fabs(angle) == 180;
    return angle == wanted;
}

// Like-named points of two articles at the same height never snap, except
// for the articles that are made to be joined that way.
bool sameSide(const SceneObject* object1, const SceneObject* object2) {
    const SceneObject *parent1 = object1->parent(), *parent2 = object2->parent();
    return object1->name == object2->name && parent1->position().z == parent2->position().z &&
           !containsAny(parent1->name, {"ARTIKEL_SPO", "ARTIKEL_YYZF2"}) &&
           !containsAny(parent2->name, {"ARTIKEL_SPO", "ARTIKEL_YYZF2"}) &&
           !containsAny(parent2->name, {"ARTIKEL_RV", "ARTIKEL_WELE", "ARTIKEL_RB"});
}

// Moves the selected article so that own lands on other; false when other
// is neither a wall nor a connection point.
bool snapOnto(core::Planner& p, SceneObject* article, const SceneObject* own, const SceneObject* other) {
    const glm::vec3 o = own->absolutePosition();
    const float x = o.x, d = o.z;
    glm::vec3 pos = article->position();
    if (other->name == QLatin1String("WANDVORN")) {
        pos.y += d;
    } else if (other->name == QLatin1String("WANDLINKS")) {
        pos.x -= x;
    } else if (other->name == QLatin1String("WANDRECHTS")) {
        pos.x += p.raumBREITE - x;
    } else if (other->name == QLatin1String("WANDHINTEN")) {
        pos.y -= p.raumTIEFE - d;
    } else if (own->name.contains("ANSCHLUSS") && other->name.contains("ANSCHLUSS")) {
        const glm::vec3 target = other->absolutePosition();
        pos.x += target.x - x;
        pos.y -= target.z - d;
        article->setPosition(pos);
        klick(p);
        p.flagGEFANGEN = true;
        return true;
    } else {
        return false;
    }
    article->setPosition(pos);
    return true;
}

} // namespace

void HIDEUH(core::Planner& p) {
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!article->name.contains("ARTIKEL"))
            continue;
        for (const char* name : kConnectionPoints)
            if (SceneObject* point = article->findChild(name))
                point->visible = false;
    }
}

void klick(core::Planner& p) { p.ui.beep(5000, 1); }

void CollisionManager1Collision(core::Planner& p, SceneObject* object1, SceneObject* object2) {
    const QString parent1 = parentName(object1), parent2 = parentName(object2);
    if (containsAny(parent1, {"WELE", "yyBALKEN"}) || containsAny(parent2, {"WELE", "yyBALKEN"}))
        return;
    SceneObject* article = p.selARTIKEL;
    if (!article || (parent1 != article->name && parent2 != article->name))
        return;
    if (!p.ui["optionWANDROT"].checked)
        return;
    for (const WallTurn& rule : kWallTurns) {
        if (object1->name != QLatin1String(rule.wall) && object2->name != QLatin1String(rule.wall))
            continue;
        if (facesAlready(article->rollAngle(), rule.angle))
            continue;
        const float along = rule.alongWidth ? article->position().x : -article->position().y;
        const float room = rule.alongWidth ? p.raumBREITE : p.raumTIEFE;
        if (!(10 < along && along < room - 10))
            continue;
        article->setRollAngle(rule.angle);
        article->setPositionX(static_cast<float>(p.mausWELT.x()));
        article->setPositionY(-static_cast<float>(p.mausWELT.y()));
        article->lift(articles::MESHTIEFE(article) / 2);
        article->slide(articles::MESHBREITE(article) / 2);
    }
}

void CollisionManager2Collision(core::Planner& p, SceneObject* object1, SceneObject* object2) {
    if (p.flagGEFANGEN)
        return;
    SceneObject *parent1 = object1->parent(), *parent2 = object2->parent();
    if (parent1 == parent2)
        return;
    SceneObject* article = p.selARTIKEL;
    if (!article || (parent1 != article && parent2 != article))
        return;
    if (!parent1->visible || !parent2->visible)
        return;
    if (sameSide(object1, object2)) {
        object1->visible = false;
        object2->visible = false;
        return;
    }
    object1->visible = true;
    object2->visible = true;
    p.ui.repaint("viewerAUF");
    if (p.flagNEUPLATZIEREN)
        return;

    HIDEUH(p);
    p.flagBEWEGT = false;
    SceneObject* own = parent1 == article ? object1 : object2;
    SceneObject* other = own == object1 ? object2 : object1;
    selection::setHighlight(article, selection::kSelectedColour);
    if (other->parent()->name.contains("ARTIKEL"))
        selection::setHighlight(other->parent(), selection::kNeutralColour);
    if (!snapOnto(p, article, own, other))
        return;
    selection::runCollisionWarning(p);
    updatePOS(p);
}

void runWallTurning(core::Planner& p) {
    p.CollisionManager1.check(
        [&p](SceneObject* object1, SceneObject* object2) { CollisionManager1Collision(p, object1, object2); });
}

void runObjectSnap(core::Planner& p) {
    p.CollisionManager2.check(
        [&p](SceneObject* object1, SceneObject* object2) { CollisionManager2Collision(p, object1, object2); });
}

} // namespace editing
