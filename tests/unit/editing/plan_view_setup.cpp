// The catalog and planner set-up of the plan-view tests and benchmarks.
#include "plan_view_setup.h"

#include "catalog/catalog_access.h"
#include "demo_catalog.h"
#include "platform/db/connection.h"
#include "platform/media/three_ds_writer.h"
#include "plans/plan_records.h"
#include "room/room_generation.h"
#include "room/room_panel.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace editingtest {

using platform::db::FieldKind;

namespace {

// The password the demo catalog is written with (tests/unit/articles).
const QString kDemoPassword = QStringLiteral("demo-geheim");

// Builds an axis-aligned box from its two opposite corners. Corner i takes its x from bit 0 of i,
// its y from bit 1 and its z from bit 2, so i = 5 (binary 101) is (hi.x, lo.y, hi.z). With
// texCoords, u follows bit 0 and v follows bit 1.
platform::media::ThreeDsObject box(const QString& name, glm::vec3 lo, glm::vec3 hi, bool withTexCoords) {
    platform::media::ThreeDsObject o;
    o.name = name;
    for (int i = 0; i < 8; ++i) {
        o.vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        if (withTexCoords)
            o.texCoords.push_back({i & 1 ? 1.0f : 0.0f, i & 2 ? 1.0f : 0.0f});
    }
    // Each quad lists the four corner indices of one face and is split into two triangles that
    // share q[0], (q0,q1,q2) and (q0,q2,q3). That gives 12 triangles for the 6 faces.
    const uint16_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        o.faces.push_back({q[0], q[1], q[2]});
        o.faces.push_back({q[0], q[2], q[3]});
    }
    return o;
}

// The ceiling as the real catalog has it: a 100 x 100 tile at 250 facing
// down, so the plan view looks through it.
platform::media::ThreeDsObject ceilingTile() {
    platform::media::ThreeDsObject o;
    o.name = "DECKE";
    // The tile runs along negative y, from -100 to 0, like the boxes whose depth is given as a
    // negative y range (SHAPE_H60 spans y -35..0).
    o.vertices = {{0, -100, 250}, {100, -100, 250}, {100, 0, 250}, {0, 0, 250}};
    o.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    o.faces = {{0, 2, 1}, {0, 3, 2}};
    return o;
}

// Maps a POS field kind to an SQLite column type. Any kind other than Integer or Number is stored
// as TEXT.
QString sqlType(FieldKind kind) {
    switch (kind) {
    case FieldKind::Integer:
        return QStringLiteral("INTEGER");
    case FieldKind::Number:
        return QStringLiteral("REAL");
    default:
        return QStringLiteral("TEXT");
    }
}

// Writes the test additions into the copied catalog through its own read-write connection: the POS
// table, four meshes, five ALIST articles and their PLIST parts. CREATE TABLE POS fails if the
// table already exists, so this may run only once per copy, which editingCatalogPath ensures.
void extend(const QString& path) {
    platform::db::Connection db(path, kDemoPassword, platform::db::OpenMode::ReadWrite);
    QStringList columns;
    for (const auto& f : plans::posFields())
        columns << QString(f.name) + " " + sqlType(f.kind);
    // The POS columns come from plans::posFields() rather than a fixed list, so the table matches
    // the fields the plan code reads and writes. An Integer field named X becomes "X INTEGER".
    db.execute("CREATE TABLE POS (" + columns.join(", ") + ")");

    // Each mesh is stored as a 3DS blob under its IDENT. openPlanView loads DECKE_UNTEN as the
    // ceiling.
    db.execute("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)",
               {QString("DECKE_UNTEN"), platform::media::write3ds({ceilingTile()})});
    db.execute("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)",
               {QString("SHAPE_H60"), platform::media::write3ds({box("SHAPE_H60", {0, -35, 0}, {60, 0, 72}, false)})});
    db.execute("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)",
               {QString("A_TEX"), platform::media::write3ds({box("A_TEX", {0, -60, 0}, {60, 0, 3.8f}, true)})});
    db.execute("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)",
               {QString("MESH_FLIESE60"), platform::media::write3ds({box("MESH_FLIESE60", {0, -1, 0}, {60, 0, 48}, true)})});
    // ARTNRNEU repeats ARTNR and T1E repeats T1. MAP is always MAP_KLEIN, ANSCHLAG is 0, and TYP,
    // UHL, UHR and UHM are left empty.
    const QString alist = "INSERT INTO ALIST (ARTNR, ARTNRNEU, KAT, T1, T1E, BREITE, HOEHE, TIEFE, ABSTANDBODEN, "
                          "MAP, SHAPE, TYP, ANSCHLAG, UHL, UHR, UHM) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    const struct {
        const char *ARTNR, *KAT, *T1;
        double BREITE, HOEHE, TIEFE, ABSTANDBODEN;
        const char* SHAPE;
    } rows[] = {
        {"H60", "H6073", "Hängeschrank 60", 60, 72, 35, 140, "SHAPE_H60"},
        {"DEKOVASE", "DEKOA", "Vase", 30, 40, 30, 0, "SHAPE_KLEIN"},
        {"WELEDACH60", "WANDELEMENTE", "Dachschräge", 60, 100, 2, 0, "SHAPE_KLEIN"},
        {"UA60", "U6065", "Unterschrank mit Platte", 60, 78, 56, 10, "SHAPE_U60"},
        {"FL60", "FLIESE", "Fliesenspiegel 60", 60, 48, 1, 90, "SHAPE_KLEIN"},
    };
    for (const auto& r : rows)
        db.execute(alist, {QString(r.ARTNR), QString(r.ARTNR), QString(r.KAT), QString(r.T1), QString(r.T1),
                           r.BREITE, r.HOEHE, r.TIEFE, r.ABSTANDBODEN, QString("MAP_KLEIN"), QString(r.SHAPE),
                           QString(), 0, QString(), QString(), QString()});
    // The PLIST inserts are positional, so the 12 values must follow the table's column order.
    // Each of these three articles gets one KORPUS_BODEN part of type KORPUS with all offsets
    // zero.
    for (const char* number : {"H60", "DEKOVASE", "WELEDACH60"})
        db.execute("INSERT INTO PLIST VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                   {QString(number), 1, QString("KORPUS_BODEN"), QString("KORPUS"), QString(), QString(), QString(),
                    0.0, 0.0, 0.0, 0.0, 0.0});
    // The 88 in the ninth value equals UA60's ABSTANDBODEN 10 plus its HOEHE 78.
    db.execute("INSERT INTO PLIST VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
               {QString("UA60"), 1, QString("A_TEX"), QString("APL"), QString(), QString(), QString(), 0.0, 88.0, 0.0,
                0.0, 0.0});
    db.execute("INSERT INTO PLIST VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
               {QString("FL60"), 1, QString("MESH_FLIESE60"), QString("FLIESE"), QString(), QString(), QString(), 0.0,
                0.0, 0.0, 0.0, 0.0});
}

} // namespace

// Both statics are function-local, so the copy and extend happen on the first call only, and every
// later call returns the same path. If the lambda throws, the path is left uninitialised and the
// next call tries again. The temporary directory lives until the program ends.
QString editingCatalogPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString copy = dir.filePath("QPL.VCD");
        if (!dir.isValid() || !QFile::copy(plannertest::DemoCatalog::shared().path(), copy))
            throw std::runtime_error("cannot copy the demo catalog");
        // This makes the copy writable by its owner whatever permissions it took over from the
        // demo catalog. Without it, extend and the planner's writes could be refused.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        // extend runs before the path is stored, so no caller ever sees the catalog without the
        // test additions.
        extend(copy);
        return copy;
    }();
    return path;
}

// Each call replaces p.catalog with a new connection. The steps run in order: open the connection,
// open the queries, position them, load the meshes, then build the room.
void openPlanView(core::Planner& p) {
    p.catalog = std::make_unique<core::CatalogConnection>();
    auto& c = p.db();
    // As the planner opens it: exclusive, writing through the log.
    c.ADOConnection1.open(editingCatalogPath(), kDemoPassword, platform::db::OpenMode::Exclusive);
    c.ADOConnection1.writeThroughLog();
    for (platform::db::Query* q : {&c.queryALIST, &c.queryARTIKELINFO, &c.queryPLIST, &c.queryMESH, &c.queryTEXTURE,
                                   &c.queryGRIFF, &c.queryFRONT, &c.queryFRONTART})
        q->open();
    // All tests in a process share the one catalog file. Rows left in POS by an earlier test are
    // deleted here, before tablePOS is opened.
    c.ADOConnection1.execute("DELETE FROM POS");
    c.tablePOS.open();
    // The handle query is positioned on the planner's current handle number, and the front-type
    // query on IDENT "FORM".
    c.queryGRIFF.locate("ARTNR", p.curGRIFF);
    c.queryFRONTART.locate("IDENT", "FORM");
    catalog::loadMesh(p, *p.BODEN, "BODEN");
    catalog::loadMesh(p, *p.DECKE, "DECKE_UNTEN");
    // The room panel is set up before GENERIERERAUM builds the default room.
    room::setupRoomPanel(p);
    room::GENERIERERAUM(p);

    auto& ui = p.ui;
    for (const char* option : {"optionWANDROT", "optionWANDSNAP", "optionOBJEKTFANG", "planungsrichtungrechts"})
        ui[option].checked = true;
    ui["editROTATE"].text = "90";
    ui["editMOVE"].text = "15";
    ui["viewer3D"].visible = false;
    // The plan viewer gets kView's 800 x 500 size, the same size the tests pass to
    // viewerAUFAfterRender.
    ui["viewerAUF"].geometry = QRect(0, 40, kView.width, kView.height);
}

} // namespace editingtest
