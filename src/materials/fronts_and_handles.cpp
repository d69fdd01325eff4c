// Handleless fronts in the photo look.  The two front changes are in
// front_change.cpp.
#include "materials/fronts_and_handles.h"

#include "core/planner.h"

namespace materials {

using platform::scene::Kind;
using platform::scene::SceneObject;

void HIDEGRIFF(core::Planner& p) {
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!article->name.contains(QLatin1String("ARTIKEL")))
            continue;
        for (int j = 0; j < article->count(); ++j) {
            SceneObject* part = article->child(j);
            if (part->kind() == Kind::FreeForm && part->name.contains(QLatin1String("GRIFF")))
                part->visible = false;
        }
    }
}

} // namespace materials
