// The copy of a Shift+left press.  The catalog query is widened to every
// article for the assembly and put back afterwards, so the selector keeps
// its category.
#include "editing/plan_copy.h"

#include "articles/article_assembly.h"
#include "catalog/catalog_access.h"
#include "editing/property_panel.h"
#include "plans/plan_records.h"

#include <optional>

namespace editing {

using platform::scene::FreeForm;
using platform::scene::SceneObject;

namespace {

// The POS values a copy takes over.
struct PosValues {
    double BREITE = 0, TIEFE = 0, HOEHE = 0;
    qint64 SOCKEL = 0, APL = 0, KRANZ = 0, LB = 0;
};

std::optional<PosValues> readPosValues(core::Planner& p, const QString& ident) {
    auto& t = p.db().tablePOS;
    if (!t.isOpen() || !t.locate("IDENT", ident))
        return std::nullopt;
    return PosValues{t.asDouble("BREITE"), t.asDouble("TIEFE"), t.asDouble("HOEHE"), t.asInt("SOCKEL"),
                     t.asInt("APL"),       t.asInt("KRANZ"),    t.asInt("LB")};
}

void writePosValues(core::Planner& p, const QString& ident, const PosValues& v) {
    auto& t = p.db().tablePOS;
    if (!t.isOpen() || !t.locate("IDENT", ident))
        return;
    t.edit();
    t.setValue("BREITE", v.BREITE);
    t.setValue("TIEFE", v.TIEFE);
    t.setValue("HOEHE", v.HOEHE);
    t.setValue("SOCKEL", v.SOCKEL);
    t.setValue("APL", v.APL);
    t.setValue("KRANZ", v.KRANZ);
    t.setValue("LB", v.LB);
    t.post();
}

const FreeForm* meshChild(const SceneObject* o) {
    return o->kind() == platform::scene::Kind::FreeForm ? static_cast<const FreeForm*>(o) : nullptr;
}

// Children whose texture coordinates follow the article's size (worktop,
// panels, tiles, wall element): a resized source has its own.
bool isStretched(const SceneObject* c) {
    return c->name.contains("A_") || c->name.contains("MESH_PPS89") || c->name.contains("MESH_PS56S") ||
           c->name.contains("MESH_FLIESE") || c->name.contains("MESH_WELE");
}

// Texture coordinates of the first mesh of the first stretched child.
std::optional<std::vector<glm::vec2>> stretchedTexCoords(const SceneObject* article) {
    for (int i = 0; i < article->count(); ++i) {
        const SceneObject* c = article->child(i);
        if (!isStretched(c))
            continue;
        const FreeForm* f = meshChild(c);
        if (f && f->mesh() && !f->mesh()->objects.empty())
            return f->mesh()->objects.front().texCoords;
        return std::nullopt;
    }
    return std::nullopt;
}

void applyTexCoords(SceneObject* article, const std::vector<glm::vec2>& uv) {
    for (int i = 0; i < article->count(); ++i) {
        SceneObject* c = article->child(i);
        // Every stretched child takes them, tiles and panels too: otherwise a
        // copy of a resized tile panel would show its tiles stretched.
        if (!isStretched(c) || c->kind() != platform::scene::Kind::FreeForm)
            continue;
        auto* f = static_cast<FreeForm*>(c);
        // Same article, same mesh: the counts agree; anything else is left as it is.
        if (!f->mesh() || f->mesh()->objects.empty() || f->mesh()->objects.front().texCoords.size() != uv.size())
            continue;
        auto copy = std::make_shared<platform::media::MeshData>(*f->mesh());
        copy->objects.front().texCoords = uv;
        f->setMesh(std::move(copy));
    }
}

} // namespace

void copyAtPress(core::Planner& p) {
    SceneObject* source = p.selARTIKEL;
    if (!source)
        return;
    ++p.cntARTIKEL;
    const QString number = catalog::articleNumberOf(source->name);

    auto& alist = p.db().queryALIST;
    const QString firstLine = alist.firstLine();
    alist.close();
    alist.setFirstLine(QStringLiteral("SELECT * FROM ALIST ORDER BY ARTNRNEU"));
    alist.open();

    const glm::vec3 scale = source->scale();
    const std::optional<PosValues> values = readPosValues(p, source->name);
    const auto uv = stretchedTexCoords(source);
    const glm::vec3 pos = source->position();

    SceneObject* copy = articles::LADEARTIKEL(p, number, false, pos.x, -pos.y, pos.z, source->rollAngle());
    copy->setScale(scale);
    if (uv)
        applyTexCoords(copy, *uv);
    plans::generatePOS(p);
    if (values)
        writePosValues(p, copy->name, *values);

    alist.close();
    alist.setFirstLine(firstLine);
    alist.open();
}

} // namespace editing
