// LADEARTIKEL: the article object with its own coarse shape and texture, its
// helpers, its parts and its placement.
#include "articles/article_assembly.h"

#include "articles/article_parts.h"
#include "articles/auxiliary_children.h"
#include "articles/catalog_rows.h"
#include "catalog/catalog_access.h"
#include "selection/highlight.h"
#include "selection/selection.h"

namespace articles {

using namespace platform::scene;

namespace {

// On a miss it reports the number and reads the FRAGEZEICHEN row instead. ARTNR is then forced to
// FRAGEZEICHEN even if that read fails too, so the object name and the part lookup use the
// placeholder.
ArticleRow findArticle(core::Planner& p, QString ARTNR) {
    ArticleRow row;
    if (readArticleRow(p, ARTNR, row))
        return row;
    p.ui.message(p.text(ARTNR + " nicht mehr verfügbar!", ARTNR + " no longer available!"));
    readArticleRow(p, "FRAGEZEICHEN", row);
    row.ARTNR = "FRAGEZEICHEN";
    return row;
}

void showStatus(core::Planner& p, const ArticleRow& row) {
    auto& label = p.ui["statuslabel"];
    label.visible = false;
    // The status shows ARTNRNEU followed by the description in the current language (T1 or T1E
    // through p.text).
    label.text = row.ARTNRNEU + " " + p.text(row.T1, row.T1E);
    label.visible = true;
    label.touch();
    p.ui.repaint("statuslabel");
}

} // namespace

FreeForm* LADEARTIKEL(core::Planner& p, const QString& ARTNR, bool useCatalogHeight, float X, float Y, float Z,
                      float rollAngle) {
    const ArticleRow row = findArticle(p, ARTNR);

    // The plan is marked changed and due for recalculation, and the old selection is cleared
    // before the new article becomes selARTIKEL.
    p.flagGEAENDERT = true;
    p.flagNEUBERECHNEN = true;
    selection::DEMARKIEREN(p);

    ++p.cntARTIKEL;
    auto* article = p.FreeForm1->add<FreeForm>();
    // The counter makes each name unique; for example, the 12th article built from row X1 is named
    // "ARTIKEL_X1_12". Later code tests this name, for instance for "xx" when sizing COLBOX.
    article->name = "ARTIKEL_" + row.ARTNR + "_" + QString::number(p.cntARTIKEL);
    // The article stays hidden while it is built and is made visible at the end.
    article->visible = false;

    article->material().assign(p.MatGLSphere->material());
    bool found = false;
    const platform::scene::Picture picture = catalog::loadTexture(p, row.MAP, &found);
    // A missing texture is reported, but the picture loadTexture returned is still set.
    if (!found)
        p.ui.message(p.text("Textur nicht gefunden!", "Texture not found!"));
    article->material().own().texture.setImage(picture);
    selection::setHighlight(article, selection::kSelectedColour);

    if (!row.SHAPE.isEmpty())
        catalog::loadMesh(p, *article, row.SHAPE);
    article->autoCentering = p.FreeForm1->autoCentering;
    p.selARTIKEL = article;

    article->tag = row.ANSCHLAG;
    showStatus(p, row);
    if (useCatalogHeight)
        article->setPositionZ(article->position().z + row.ABSTANDBODEN);

    // The helpers come after loadMesh because articles named with "xx" size their COLBOX from the
    // loaded shape mesh.
    addAuxiliaryChildren(p, *article, row);

    const std::vector<PartRow> parts = readPartRows(p, row.ARTNR);
    if (parts.empty())
        p.ui.message(p.text("Keine Einträge für " + row.ARTNR + " vorhanden!",
                            "No entries for " + row.ARTNR + " available!"));
    addParts(p, *article, parts, row.BREITE);

    article->setPositionX(X);
    // Plan depth maps to negative scene Y: Y 50 becomes -50.
    article->setPositionY(-Y);
    if (!useCatalogHeight)
        article->setPositionZ(Z);
    article->setRollAngle(rollAngle);
    article->visible = true;
    return article;
}

} // namespace articles
