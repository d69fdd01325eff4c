// The tool buttons for the selected article.  Turning works about the
// article's centre: its origin is its back-left corner, so the centring
// offset is taken off before the turn and put on again after it.
#include "editing/tool_buttons.h"

#include "articles/article_measures.h"
#include "selection/collision_handlers.h"
#include "editing/group_tools.h"
#include "editing/property_panel.h"
#include "selection/selection.h"
#include "selection/selection_marks.h"
#include "plans/pos_record.h"
#include "room/wall_distance.h"

#include "core/numbers.h"

#include <cmath>

namespace editing {

using platform::scene::SceneObject;

namespace {

std::optional<float> step(core::Planner& p, const char* list) {
    // The step list's text goes through stepValue, so a text that is no number gives nullopt.
    return stepValue(p.ui[QString::fromLatin1(list)].text);
}

// Marks the selection, refreshes the collision warning and then runs updatePOS, which writes the
// new placement to POS and refills the property panel.
void afterEdit(core::Planner& p) {
    selection::markSelectionOnly(p);
    selection::runCollisionWarning(p);
    updatePOS(p);
}

// The caller must ensure selARTIKEL is set. The article is shifted by half its width and depth
// along its own axes so its centre is at the origin, turned, then shifted back along the turned
// axes, so its centre stays in place.
void turnSelected(core::Planner& p, float by) {
    SceneObject* article = p.selARTIKEL;
    const float width = articles::MESHBREITE(article), depth = articles::MESHTIEFE(article);
    article->slide(-width / 2);
    article->lift(-depth / 2);
    article->setRollAngle(article->rollAngle() + by);
    article->slide(width / 2);
    article->lift(depth / 2);
    p.flagGEAENDERT = true;
    afterEdit(p);
}

enum class Nudge { Left, Right, Back, Forward };

void nudge(core::Planner& p, Nudge direction) {
    // The step is read before the selection is checked, so a step that is no number moves neither
    // an article nor a group.
    const std::optional<float> s = step(p, "editMOVE");
    if (!s)
        return;
    if (SceneObject* article = p.selARTIKEL) {
        p.flagGEAENDERT = true;
        // With Alt, Left slides by +s along the article's own axis, the opposite sign of the
        // room-axis case below.
        if (p.tasteALT) {
            switch (direction) {
            case Nudge::Left:
                article->slide(*s);
                break;
            case Nudge::Right:
                article->slide(-*s);
                break;
            case Nudge::Back:
                article->lift(*s);
                break;
            case Nudge::Forward:
                article->lift(-*s);
                break;
            }
        } else {
            const glm::vec3 at = article->position();
            switch (direction) {
            case Nudge::Left:
                article->setPositionX(at.x - *s);
                break;
            case Nudge::Right:
                article->setPositionX(at.x + *s);
                break;
            case Nudge::Back:
                // Scene Y is the negated depth. Back at y = -100 with step 2.5 gives y = -97.5, so
                // the depth falls from 100 to 97.5.
                article->setPositionY(at.y + *s);
                break;
            case Nudge::Forward:
                article->setPositionY(at.y - *s);
                break;
            }
            // The wall distance is shown only after moves in the room's axes.
            room::ZEIGEWANDABSTAND(p);
        }
        afterEdit(p);
    } else if (p.selGRUPPE) {
        switch (direction) {
        case Nudge::Left:
            nudgeGroup(p, -*s, 0);
            break;
        case Nudge::Right:
            nudgeGroup(p, *s, 0);
            break;
        case Nudge::Back:
            nudgeGroup(p, 0, -*s);
            break;
        case Nudge::Forward:
            nudgeGroup(p, 0, *s);
            break;
        }
    }
}

} // namespace

std::optional<float> stepValue(const QString& text) {
    const std::optional<double> value = core::readNumber(text);
    // A step beyond ten kilometres is a typing slip (and would not fit a float).
    if (!value || std::fabs(*value) > 1e6)
        return std::nullopt;
    return static_cast<float>(*value);
}

// Has no group case: with only a group selected, nothing happens.
void buttonDREHLINKSClick(core::Planner& p) {
    if (!p.selARTIKEL)
        return;
    if (const auto s = step(p, "editROTATE"))
        turnSelected(p, *s);
}

void buttonDREHRECHTSClick(core::Planner& p) {
    const auto s = step(p, "editROTATE");
    if (!s)
        return;
    if (p.selARTIKEL)
        turnSelected(p, -*s);
    else if (p.selGRUPPE)
        turnGroup(p, *s);
}

void buttonDREHRECHTSMouseUp(core::Planner& p) {
    p.FreeFormGROUP->setRollAngle(0);
}

void button25LINKSClick(core::Planner& p) {
    nudge(p, Nudge::Left);
}
void button25RECHTSClick(core::Planner& p) {
    nudge(p, Nudge::Right);
}
void button25backClick(core::Planner& p) {
    nudge(p, Nudge::Back);
}
void button25vorClick(core::Planner& p) {
    nudge(p, Nudge::Forward);
}

void buttonPAPIERKORBClick(core::Planner& p) {
    if (SceneObject* article = p.selARTIKEL) {
        p.flagGEAENDERT = true;
        // Children are walked from the last index down, so destroying one does not shift the
        // children that are still to be checked.
        for (int i = article->count() - 1; i >= 0; --i)
            if (article->child(i)->name.contains(QLatin1String("NISCHENLICHT")))
                article->child(i)->destroy();
        // The POS record is deleted while the article still exists. The selection is cleared only
        // after the article is destroyed.
        plans::deletePOS(p, article);
        article->destroy();
        selection::DEMARKIEREN(p);
    } else if (p.selGRUPPE) {
        deleteGroup(p);
    }
}

} // namespace editing
