// Part meshes of an article.  Handle parts take the mesh of the current
// handle and a name carrying their handle variant; slot materials come from
// the template cubes (shared library materials stay shared); glass fronts
// and worktop flares are scaled; parts with their own texture get it here.
#include "articles/article_parts.h"

#include "articles/article_measures.h"
#include "articles/glass_front_scale.h"
#include "catalog/catalog_access.h"

namespace articles {

using namespace platform::scene;

namespace {

// The slots whose material is copied from p.templateCube(slot). isTemplateSlot compares whole
// names, so a slot like "FRONTGLASX" is not one of them.
const char* const kTemplateSlots[] = {
    "FRONT",   "FRONT2",  "FRONTGLAS",  "FRONTGLAS2",     "APL",       "KORPUS",         "SOCKEL",   "AKZENT",
    "PULT",    "REGAL",   "DEKOFARBE",  "NISCHE",         "LH",        "WINDOW",         "ORLA",     "KAMBROSCREEN",
    "FLIESE",  "NORDIC",  "ALUCUBE1",   "ALUCUBE2",       "MATTVERNICKELT", "CHROMCUBE", "WELE",     "GOLD",
    "MILCHGLAS", "EDELSTAHLCUBE1", "GLAS", "GLASHIGH",    "GLASLOW",   "WEISS",          "SCHWARZ",  "LICHTFLARE",
    "APLFLARE"};

// A spot light at half the article's mesh width, 60 up, pointing straight down with a 45 cutoff.
// It becomes p.curLICHT, so with several niche lights the last one built stays current.
void addNicheLight(core::Planner& p, FreeForm& article) {
    auto* light = article.add<Light>();
    light->name = "NISCHENLICHT";
    light->style = Light::Style::Spot;
    light->setPosition({MESHBREITE(&article) / 2, 0, 60});
    light->spotCutOff = 45;
    light->spotDirection = {0, 0, -1};
    p.curLICHT = light;
}

// Handle parts: every marker the current name contains loads its mesh and
// renames the part (each test on the name as it is by then).
void makeHandle(core::Planner& p, FreeForm& part, const PartRow& row) {
    // The mesh name is curGRIFF plus the suffix; for example, curGRIFF "G5" with GRIFFULINKS loads
    // "G5ULINKS", and GRIFFLADE loads "G5" itself. Because the rename happens inside the loop,
    // each later marker is tested against the new name, for example "GRIFFULINKS_" plus SV.
    for (const HandleKind& k : kHandleKinds) {
        if (!part.name.contains(QLatin1String(k.marker)))
            continue;
        catalog::loadMesh(p, part, p.curGRIFF + k.meshSuffix);
        part.name = QString(k.marker) + "_" + (k.drawer ? row.SH : row.SV);
    }
}

void ownTexture(core::Planner& p, FreeForm& part, const QString& slot, const QString& code, bool handle) {
    // The slot's template material comes first; then its texture is replaced by the loaded
    // picture, even when the code was not found.
    part.material().assign(p.templateCube(slot)->material());
    bool found = false;
    const platform::scene::Picture picture = catalog::loadTexture(p, code, &found);
    if (!found) {
        // EIGENILUM gives the generic message. Other slots name the code. Handle parts stay
        // silent.
        if (slot == "EIGENILUM")
            p.ui.message(p.text("Textur nicht gefunden!", "Texture not found!"));
        else if (!handle)
            p.ui.message(p.text("Textur " + code + " nicht gefunden!", "Texture " + code + " not found!"));
    }
    part.material().own().texture.setImage(picture);
}

// Glass and flare slots cast no shadow, and neither do the parts of articles whose name contains
// "xxF" or "xxT".
bool castsShadow(const QString& slot, const QString& articleName) {
    return !slot.contains("GLAS") && !slot.contains("FLARE") && !articleName.contains("xxF") &&
           !articleName.contains("xxT");
}

void addPart(core::Planner& p, FreeForm& article, const PartRow& row, float BREITE) {
    auto* part = article.add<FreeForm>();
    part->name = row.CHILD;
    part->visible = false;
    part->objectSorting = false;

    // A handle takes its slot and own code from the current queryGRIFF row, not from the PLIST
    // row. When that query is closed or empty, both come back empty.
    const bool handle = part->name.contains("GRIFF");
    QString slot, ownCode;
    if (handle) {
        makeHandle(p, *part, row);
        slot = currentText(p.db().queryGRIFF, "MAT");
        ownCode = currentText(p.db().queryGRIFF, "EIGENMAT");
    } else {
        catalog::loadMesh(p, *part, row.CHILD);
        slot = row.MAT;
        ownCode = row.EIGENMAT;
    }
    // hint keeps the slot name on the part.
    part->hint = slot;
    part->tag = 0;
    // Only template slots are assigned here; EIGEN and EIGENILUM get their material in ownTexture
    // below.
    if (isTemplateSlot(slot))
        part->material().assign(p.templateCube(slot)->material());

    const auto& frontArt = p.db().queryFRONTART;
    // Glass fronts are rescaled only while queryFRONTART is open and holds rows.
    if (part->name.contains("FRONTGLAS") && frontArt.isOpen() && !frontArt.isEmpty())
        part->setScale(glassFrontScale(part->name, frontArt, part->scale()));
    if (part->name.contains("APLFLARE"))
        part->setScale({BREITE / 100, part->scale().y, part->scale().z});

    if (slot == "EIGEN" || slot == "EIGENILUM")
        ownTexture(p, *part, slot, ownCode, handle);

    part->autoCentering = p.FreeForm1->autoCentering;
    // PLIST Y and Z swap, and Z is negated: the row (10, 5, 20) lands at (10, -20, 5). The roll
    // angle is negated too.
    part->setPosition({row.X, -row.Z, row.Y});
    part->setRollAngle(-row.ROT);
    part->setTurnAngle(row.TURN);

    if (castsShadow(slot, article.name))
        p.GLShadowVolume1->addCaster(part, 0.0f, ShadowVolume::Casting::VisibleWithParents);
}

} // namespace

const HandleKind kHandleKinds[7] = {
    {"GRIFFLADE", "", true},
    {"GRIFFULINKS", "ULINKS", false},
    {"GRIFFURECHTS", "URECHTS", false},
    {"GRIFFOLINKS", "OLINKS", false},
    {"GRIFFORECHTS", "ORECHTS", false},
    {"GRIFFUSENKRECHT", "USENKRECHT", false},
    {"GRIFFOSENKRECHT", "OSENKRECHT", false},
};

bool isTemplateSlot(const QString& slot) {
    for (const char* s : kTemplateSlots)
        if (slot == QLatin1String(s))
            return true;
    return false;
}

void addParts(core::Planner& p, FreeForm& article, const std::vector<PartRow>& parts, float BREITE) {
    for (const PartRow& row : parts) {
        // NISCHENLICHT rows become a light instead of a mesh; all other rows become parts, in list
        // order.
        if (row.CHILD == "NISCHENLICHT")
            addNicheLight(p, article);
        else
            addPart(p, article, row, BREITE);
    }
}

} // namespace articles
