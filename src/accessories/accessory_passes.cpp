// Accessory passes of the photo look.
#include "accessories/accessory_passes.h"

#include "core/planner.h"

#include <functional>

namespace accessories {

namespace {

using platform::scene::SceneObject;

// Hides, in every article whose position record has field = 0, the children
// whose name matches part.
void hideSwitchedOff(core::Planner& p, const QString& field, const std::function<bool(const QString&)>& part) {
    if (!p.catalog)
        return;
    auto& pos = p.db().tablePOS;
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!pos.locate("IDENT", article->name) || pos.asDouble(field) != 0.0)
            continue;
        for (int j = 0; j < article->count(); ++j)
            if (part(article->child(j)->name))
                article->child(j)->visible = false;
    }
}

} // namespace

// Cornice and pelmet generation joins here; nothing is built yet, so there
// is nothing to remove either.
void DELKRANZ(core::Planner&) {}
void DELLICHTBLENDE(core::Planner&) {}
void GENERIEREKRANZ(core::Planner&) {}
void GENERIERELICHTBLENDE(core::Planner&) {}

void SOCKELENTFERNEN(core::Planner& p) {
    hideSwitchedOff(p, QStringLiteral("SOCKEL"), [](const QString& n) {
        return n.startsWith(QLatin1String("S_")) && !n.contains(QLatin1String("FRONTGLAS"));
    });
}

void APLENTFERNEN(core::Planner& p) {
    hideSwitchedOff(p, QStringLiteral("APL"), [](const QString& n) {
        return n.contains(QLatin1String("A_")) || n.contains(QLatin1String("Z_HA"));
    });
}

void KRANZENTFERNEN(core::Planner& p) {
    hideSwitchedOff(p, QStringLiteral("KRANZ"), [](const QString& n) { return n.contains(QLatin1String("KRANZ")); });
}

void LICHTBLENDEENTFERNEN(core::Planner& p) {
    hideSwitchedOff(p, QStringLiteral("LB"),
                    [](const QString& n) { return n.contains(QLatin1String("LICHTBLENDE")); });
}

// The overhang editing joins here; until then plinths and worktops keep the
// scale and position the article gave them (an overhang of 0).
void SOCKELHINTEN(core::Planner&) {}
void SOCKELLINKSRECHTS(core::Planner&) {}
void APLLINKSRECHTS(core::Planner&) {}
void APLHINTEN(core::Planner&) {}

} // namespace accessories
