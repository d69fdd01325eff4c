// The planner on a copy of the real demo catalog.
#include "plan_fixture.h"

#include "articles/article_assembly.h"
#include "catalog/catalog_access.h"
#include "editing/property_panel.h"
#include "plans/plan_records.h"
#include "platform/db/catalog_password.h"
#include "platform/db/working_copies.h"
#include "room/room_panel.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace plantest {

// The temporary folder and the path are function statics, so the catalog is copied only on the
// first call and every later call returns the same file; all planners opened through catalogPath
// share that one copy. If the copy fails, the lambda throws and the path is left uninitialised, so
// the next call runs the copy again.
QString catalogPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString copy = dir.filePath("QPL.VCD");
        if (!dir.isValid() || !QFile::copy(QStringLiteral(CATALOG_FILE), copy))
            throw std::runtime_error("cannot copy the demo catalog " CATALOG_FILE);
        return copy;
    }();
    return path;
}

// An existing copy in the folder is kept as it is: QFile::copy does not overwrite a target, so the
// exists check stops a second call from failing.
QString catalogCopy(const QString& folder) {
    const QString copy = folder + QStringLiteral("/QPL.VCD");
    if (!QFile::exists(copy) && !QFile::copy(QStringLiteral(CATALOG_FILE), copy))
        throw std::runtime_error("cannot copy the demo catalog " CATALOG_FILE);
    return copy;
}

void openPlanner(core::Planner& p, bool readOnly) {
    openPlanner(p, catalogPath(), readOnly);
}

void openPlanner(core::Planner& p, const QString& catalogFile, bool readOnly) {
    // Resetting first destroys any earlier connection before the new one is built, so two
    // connections to the catalog never exist at once.
    p.catalog.reset();
    p.catalog = std::make_unique<core::CatalogConnection>();
    auto& c = p.db();
    c.ADOConnection1.open(catalogFile, platform::db::defaultCatalogPassword(),
                          readOnly ? platform::db::OpenMode::ReadOnly : platform::db::OpenMode::Exclusive);
    // The tables are replaced by in-memory copies before they are opened, so the DELETE below and
    // any later writes leave a read-only catalog file as it was.
    if (readOnly)
        platform::db::makeWorkingCopies(c.ADOConnection1, {"POS", "KOPF", "KOPFTEMP", "POSTEMP"});
    for (platform::db::Query* q : {&c.queryALIST, &c.queryARTIKELINFO, &c.queryPLIST, &c.queryMESH,
                                   &c.queryTEXTURE, &c.queryGRIFF, &c.queryFRONT, &c.queryFRONTART})
        q->open();
    for (platform::db::Table* t : {&c.tablePOS, &c.tableKOPF, &c.tableKOPFTEMP, &c.tablePOSTEMP})
        t->open();
    // POS is emptied on every open, because the catalog copy is shared and may still hold
    // positions from an earlier test.
    c.ADOConnection1.execute("DELETE FROM POS");
    c.tablePOS.refresh();
    // Later reads of queryGRIFF and queryFRONTART use the rows these calls stand on: the current
    // handle and the FORM front type.
    c.queryGRIFF.locate("ARTNR", p.curGRIFF);
    c.queryFRONTART.locate("IDENT", "FORM");
    catalog::loadMesh(p, *p.BODEN, "BODEN");
    catalog::loadMesh(p, *p.DECKE, "DECKE");

    room::setupRoomPanel(p);
    auto& ui = p.ui;
    // The step lists use decimal commas, just as the controls show them.
    ui["editROTATE"].items = {"90", "45", "22,5"};
    ui["editROTATE"].text = "90";
    ui["editMOVE"].items = {"15", "2,5", "0,5"};
    ui["editMOVE"].text = "15";
    ui["viewer3D"].visible = false;
    ui["viewerAUF"].geometry = QRect(0, 40, 450, 450);
    ui["panelOBJEKTAKTIV"].visible = false;
    ui["panelABSTANDOBEN"].visible = false;
    ui["panelABSTANDLINKS"].visible = false;
    ui["AlphaBar"].position = 64;
}

// LADEARTIKEL takes height before turn, the reverse of this helper's own parameter order.
platform::scene::FreeForm* place(core::Planner& p, const QString& ARTNR, float x, float d, float turn,
                                 float z) {
    auto* article = articles::LADEARTIKEL(p, ARTNR, false, x, d, z, turn);
    plans::generatePOS(p);
    editing::updatePOS(p);
    return article;
}

// The middle of the local extent is mapped to world space; world x and z are returned as room x
// and d.
glm::vec2 centreOf(const platform::scene::SceneObject* article) {
    const auto e = article->localExtent();
    const glm::vec3 world = article->localToAbsolute((e.min + e.max) * 0.5f);
    return {world.x, world.z};
}

QVariant catalogValue(core::Planner& p, const QString& ARTNR, const QString& field) {
    auto& info = p.db().queryARTIKELINFO;
    // A missing article throws, so the test fails here and not later on an empty value.
    if (!info.locate("ARTNR", ARTNR))
        throw std::runtime_error("article not in the catalog");
    return info.value(field);
}

} // namespace plantest
