// Handle exchange and hinge side.
#include "materials/handles.h"

#include "articles/article_parts.h"
#include "catalog/catalog_access.h"

namespace materials {

using platform::scene::FreeForm;
using platform::scene::Kind;
using platform::scene::SceneObject;

namespace {

using HandlePosition = articles::HandleKind;

// The part name is read after the first occurrence of marker + "_". Drawer positions keep 2
// characters and other positions keep 1. Example: code "G550" with "GRIFFLADE_60X" gives code +
// suffix + "_60". A name without marker + "_" gives an empty variant, so the mesh ends in a bare
// "_".
QString meshFor(const QString& code, const QString& partName, const HandlePosition& at) {
    const QString plain = code + QLatin1String(at.meshSuffix);
    if (!isVariantHandle(code))
        return plain;
    const QString marker = QLatin1String(at.marker) + QLatin1Char('_');
    const int from = partName.indexOf(marker);
    const QString variant = from < 0 ? QString() : partName.mid(from + marker.size());
    return plain + "_" + variant.left(at.drawer ? 2 : 1);
}

// The slot's template: a direct child of the scene first, else anywhere.
SceneObject* findNamed(SceneObject* root, const QString& name) {
    // The search tries the root's own findChild first, then searches each child's subtree in child
    // order. The first hit wins, and nullptr comes back when no subtree matches.
    if (SceneObject* direct = root->findChild(name))
        return direct;
    for (int i = 0; i < root->count(); ++i)
        if (SceneObject* found = findNamed(root->child(i), name))
            return found;
    return nullptr;
}

} // namespace

bool isVariantHandle(const QString& code) {
    for (const char* v : {"G491", "G550", "G510", "G560", "G570", "G540"})
        if (code == QLatin1String(v))
            return true;
    return false;
}

QString handleMeshFor(const QString& code, const QString& partName) {
    // There is no break, so each matching position overwrites the previous mesh name.
    QString mesh;
    for (const HandlePosition& at : articles::kHandleKinds)
        if (partName.contains(QLatin1String(at.marker)))
            mesh = meshFor(code, partName, at);
    return mesh;
}

void GRIFFWECHSEL(core::Planner& p, const QString& code) {
    if (!p.catalog)
        return;
    // Shadows are drawn from the casters' current meshes: nothing cached to drop.
    auto& griff = p.db().queryGRIFF;
    griff.locate(QStringLiteral("ARTNR"), code);
    // An empty query gives an empty MAT and EIGENMAT, so own stays false, and findNamed then looks
    // for an empty name.
    const QString MAT = griff.isEmpty() ? QString() : griff.asText(QStringLiteral("MAT"));
    const QString EIGENMAT = griff.isEmpty() ? QString() : griff.asText(QStringLiteral("EIGENMAT"));
    const bool own = MAT == QLatin1String("EIGEN");
    // slot is nullptr when MAT names no object, or when the EIGEN template is missing. The parts
    // then keep their material.
    SceneObject* slot = own ? p.templateCube(QStringLiteral("EIGEN")) : findNamed(&p.GLScene1, MAT);

    platform::scene::Picture ownPicture;
    if (own) {
        bool found = false;
        // The picture is loaded once before the loop, so the missing-texture message appears at
        // most once and every handle part shares the same picture.
        ownPicture = catalog::loadTexture(p, EIGENMAT, &found);
        if (!found)
            p.ui.message(p.text("Textur nicht gefunden!", "Texture not found!"));
    }

    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!article->name.contains(QLatin1String("ARTIKEL")))
            continue;
        for (int j = 0; j < article->count(); ++j) {
            SceneObject* child = article->child(j);
            if (child->kind() != Kind::FreeForm || !child->name.contains(QLatin1String("GRIFF")))
                continue;
            auto& part = static_cast<FreeForm&>(*child);
            for (const HandlePosition& at : articles::kHandleKinds)
                if (part.name.contains(QLatin1String(at.marker)))
                    catalog::loadMesh(p, part, meshFor(p.curGRIFF, part.name, at));
            part.hint = MAT;
            if (slot)
                part.material().assign(slot->material());
            if (own)
                part.material().own().texture.setImage(ownPicture);
        }
    }
}

bool ANSCHLAGWECHSEL(core::Planner& p) {
    platform::scene::SceneObject* article = p.selARTIKEL;
    // A null selection also returns false without any change.
    if (!article || (article->tag != 1 && article->tag != 2))
        return false;
    article->tag = article->tag == 1 ? 2 : 1;
    return true;
}

} // namespace materials
