// Accessory passes of the photo look.
#include "accessories/accessory_passes.h"

#include "accessories/plinth_worktop.h"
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

void SOCKELENTFERNEN(core::Planner& p) {
    // A glass strip in the plinth stays lit even when the plinth is off.
    hideSwitchedOff(p, QStringLiteral("SOCKEL"),
                    [](const QString& n) { return isPlinthPart(n) && !n.contains(QLatin1String("FRONTGLAS")); });
}

void APLENTFERNEN(core::Planner& p) {
    hideSwitchedOff(p, QStringLiteral("APL"), isWorktopPart);
}

void KRANZENTFERNEN(core::Planner& p) {
    hideSwitchedOff(p, QStringLiteral("KRANZ"), [](const QString& n) { return n.contains(QLatin1String("KRANZ")); });
}

void LICHTBLENDEENTFERNEN(core::Planner& p) {
    hideSwitchedOff(p, QStringLiteral("LB"),
                    [](const QString& n) { return n.contains(QLatin1String("LICHTBLENDE")); });
}

} // namespace accessories
