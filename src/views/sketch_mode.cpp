// SKETCHMODUS.
#include "views/sketch_mode.h"

#include "core/planner.h"

namespace views {

using platform::scene::Kind;
using platform::scene::SceneObject;

void SKETCHMODUS(core::Planner& p) {
    // The alpha is read from MatGLSphere's own material on every call, so changing that material
    // changes the sketch transparency at the next switch.
    const float alpha = p.MatGLSphere->material().own().front.diffuse.a;
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!article->name.contains("ARTIKEL"))
            continue;
        article->material().own().front.diffuse.a = alpha;
        // Only FreeForm children are hidden; children of other kinds keep their visibility.
        for (int j = 0; j < article->count(); ++j)
            if (article->child(j)->kind() == Kind::FreeForm)
                article->child(j)->visible = false;
    }
}

} // namespace views
