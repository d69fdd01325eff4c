// The consistency check finds the faults it is there for: a small catalog
// file is written once as it is and once with one fault, and only the
// faulty one carries the expected problem.
#include "catalog_check.h"
#include "catalog_writer.h"
#include "mesh_generators.h"

#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <functional>

using namespace catalog_builder;

namespace {

// Used both to write the small catalog files and to check them.
const char* kPassword = "test-key";

// Runs the named mesh generator with args and copies positions, UVs, smoothing groups and
// triangles into one 3DS object named "T".
QByteArray meshBlob(const std::string& generator, std::map<std::string, Value> args) {
    GeneratorCall c;
    c.name = generator;
    c.args = std::move(args);
    Mesh m = generateMesh(c);
    platform::media::ThreeDsObject o;
    o.name = "T";
    o.vertices = m.positions;
    o.texCoords = m.uvs;
    o.smoothingGroups = m.smoothing;
    for (const Mesh::Tri& t : m.tris)
        o.faces.push_back(
            {static_cast<uint16_t>(t.a), static_cast<uint16_t>(t.b), static_cast<uint16_t>(t.c)});
    return platform::media::write3ds({o});
}

// A grey 8 x 8 JPEG, used for every texture and thumbnail blob.
QByteArray jpeg() {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::gray);
    return platform::media::encodeJpeg(img);
}

// One base unit with a front panel and a drawer handle, one front colour
// with its surroundings, two handles (one a variant handle).
BuiltCatalog smallCatalog() {
    // Every article, part, front and handle referred to below has the mesh, texture and thumbnail
    // blobs filled in at the end, so the unspoiled catalog does not report the faults of the
    // cases.
    BuiltCatalog b;
    Catalog& c = b.catalog;
    AlistRow u;
    // Article number, display number and thumbnail ident are all "U60D6".
    u.ARTNR = u.ARTNRNEU = u.THUMBIDENT = "U60D6";
    u.KAT = "U6065";
    u.BREITE = 60;
    u.TIEFE = 60;
    u.HOEHE = 99;
    u.SHAPE = "SHP60";
    u.MAP = "MAPU";
    c.alist.push_back(u);
    for (const char* code : {"A142", "K142"}) {
        AlistRow colour;
        colour.ARTNR = colour.ARTNRNEU = colour.THUMBIDENT = code;
        // "A142" becomes a KATAPL colour row and "K142" a KATKORPUS one.
        colour.KAT = code[0] == 'A' ? "KATAPL" : "KATKORPUS";
        colour.BREITE = colour.TIEFE = 10;
        colour.SHAPE = "SHP60";
        colour.MAP = code;
        c.alist.push_back(colour);
    }
    c.plist.push_back(PlistRow{"U60D6", 1, "F_T60x78", "FRONT", "", "", "", 0.2, 17.2, 56, 0, 0});
    c.plist.push_back(PlistRow{"U60D6", 2, "GRIFFLADE", "", "", "60", "", 30, 90, 58, 0, 0});
    FrontRow f;
    f.ARTNR = f.THUMBIDENT = "F978";
    f.KAT = "KFRONT";
    f.FRONTART = "LOOK";
    f.GLAS = "MILCHGLAS";
    // The remaining surroundings stay empty. APL, KORPUS and GRIFF point to the rows built above.
    for (const char* k : {"AKZENT", "BODEN", "LH", "NISCHE", "NORDIC", "PULT", "REGAL", "SOCKEL", "WAND"})
        f.surroundings[k] = "";
    f.surroundings["APL"] = "A142";
    f.surroundings["KORPUS"] = "K142";
    f.surroundings["GRIFF"] = "G127s";
    c.fronts.push_back(f);
    FrontArtRow look{"LOOK", {}};
    // The LOOK front type gets a scale of 1.0 for each of these keys.
    for (const char* k :
         {"SCALE2", "SCALE3", "SCALE5", "SCALE6", "SCALE7", "SCALE45", "SCALE50", "SCALE60", "SCALE90"})
        look.scales[k] = 1.0;
    c.frontArts.push_back(look);
    // Two KNOPF handles. Only G550 has a G550_60 mesh below, which the variant-handle case
    // removes.
    for (const char* g : {"G127s", "G550"}) {
        GriffRow h;
        h.ARTNR = h.THUMBIDENT = g;
        h.KAT = "KNOPF";
        h.MAT = "CHROMCUBE";
        c.griffs.push_back(h);
    }
    QByteArray box =
        meshBlob("shapebox", {{"w", Value::num(60)}, {"d", Value::num(60)}, {"h", Value::num(99)}});
    QByteArray door = meshBlob("front", {{"w", Value::num(60)}, {"h", Value::num(78)}});
    // One box blob is shared by the article shape and both handle meshes.
    for (const char* m : {"SHP60", "G127s", "G550_60"})
        b.meshBlobs[m] = box;
    // The front part and its variants _1 to _3 all use the door blob. The front-variant case
    // removes _2.
    for (const char* m : {"F_T60x78", "F_T60x78_1", "F_T60x78_2", "F_T60x78_3"})
        b.meshBlobs[m] = door;
    for (const char* t : {"MAPU", "A142", "K142", "F978", "MILCHGLAS"})
        b.textureBlobs[t] = jpeg();
    for (const char* t : {"U60D6", "A142", "K142", "F978", "G127s", "G550"})
        b.thumbBlobs[t] = jpeg();
    return b;
}

// True when any reported problem contains text as a substring.
bool reports(const CheckReport& r, const std::string& text) {
    for (const std::string& p : r.problems)
        if (p.find(text) != std::string::npos)
            return true;
    return false;
}

// Writes b into dir under name, then checks that file against the recipe trees.
CheckReport check(const BuiltCatalog& b, const QTemporaryDir& dir, const QString& name) {
    QString file = dir.filePath(name);
    writeCatalogFile(b, file, kPassword);
    return checkCatalog(file, kPassword, CATALOG_RECIPE_DIR "/trees", true);
}

} // namespace

TEST(CatalogCheck, FindsEachFault) {
    struct Case {
        const char* fault;
        std::function<void(BuiltCatalog&)> spoil;
        std::string problem;
    } cases[] = {
        {"article number with underscore", [](BuiltCatalog& b) { b.catalog.alist[0].ARTNR = "U60_D6"; },
         "U60_D6 contains '_'"},
        {"part mesh missing", [](BuiltCatalog& b) { b.meshBlobs.erase("F_T60x78"); },
         "mesh F_T60x78 missing"},
        {"front variant missing", [](BuiltCatalog& b) { b.meshBlobs.erase("F_T60x78_2"); },
         "mesh F_T60x78_2 missing"},
        {"variant handle mesh missing", [](BuiltCatalog& b) { b.meshBlobs.erase("G550_60"); },
         "mesh G550_60 missing"},
        {"thumbnail missing", [](BuiltCatalog& b) { b.thumbBlobs.erase("G550"); },
         "thumbnail G550 of handle G550"},
        {"surroundings point nowhere",
         [](BuiltCatalog& b) { b.catalog.fronts[0].surroundings["APL"] = "A999"; }, "A999 is no KATAPL row"},
        {"damaged texture", [](BuiltCatalog& b) { b.textureBlobs["MAPU"] = "not a jpeg"; },
         "texture MAPU unreadable"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The unspoiled catalog is checked once. Each case must be absent from it and present in its
    // spoiled copy.
    CheckReport clean = check(smallCatalog(), dir, "clean.vcd");
    int n = 0;
    for (const Case& c : cases) {
        EXPECT_FALSE(reports(clean, c.problem)) << c.fault << " reported without the fault";
        BuiltCatalog spoiled = smallCatalog();
        c.spoil(spoiled);
        // The counter gives spoiled1.vcd to spoiled7.vcd, one fresh file per case.
        CheckReport r = check(spoiled, dir, QString("spoiled%1.vcd").arg(++n));
        EXPECT_TRUE(reports(r, c.problem)) << c.fault << ": expected '" << c.problem << "'";
    }
    // the small catalog lacks nearly every tree category, the start codes and
    // the fixed textures, and the check says so
    EXPECT_TRUE(reports(clean, "tree tvPLANEN: key U4565 has no rows"));
    EXPECT_TRUE(reports(clean, "texture RASTER missing"));
    EXPECT_TRUE(reports(clean, "front F935 missing"));
    // ... and that its fronts do not cover every construction class and type
    EXPECT_TRUE(reports(clean, "no front of construction class 6"));
    EXPECT_TRUE(reports(clean, "no front of front type RANCH"));
    // The unspoiled file must not report this problem.
    EXPECT_FALSE(reports(clean, "no handle whose length follows the front"));
}
