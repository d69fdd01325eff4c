// Handle exchange and hinge side.
#include "materials/handles.h"

namespace materials {

void GRIFFWECHSEL(core::Planner& p, const QString& code) {
    if (p.catalog)
        p.db().queryGRIFF.locate(QStringLiteral("ARTNR"), code);
}

void ANSCHLAGWECHSEL(core::Planner& p) {
    platform::scene::SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    if (article->tag == 1)
        article->tag = 2;
    else if (article->tag == 2)
        article->tag = 1;
}

} // namespace materials
