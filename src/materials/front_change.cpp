// FRONTWECHSEL1 and FRONTWECHSEL2: the two front colours put onto the
// articles' glass inserts and front panels.  Both walk the same steps; front
// 2 only treats the articles moved to it, has no class-6 step and keeps the
// 40 and 56 wide cut textures.
#include "materials/fronts_and_handles.h"

#include "articles/article_measures.h"
#include "articles/glass_front_scale.h"
#include "catalog/catalog_access.h"
#include "core/planner.h"
#include "materials/front_classes.h"

namespace materials {

using platform::scene::FreeForm;
using platform::scene::Kind;
using platform::scene::SceneObject;

namespace {

struct FrontColour {
    QString code, FRONTART, GLAS;
    int STRECKART;
    bool second;               // front 2
    const char* library;       // FRONT / FRONT2: takes the reflection layer
    const char* glassLibrary;  // FRONTGLAS / FRONTGLAS2: takes the glass picture
};

// The article's front number from its POS record (1 without one).
int frontNumber(core::Planner& p, const SceneObject* article) {
    auto& pos = p.db().tablePOS;
    if (!pos.isOpen() || !pos.locate(QStringLiteral("IDENT"), article->name))
        return 1;
    return static_cast<int>(pos.asInt(QStringLiteral("FRONTNR")));
}

void ownTexture(core::Planner& p, FreeForm& part, const QString& code) {
    part.material().assign(p.templateCube(QStringLiteral("EIGEN"))->material());
    // No message: a missing cut-to-size picture leaves the current row's one.
    part.material().own().texture.setImage(catalog::loadTexture(p, code));
}

void slotMaterial(core::Planner& p, FreeForm& part, const FrontColour& f) {
    const QString& slot = part.hint;
    QString templ;
    if (f.second) {
        if (slot == QLatin1String("FRONT"))
            templ = QStringLiteral("FRONT2");
        else if (slot == QLatin1String("FRONTGLAS"))
            templ = QStringLiteral("FRONTGLAS2");
    } else if (slot == QLatin1String("FRONT") || slot == QLatin1String("FRONT2") ||
               slot == QLatin1String("FRONTGLAS") || slot == QLatin1String("FRONTGLAS2")) {
        templ = slot;
    }
    if (!templ.isEmpty())
        part.material().assign(p.templateCube(templ)->material());
}

void treatArticle(core::Planner& p, SceneObject* article, const FrontColour& f, bool frontArtFound) {
    const auto& frontArt = p.db().queryFRONTART;
    for (int j = 0; j < article->count(); ++j) {
        SceneObject* child = article->child(j);
        if (child->kind() != Kind::FreeForm)
            continue;
        auto& part = static_cast<FreeForm&>(*child);
        const QString name = part.name;

        if (isGlassFront(name)) {
            catalog::loadMesh(p, part, glassFrontMesh(name, f.FRONTART));
            if (frontArtFound)
                part.setScale(articles::glassFrontScale(name, frontArt, part.scale()));
        }
        const bool panel = isFrontPanel(name);
        if (panel && f.STRECKART <= 5)
            catalog::loadMesh(p, part, frontPanelMesh(name, f.STRECKART));

        slotMaterial(p, part, f);
        if (!f.second && f.STRECKART == 6 && name.startsWith(QLatin1String("F_"))) {
            catalog::loadMesh(p, part, name);
            const bool upper = takesUpperTexture(article->name, article->position().z, part.position().z);
            ownTexture(p, part, upper ? f.code + "OBEN" : f.code);
        }
        if (panel && f.STRECKART == 5)
            ownTexture(p, part, f.code + "_" + QString::number(class5HeightCode(articles::MESHHOEHE(&part))));
        if (panel && f.STRECKART == 2) {
            if (const int w = class2WidthCode(articles::MESHBREITE(&part), f.second))
                ownTexture(p, part, f.code + "_" + QString::number(w));
        }
    }
}

void applyFront(core::Planner& p, const FrontColour& f) {
    if (!p.catalog || !p.FreeForm1)
        return;
    p.matlibGLOBAL.find(QString::fromLatin1(f.glassLibrary))->texture.setImage(catalog::loadTexture(p, f.GLAS));

    // A front type missing from FRONTART leaves the current row's factors.
    auto& frontArt = p.db().queryFRONTART;
    if (frontArt.isOpen())
        frontArt.locate(QStringLiteral("IDENT"), f.FRONTART);
    const bool frontArtFound = frontArt.isOpen() && !frontArt.isEmpty();

    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!article->name.contains(QLatin1String("ARTIKEL")))
            continue;
        if (f.second && frontNumber(p, article) != 2)
            continue;
        treatArticle(p, article, f, frontArtFound);
    }
    p.matlibGLOBAL.find(QString::fromLatin1(f.library))->texture2Name = frontReflection(f.STRECKART);
}

} // namespace

void FRONTWECHSEL1(core::Planner& p) {
    applyFront(p, {p.curFRONT, p.curFRONTART, p.curFRONTGLAS, p.curSTRECKART, false, "FRONT", "FRONTGLAS"});
}

void FRONTWECHSEL2(core::Planner& p) {
    applyFront(p, {p.curFRONT2, p.curFRONTART2, p.curFRONTGLAS2, p.curSTRECKART2, true, "FRONT2", "FRONTGLAS2"});
}

} // namespace materials
