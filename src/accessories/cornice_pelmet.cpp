// Cornices and light pelmets, built as extra mesh children of the articles
// in the plan's style, and the removal of niche lights.
#include "accessories/accessory_passes.h"

#include "catalog/catalog_access.h"
#include "core/planner.h"

#include <memory>

namespace accessories {

using platform::scene::FreeForm;
using platform::scene::SceneObject;
using platform::scene::ShadowVolume;

namespace {

bool isArticle(const SceneObject* o) { return o->name.contains(QLatin1String("ARTIKEL")); }

// The material carrier of a style code; nullptr for codes without one.
const char* carrierOf(const QString& style) {
    if (style == QLatin1String("90"))
        return "LH";
    if (style == QLatin1String("80"))
        return "NORDIC";
    if (style == QLatin1String("70"))
        return "AKZENT";
    return nullptr;
}

// field: the catalog field with the mesh's base name; pieceName: the
// scene name of the piece; lift: whether it sits on top of the article.
void generate(core::Planner& p, const char* field, const char* pieceName, bool lift) {
    if (!p.catalog)
        return;
    const QString style = p.curKRANZ;
    const char* carrier = carrierOf(style);
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!isArticle(article))
            continue;
        const QString base = catalog::INFO(p, article, QString::fromLatin1(field)).toString();
        if (base.isEmpty())
            continue;
        auto piece = std::make_unique<FreeForm>();
        piece->name = QString::fromLatin1(pieceName);
        piece->visible = false;
        catalog::loadMesh(p, *piece, base + QLatin1Char('_') + style);
        if (carrier) {
            if (SceneObject* cube = p.templateCube(QString::fromLatin1(carrier)))
                piece->material().assign(cube->material());
            piece->hint = QString::fromLatin1(carrier);
        }
        // The piece's direction is the article's up.
        if (lift)
            piece->move(catalog::INFO(p, article, QStringLiteral("HOEHE")).toFloat());
        SceneObject* added = article->addChild(std::move(piece));
        p.GLShadowVolume1->addCaster(added, 0.0f, ShadowVolume::Casting::VisibleWithParents);
    }
}

void destroyPieces(core::Planner& p, const QString& pieceName) {
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!isArticle(article))
            continue;
        while (SceneObject* piece = article->findChild(pieceName))
            piece->destroy();
    }
}

} // namespace

void GENERIEREKRANZ(core::Planner& p) { generate(p, "KRANZ", "KRANZ", true); }
void GENERIERELICHTBLENDE(core::Planner& p) { generate(p, "LB", "LICHTBLENDE", false); }
void DELKRANZ(core::Planner& p) { destroyPieces(p, QStringLiteral("KRANZ")); }
void DELLICHTBLENDE(core::Planner& p) { destroyPieces(p, QStringLiteral("LICHTBLENDE")); }

void LOESCHEUNTERLICHTER(core::Planner& p) {
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!isArticle(article))
            continue;
        // Backwards, so that removing a light leaves the rest of the walk valid.
        for (int j = article->count() - 1; j >= 0; --j)
            if (article->child(j)->name.contains(QLatin1String("NISCHENLICHT")))
                article->child(j)->destroy();
    }
}

} // namespace accessories
