// The test catalog's rows.  Sizes in centimetres; meshes are boxes in the
// article frame (x right, y = -depth, z up) unless a test needs more.
#include "demo_catalog.h"

#include "platform/db/connection.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_writer.h"

#include <QImage>
#include <QVariantList>

#include <map>
#include <stdexcept>

namespace plannertest {

namespace {

// Used both when the constructor creates the file and when open reads it, so the two always match.
const QString kPassword = QStringLiteral("demo-geheim");

// Every code gets one TEXTURE row, and its position here sets its picture width in textureSize (16
// + 2 × index). Inserting a code therefore shifts the sizes of all later ones: B101 is 16 × 8,
// D001 is 18 × 8.
const char* const kTextures[] = {
    // start textures
    "B101", "D001", "RASTER", "W100", "FLARE1", "FLAREWELE", "ALUEDELSTAHLMIX", "USCHRANK", "F978", "F935", "A142",
    "K142", "Z142", "P109", "R142", "N142", "L346", "LG08", "LS24", "T100", "O339", "S142", "RAHMEN", "MILCHGLAS",
    "ALUCUBE1", "ALUCUBE2", "MATTVERNICKELT", "WEISS", "SCHWARZ", "CHROMCUBE", "GOLD", "EDELSTAHLCUBE1", "GLASREF",
    "GLASREFHIGH", "LICHTFLARE", "APLFLARE", "FRONTGLASREF", "FRONTREF", "FRONTREFDUNKEL", "TECGLAS",
    // colours, fronts, own textures and article maps
    "K542", "K042", "K742", "K942", "P009", "P509", "P709", "W200", "F100", "HOLZ", "FENSTERBILD", "MAP_U60",
    "MAP_KLEIN"};

// Factors of the FORM front type, all distinct so a test can tell which field was read. at()
// throws std::out_of_range for a name not listed here, both in fill and in formScale.
const std::map<QString, double> kFormScales = {{"SCALE2", 0.92},  {"SCALE3", 0.93},  {"SCALE5", 0.95},
                                               {"SCALE6", 0.96},  {"SCALE7", 0.97},  {"SCALE45", 0.845},
                                               {"SCALE50", 0.85}, {"SCALE60", 0.86}, {"SCALE90", 0.89}};

// Each pixel left of width / 2 is red and the rest blue. textureSize only gives even widths, so
// the halves are equal, e.g. 8 + 8 columns for 16. The picture is stored as JPEG at quality 95.
QByteArray picture(const QSize& size) {
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, x < size.width() / 2 ? QColor(220, 20, 20) : QColor(20, 20, 220));
    return platform::media::encodeJpeg(image, 95);
}

platform::media::ThreeDsObject box(const QString& name, glm::vec3 lo, glm::vec3 hi) {
    platform::media::ThreeDsObject o;
    // The object name is cut to its first 10 characters, so the mesh stored under IDENT
    // KORPUS_SEITE_L holds an object named KORPUS_SEI.
    o.name = name.left(10);
    // Bit 0 of i picks the x bound, bit 1 the y bound and bit 2 the z bound, so corner 5 is (hi.x,
    // lo.y, hi.z).
    for (int i = 0; i < 8; ++i)
        o.vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    // Corners 0-3 share z = lo and 4-7 share z = hi; the other four quads pair corners by their y
    // and x bits. Each quad is split along its first diagonal into two triangles, giving 12 faces.
    const uint16_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        o.faces.push_back({q[0], q[1], q[2]});
        o.faces.push_back({q[0], q[2], q[3]});
    }
    return o;
}

// A floor or ceiling tile: 100 x 100 in the plan frame's x/y at height z.
platform::media::ThreeDsObject tile(const QString& name, float z) {
    // Two triangles over four corners, with texture coordinates from 0 to 1, so one copy of the
    // texture spans the whole tile. fill uses z 0 for BODEN and 250 for DECKE.
    platform::media::ThreeDsObject o;
    o.name = name;
    o.vertices = {{0, -100, z}, {100, -100, z}, {100, 0, z}, {0, 0, z}};
    o.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    o.faces = {{0, 1, 2}, {0, 2, 3}};
    return o;
}

// One box mesh, given by its two opposite corners lo and hi in centimetres.
struct MeshRow {
    const char* ident;
    glm::vec3 lo, hi;
};

// Each row becomes one MESH row holding a single box. ident is both the MESH key and, trimmed, the
// object name. The SHAPE rows give the articles' extents, e.g. SHAPE_XX runs from x -50 to 40.
const MeshRow kMeshes[] = {
    {"SHAPE_U60", {0, -56, 0}, {60, 0, 78}},
    {"SHAPE_KLEIN", {0, -30, 0}, {30, 0, 40}},
    {"SHAPE_XX", {-50, -30, 0}, {40, 0, 100}},
    {"KORPUS_U60", {0, -56, 0}, {60, 0, 78}},
    {"KORPUS_BODEN", {0, -56, 0}, {60, 0, 1.9f}},
    {"KORPUS_SEITE_L", {0, -56, 0}, {1.9f, 0, 78}},
    {"KORPUS_SEITE_R", {58.1f, -56, 0}, {60, 0, 78}},
    {"REGALBODEN", {0, -50, 0}, {56, 0, 1.9f}},
    {"RUECKWAND", {0, -1, 0}, {60, 0, 76}},
    {"F_T60", {0, -2, 0}, {59.6f, 0, 71.6f}},
    {"S_60", {0, -2, 0}, {60, 0, 10}},
    {"A_60", {0, -60, 0}, {60, 0, 3.8f}},
    {"APLFLARE", {0, -60, 0}, {100, 0, 0.1f}},
    {"GLASPLATTE", {0, -50, 0}, {56, 0, 0.6f}},
    {"FRONTGLAS4507", {-20, -0.4f, -30}, {20, 0, 30}},
    {"EIGENPART", {0, -1, 0}, {10, 0, 10}},
    {"FENSTER90GLAS", {0, -10, 0}, {90, 0, 120}},
    // handle meshes: each with a length of its own
    {"G127s", {-6.4f, -2, -0.5f}, {6.4f, 0, 0.5f}},
    {"G127sULINKS", {-0.5f, -2, -12.1f}, {0.5f, 0, 0}},
    {"G127sURECHTS", {-0.5f, -2, -12.2f}, {0.5f, 0, 0}},
    {"G127sOLINKS", {-0.5f, -2, 0}, {0.5f, 0, 12.3f}},
    {"G127sORECHTS", {-0.5f, -2, 0}, {0.5f, 0, 12.4f}},
    {"G200", {-1, -2, -1}, {1, 0, 1}},
    {"G200ULINKS", {-1, -2, -1}, {1, 0, 1}},
};

// One ALIST article; fill copies its fields into the same-named columns. UHL, UHR and UHM hold
// connection points as text, such as UP300's "300;50" and "600,5;0", which the assembly tests
// expect at x 30, y -5 and x 60.05.
struct ArticleRowData {
    const char* ARTNR;
    const char* T1;
    const char* T1E;
    double BREITE, HOEHE, TIEFE, ABSTANDBODEN;
    const char* MAP;
    const char* SHAPE;
    const char* TYP;
    int ANSCHLAG;
    const char* UHL;
    const char* UHR;
    const char* UHM;
};

// DEFEKT names a MAP with no TEXTURE row and a UHL with no separator, and the assembly test
// expects exactly one message about it. U60's ABSTANDBODEN of 10 is what the placement test reads.
const ArticleRowData kArticles[] = {
    {"U60", "Unterschrank 60", "Base unit 60", 60, 78, 56, 10, "MAP_U60", "SHAPE_U60", "", 1, "", "", ""},
    {"EHERD60", "Einbauherd", "Built-in oven", 60, 60, 56, 85, "MAP_KLEIN", "SHAPE_U60", "EGERAET", 0, "", "", ""},
    {"xxWANGE", "Wange", "Side panel", 40, 90, 30, 0, "MAP_KLEIN", "SHAPE_XX", "", 0, "", "", ""},
    {"xxFBLENDE", "Blende", "Filler", 30, 40, 30, 0, "MAP_KLEIN", "SHAPE_KLEIN", "", 0, "", "", ""},
    {"UP300", "Unterschrank Punkte", "Base unit points", 60, 78, 56, 10, "MAP_KLEIN", "SHAPE_U60", "", 2, "300;50",
     "600,5;0", "300;0"},
    {"yySBLENDE", "Sockelblende", "Plinth panel", 30, 40, 30, 0, "MAP_KLEIN", "SHAPE_KLEIN", "", 0, "", "", ""},
    {"WELE60", "Wandelement", "Wall element", 60, 100, 2, 0, "MAP_KLEIN", "SHAPE_KLEIN", "", 0, "", "", ""},
    {"FRAGEZEICHEN", "Unbekannt", "Unknown", 30, 40, 30, 0, "MAP_KLEIN", "SHAPE_KLEIN", "", 0, "", "", ""},
    {"LEER", "Ohne Teile", "No parts", 30, 40, 30, 0, "MAP_KLEIN", "SHAPE_KLEIN", "", 0, "", "", ""},
    {"DEFEKT", "Defekt", "Broken", 30, 40, 30, 0, "MAP_FEHLT", "SHAPE_KLEIN", "", 0, "30050", "", ""},
    {"FENSTER90", "Fenster 90", "Window 90", 90, 120, 10, 90, "MAP_KLEIN", "SHAPE_KLEIN", "", 0, "", "", ""},
};

// A colour row, inserted into ALIST with only ARTNR, ARTNRNEU, KAT and the two texts; KAT is its
// category. Some, such as X999 and N999, have no TEXTURE row.
struct ColourRow {
    const char* ARTNR;
    const char* KAT;
};

const ColourRow kColours[] = {
    {"K142", "KATKORPUS"}, {"K542", "KATKORPUS"}, {"K042", "KATKORPUS"}, {"K742", "KATKORPUS"},
    {"K942", "KATKORPUS"}, {"X999", "KATKORPUS"}, {"P109", "KATPULT"},   {"P009", "KATPULT"},
    {"P509", "KATPULT"},   {"P709", "KATPULT"},   {"Z142", "KATAKZENT"}, {"Z542", "KATAKZENT"},
    {"R542", "KATREGAL"},  {"N142", "KATNISCHE"}, {"N999", "KATNISCHE"}, {"S142", "KATSOCKEL"},
    {"A142", "KATAPL"},    {"W200", "KATWAND"},   {"WELE200", "KATWELE"}, {"B101", "KATBODEN"},
    {"D001", "KATDECKE"},  {"L346", "KATLH"},
};

// The field order must match the PLIST column order, because fill inserts with VALUES and no
// column list.
struct PartRowData {
    const char* ARTNR;
    int POS;
    const char* CHILD;
    const char* MAT;
    const char* EIGENMAT;
    const char* SH;
    const char* SV;
    double X, Y, Z, ROT, TURN;
};

// Listed out of order on purpose: the parts come in POS order.
const PartRowData kParts[] = {
    {"U60", 2, "F_T60", "FRONT", "", "", "", 0.2, 10.2, 56, 0, 0},
    {"U60", 1, "KORPUS_U60", "KORPUS", "", "", "", 0, 0, 0, 0, 0},
    {"U60", 3, "GRIFFULINKS", "", "", "", "2", 4, 74, 58, 0, 0},
    {"U60", 4, "GRIFFLADE", "", "", "60", "", 30, 70, 58, 0, 0},
    {"U60", 5, "FRONTGLAS4507", "FRONTGLAS", "", "", "", 30, 45, 57, 0, 0},
    {"U60", 6, "APLFLARE", "APLFLARE", "", "", "", 0, 88, 0, 0, 0},
    {"U60", 7, "GLASPLATTE", "GLAS", "", "", "", 2, 40, 2, 0, 0},
    {"U60", 8, "EIGENPART", "EIGEN", "HOLZ", "", "", 25, 20, 50, 0, 0},
    {"U60", 9, "NISCHENLICHT", "", "", "", "", 0, 0, 0, 0, 0},
    {"U60", 10, "S_60", "SOCKEL", "", "", "", 60, 0, 54, 90, 30},
    {"U60", 11, "A_60", "APL", "", "", "", 0, 88, 0, 0, 0},
    {"U60", 12, "KORPUS_BODEN", "KORPUS", "", "", "", 0, 10, 0, 0, 0},
    {"U60", 13, "KORPUS_SEITE_L", "KORPUS", "", "", "", 0, 10, 0, 0, 0},
    {"U60", 14, "KORPUS_SEITE_R", "KORPUS", "", "", "", 0, 10, 0, 0, 0},
    {"U60", 15, "REGALBODEN", "REGAL", "", "", "", 2, 45, 2, 0, 0},
    {"U60", 16, "RUECKWAND", "NISCHE", "", "", "", 0, 10, 0, 0, 0},
    {"EHERD60", 1, "KORPUS_U60", "KORPUS", "", "", "", 0, 0, 0, 0, 0},
    {"xxWANGE", 1, "KORPUS_SEITE_L", "KORPUS", "", "", "", 0, 0, 0, 0, 0},
    {"xxFBLENDE", 1, "KORPUS_SEITE_L", "KORPUS", "", "", "", 0, 0, 0, 0, 0},
    {"UP300", 1, "KORPUS_U60", "KORPUS", "", "", "", 0, 0, 0, 0, 0},
    {"yySBLENDE", 1, "S_60", "SOCKEL", "", "", "", 0, 0, 0, 0, 0},
    {"WELE60", 1, "RUECKWAND", "WELE", "", "", "", 0, 0, 0, 0, 0},
    {"FRAGEZEICHEN", 1, "KORPUS_BODEN", "KORPUS", "", "", "", 0, 0, 0, 0, 0},
    {"DEFEKT", 1, "EIGENPART", "EIGEN", "FEHLT", "", "", 0, 0, 0, 0, 0},
    {"DEFEKT", 2, "EIGENPART", "EIGENILUM", "FEHLT", "", "", 0, 0, 0, 0, 0},
    {"DEFEKT", 3, "GRIFFULINKS", "", "", "", "1", 0, 0, 0, 0, 0},
    {"FENSTER90", 1, "FENSTER90GLAS", "EIGEN", "FENSTERBILD", "", "", 0, 0, 0, 0, 0},
};

// Creates all tables in one execute call. The mesh column "3DS" is quoted because an unquoted SQL
// identifier may not start with a digit.
void createSchema(platform::db::Connection& db) {
    db.execute(
        "CREATE TABLE ALIST (ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, SORTFELD INTEGER, T1 TEXT, T1E TEXT, T2 TEXT, "
        "T2E TEXT, BREITE DOUBLE, TIEFE DOUBLE, HOEHE DOUBLE, ABSTANDBODEN DOUBLE, MAP TEXT, SHAPE TEXT, TYP TEXT, "
        "ANSCHLAG INTEGER, UHL TEXT, UHR TEXT, UHM TEXT, KRANZ TEXT, LB TEXT, PHINWEIS TEXT, PHINWEISE TEXT, "
        "THUMBIDENT TEXT, KZ TEXT);"
        "CREATE TABLE PLIST (ARTNR TEXT, POS INTEGER, CHILD TEXT, MAT TEXT, EIGENMAT TEXT, SH TEXT, SV TEXT, "
        "X DOUBLE, Y DOUBLE, Z DOUBLE, ROT DOUBLE, TURN DOUBLE);"
        "CREATE TABLE MESH (IDENT TEXT, \"3DS\" BLOB);"
        "CREATE TABLE TEXTURE (IDENT TEXT, JPG BLOB);"
        "CREATE TABLE THUMB (IDENT TEXT, THUMB BLOB);"
        "CREATE TABLE FRONT (ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, SORTFELD INTEGER, T1 TEXT, T1E TEXT, T2 TEXT, "
        "T2E TEXT, THUMBIDENT TEXT, KZ TEXT, FRONTART TEXT, GLAS TEXT, STRECKART INTEGER);"
        "CREATE TABLE FRONTART (IDENT TEXT, SCALE2 DOUBLE, SCALE3 DOUBLE, SCALE5 DOUBLE, SCALE6 DOUBLE, "
        "SCALE7 DOUBLE, SCALE45 DOUBLE, SCALE50 DOUBLE, SCALE60 DOUBLE, SCALE90 DOUBLE);"
        "CREATE TABLE GRIFF (ARTNR TEXT, ARTNRNEU TEXT, KAT TEXT, T1 TEXT, T1E TEXT, T2 TEXT, T2E TEXT, "
        "THUMBIDENT TEXT, KZ TEXT, MAT TEXT, EIGENMAT TEXT);");
}

void fill(platform::db::Connection& db) {
    // Textures are written first; each picture's size comes from the code's position in kTextures.
    for (const char* code : kTextures)
        db.execute("INSERT INTO TEXTURE (IDENT, JPG) VALUES (?, ?)",
                   {QString(code), picture(DemoCatalog::textureSize(code))});
    db.execute("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)",
               {QString("BODEN"), platform::media::write3ds({tile("BODEN", 0)})});
    db.execute("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)",
               {QString("DECKE"), platform::media::write3ds({tile("DECKE", 250)})});
    for (const MeshRow& m : kMeshes)
        db.execute("INSERT INTO MESH (IDENT, \"3DS\") VALUES (?, ?)",
                   {QString(m.ident), platform::media::write3ds({box(m.ident, m.lo, m.hi)})});

    const QString alist = "INSERT INTO ALIST (ARTNR, ARTNRNEU, KAT, T1, T1E, BREITE, HOEHE, TIEFE, ABSTANDBODEN, "
                          "MAP, SHAPE, TYP, ANSCHLAG, UHL, UHR, UHM) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    // ARTNRNEU is ARTNR with "60" turned into " 60": U60 becomes "U 60", EHERD60 becomes "EHERD
    // 60", and UP300 stays unchanged. Every article gets KAT U6056.
    for (const ArticleRowData& a : kArticles)
        db.execute(alist, {QString(a.ARTNR), QString(a.ARTNR).replace("60", " 60"), QString("U6056"), QString(a.T1),
                           QString(a.T1E), a.BREITE, a.HOEHE, a.TIEFE, a.ABSTANDBODEN, QString(a.MAP),
                           QString(a.SHAPE), QString(a.TYP), a.ANSCHLAG, QString(a.UHL), QString(a.UHR),
                           QString(a.UHM)});
    // Columns left out stay NULL. The texts are "Farbe " or "Colour " followed by the number.
    for (const ColourRow& c : kColours)
        db.execute("INSERT INTO ALIST (ARTNR, ARTNRNEU, KAT, T1, T1E) VALUES (?,?,?,?,?)",
                   {QString(c.ARTNR), QString(c.ARTNR), QString(c.KAT), "Farbe " + QString(c.ARTNR),
                    "Colour " + QString(c.ARTNR)});
    // Rows are inserted in kParts' listed order, not in POS order.
    for (const PartRowData& r : kParts)
        db.execute("INSERT INTO PLIST VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                   {QString(r.ARTNR), r.POS, QString(r.CHILD), QString(r.MAT), QString(r.EIGENMAT), QString(r.SH),
                    QString(r.SV), r.X, r.Y, r.Z, r.ROT, r.TURN});

    // Two fronts: F978 of front type LOOK with MILCHGLAS, and F100 of type FORM with TECGLAS and
    // STRECKART 3.
    db.execute("INSERT INTO FRONT (ARTNR, ARTNRNEU, KAT, T1, T1E, FRONTART, GLAS, STRECKART) "
               "VALUES ('F978', 'F978', 'KFRONT', 'Weiß matt', 'White matt', 'LOOK', 'MILCHGLAS', 0),"
               "('F100', 'F100', 'KFRONT', 'Eiche', 'Oak', 'FORM', 'TECGLAS', 3)");
    // LOOK scales nothing: all nine factors are 1.
    db.execute("INSERT INTO FRONTART VALUES ('LOOK', 1, 1, 1, 1, 1, 1, 1, 1, 1)");
    // The FORM row is built after its IDENT, in FRONTART column order, from kFormScales. The name
    // list must follow that order because the insert gives no column names.
    QVariantList form{QString("FORM")};
    for (const char* f : {"SCALE2", "SCALE3", "SCALE5", "SCALE6", "SCALE7", "SCALE45", "SCALE50", "SCALE60", "SCALE90"})
        form << kFormScales.at(f);
    db.execute("INSERT INTO FRONTART VALUES (?,?,?,?,?,?,?,?,?,?)", form);
    db.execute("INSERT INTO GRIFF (ARTNR, ARTNRNEU, KAT, T1, T1E, MAT, EIGENMAT) VALUES "
               "('G127s', 'G127s', 'BUEGELW', 'Bügel 128', 'Bow 128', 'CHROMCUBE', ''),"
               "('G200', 'G200', 'KNOPF', 'Holzknopf', 'Wooden knob', 'EIGEN', 'FEHLT')");
}

} // namespace

// dir_ is declared before path_, so the temporary folder exists when path_ is built from it. The
// schema is created first, then all rows are written in one transaction. Only the file outlives
// the local db, and it is removed together with dir_.
DemoCatalog::DemoCatalog() : path_(dir_.filePath("QPL.VCD")) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    platform::db::Connection db(path_, kPassword, platform::db::OpenMode::Create);
    createSchema(db);
    db.execute("BEGIN");
    fill(db);
    db.execute("COMMIT");
}

// Built on the first call and reused by every test in the program. The function-local static is
// destroyed at program exit, which also removes its folder.
const DemoCatalog& DemoCatalog::shared() {
    static const DemoCatalog catalog;
    return catalog;
}

// Gives the planner a fresh catalog connection, opens the file read-only with the same password
// and opens the eight standing queries. Only then does it position GRIFF on p.curGRIFF, FRONTART
// on FORM and TEXTURE on p.curBODEN, so those planner fields must be set before the call.
void DemoCatalog::open(core::Planner& p) const {
    p.catalog = std::make_unique<core::CatalogConnection>();
    auto& c = p.db();
    c.ADOConnection1.open(path_, kPassword, platform::db::OpenMode::ReadOnly);
    for (platform::db::Query* q : {&c.queryALIST, &c.queryARTIKELINFO, &c.queryPLIST, &c.queryMESH, &c.queryTEXTURE,
                                   &c.queryGRIFF, &c.queryFRONT, &c.queryFRONTART})
        q->open();
    c.queryGRIFF.locate("ARTNR", p.curGRIFF);
    c.queryFRONTART.locate("IDENT", "FORM");
    c.queryTEXTURE.locate("IDENT", p.curBODEN);
}

// Linear search over kTextures, where index i gives a size of 16 + 2i by 8; MAP_U60 at index 51
// gives 118 × 8. A code not listed gives an empty QSize().
QSize DemoCatalog::textureSize(const QString& code) {
    int i = 0;
    for (const char* c : kTextures) {
        if (code == QLatin1String(c))
            return {16 + 2 * i, 8};
        ++i;
    }
    return {};
}

// Throws std::out_of_range for a field not in kFormScales.
double DemoCatalog::formScale(const QString& field) { return kFormScales.at(field); }

} // namespace plannertest
