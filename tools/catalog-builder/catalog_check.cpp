// The checks, each adding readable problem lines to the report.
#include "catalog_check.h"

#include "catalog_rules.h"
#include "check_accessories.h"
#include "catalog_schema.h"
#include "tree_file.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_reader.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

namespace catalog_builder {

namespace {

using Row = std::map<std::string, QVariant>;

// Each result row becomes a map from column name to value; if two result columns share a name, the
// later one wins.
std::vector<Row> readAll(const platform::db::Connection& db, const QString& sql) {
    platform::db::Statement st(db, sql);
    std::vector<Row> rows;
    while (st.step()) {
        Row r;
        for (int i = 0; i < st.columnCount(); ++i)
            r[st.columnName(i).toStdString()] = st.columnValue(i);
        rows.push_back(std::move(r));
    }
    return rows;
}

// A missing column yields an empty string, so absent values fail the later lookups rather than
// throwing.
std::string s(const Row& r, const char* k) {
    auto it = r.find(k);
    return it == r.end() ? std::string() : it->second.toString().toStdString();
}

// Material slot names accepted in PLIST MAT. GRIFF rows use the same list minus FRONT and FRONT2.
const std::set<std::string>& knownSlots() {
    static const std::set<std::string> names = {
        "FRONT",     "FRONT2",         "FRONTGLAS",      "FRONTGLAS2",   "APL",       "KORPUS",
        "SOCKEL",    "AKZENT",         "PULT",           "REGAL",        "DEKOFARBE", "NISCHE",
        "LH",        "WINDOW",         "ORLA",           "KAMBROSCREEN", "FLIESE",    "NORDIC",
        "ALUCUBE1",  "ALUCUBE2",       "MATTVERNICKELT", "CHROMCUBE",    "WELE",      "GOLD",
        "MILCHGLAS", "EDELSTAHLCUBE1", "GLAS",           "GLASHIGH",     "GLASLOW",   "WEISS",
        "SCHWARZ",   "LICHTFLARE",     "APLFLARE",       "EIGEN",        "EIGENILUM", "ALUEDELSTAHLMIX"};
    return names;
}

// Empty is accepted. Otherwise the text must be two numbers separated by ';', each fully consumed
// by std::stod. So "10;20.5" passes, "10x;5" fails on the first part, and "10;" fails because stod
// throws on the empty second part.
bool validPoint(const std::string& t) {
    if (t.empty())
        return true;
    size_t semi = t.find(';');
    if (semi == std::string::npos)
        return false;
    try {
        size_t used = 0;
        std::stod(t.substr(0, semi), &used);
        if (used != semi)
            return false;
        std::string b = t.substr(semi + 1);
        std::stod(b, &used);
        return used == b.size();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Tree keys that need no catalog rows of their own.
const std::vector<std::string>& keysWithoutRows() {
    // RAUMMASSE opens the room panel; the three cornice nodes act only
    // through their check boxes.
    static const std::vector<std::string> keys = {"RAUMMASSE", "KATKRANZ70", "KATKRANZ80", "KATKRANZ90"};
    return keys;
}

// Opens the file read-only and runs every check in turn, collecting problem lines instead of
// stopping at the first one. The counts map gets a row count for each listed table and, when blobs
// are decoded, a byte total for each blob kind.
CheckReport checkCatalog(const QString& path, const QString& password, const std::string& treesDir,
                         bool decodeBlobs) {
    CheckReport report;
    auto problem = [&](const std::string& p) { report.problems.push_back(p); };
    platform::db::Connection db(path, password, platform::db::OpenMode::ReadOnly);

    // --- schema: every table with its fields in order
    for (const TableDef& t : catalogTables()) {
        // SQLite's table_info lists the fields in declared order. A table with a wrong field count
        // is reported once, and its field names are not compared.
        std::vector<Row> info = readAll(db, QString("PRAGMA table_info(\"%1\")").arg(t.name));
        if (info.size() != t.fields.size()) {
            problem(std::string("table ") + t.name + " has " + std::to_string(info.size()) +
                    " fields, expected " + std::to_string(t.fields.size()));
            continue;
        }
        for (size_t i = 0; i < info.size(); ++i)
            if (s(info[i], "name") != t.fields[i].name)
                problem(std::string("table ") + t.name + " field " + std::to_string(i + 1) + " is " +
                        s(info[i], "name") + ", expected " + t.fields[i].name);
    }
    for (const char* t : {"ALIST", "PLIST", "MESH", "TEXTURE", "THUMB", "FRONT", "FRONTART", "GRIFF", "KOPF",
                          "POS", "KOPFTEMP", "POSTEMP"})
        report.counts[t] =
            readAll(db, QString("SELECT COUNT(*) AS N FROM \"%1\"").arg(t)).at(0).at("N").toLongLong();
    // KOPF must hold exactly one row, and POS, KOPFTEMP and POSTEMP must be empty.
    if (report.counts["KOPF"] != 1)
        problem("KOPF must hold exactly one row, it holds " + std::to_string(report.counts["KOPF"]));
    for (const char* t : {"POS", "KOPFTEMP", "POSTEMP"})
        if (report.counts[t] != 0)
            problem(std::string(t) + " must be empty");

    std::vector<Row> alist = readAll(db, "SELECT * FROM ALIST");
    std::vector<Row> plist = readAll(db, "SELECT * FROM PLIST ORDER BY ARTNR, POS");
    std::vector<Row> fronts = readAll(db, "SELECT * FROM FRONT");
    std::vector<Row> griffs = readAll(db, "SELECT * FROM GRIFF");
    std::set<std::string> frontArts;
    for (const Row& r : readAll(db, "SELECT IDENT FROM FRONTART"))
        frontArts.insert(s(r, "IDENT"));
    std::vector<std::string> meshOrder;
    // Rowid order is kept for the prefix check below, since it is the order a begins-with lookup
    // would meet the rows in.
    for (const Row& r : readAll(db, "SELECT IDENT FROM MESH ORDER BY rowid"))
        meshOrder.push_back(s(r, "IDENT"));
    std::set<std::string> meshes(meshOrder.begin(), meshOrder.end());
    std::set<std::string> textures, thumbs;
    for (const Row& r : readAll(db, "SELECT IDENT FROM TEXTURE"))
        textures.insert(s(r, "IDENT"));
    for (const Row& r : readAll(db, "SELECT IDENT FROM THUMB"))
        thumbs.insert(s(r, "IDENT"));

    // Maps point into the row vectors, which are not changed afterwards. A duplicate ARTNR keeps
    // the last row, and the per-category counters feed the tree check and the start category
    // checks.
    std::map<std::string, const Row*> alistBy, frontBy, griffBy;
    std::map<std::string, int> alistPerKat, frontPerKat, griffPerKat;
    for (const Row& r : alist) {
        alistBy[s(r, "ARTNR")] = &r;
        ++alistPerKat[s(r, "KAT")];
    }
    for (const Row& r : fronts) {
        frontBy[s(r, "ARTNR")] = &r;
        ++frontPerKat[s(r, "KAT")];
    }
    for (const Row& r : griffs) {
        griffBy[s(r, "ARTNR")] = &r;
        ++griffPerKat[s(r, "KAT")];
    }
    auto needMesh = [&](const std::string& ident, const std::string& why) {
        if (!meshes.count(ident))
            problem("mesh " + ident + " missing (" + why + ")");
    };
    auto needTexture = [&](const std::string& ident, const std::string& why) {
        if (!textures.count(ident))
            problem("texture " + ident + " missing (" + why + ")");
    };

    // --- trees: every key leads to rows of the table its node selection shows
    namespace fs = std::filesystem;
    // Each tree file must read; an unreadable tree is reported and skipped. A key containing FRONT
    // is counted in FRONT, the four handle keys in GRIFF, and every other key in ALIST, all by
    // category.
    for (const char* tree : {"tvPLANEN", "tvPLANENE", "tv3D", "tv3DE"}) {
        std::string file = (fs::path(treesDir) / (std::string(tree) + ".tsv")).string();
        std::vector<TreeNode> nodes;
        try {
            nodes = readTree(file);
        } catch (const std::exception& e) {
            problem(std::string("tree ") + tree + ": " + e.what());
            continue;
        }
        for (const TreeNode& n : nodes) {
            const std::string& k = n.key;
            if (k.empty() || std::count(keysWithoutRows().begin(), keysWithoutRows().end(), k))
                continue;
            int rows = k.find("FRONT") != std::string::npos                                  ? frontPerKat[k]
                       : (k == "KNOPF" || k == "BUEGELW" || k == "BUEGELS" || k == "STANGE") ? griffPerKat[k]
                                                                                             : alistPerKat[k];
            if (rows == 0)
                problem(std::string("tree ") + tree + ": key " + k + " has no rows");
        }
    }

    // --- ALIST
    for (const Row& r : alist) {
        std::string a = s(r, "ARTNR");
        if (a.find('_') != std::string::npos)
            problem("article number " + a + " contains '_'");
        needMesh(s(r, "SHAPE"), "SHAPE of " + a);
        needTexture(s(r, "MAP"), "MAP of " + a);
        if (!thumbs.count(s(r, "THUMBIDENT")))
            problem("thumbnail " + s(r, "THUMBIDENT") + " of " + a + " missing");
        for (const char* k : {"UHL", "UHR", "UHM"})
            if (!validPoint(s(r, k)))
                problem(std::string(k) + " of " + a + " is not 'a;b' in millimetres: " + s(r, k));
        std::string kat = s(r, "KAT");
        // rfind at position 0 is a starts-with test: only categories starting with KAT need a
        // colour texture for the article.
        if (kat.rfind("KAT", 0) == 0)
            needTexture(colourTextureIdent(kat, a), "colour " + a);
        if (r.at("BREITE").toDouble() <= 0 || r.at("TIEFE").toDouble() <= 0)
            problem("article " + a + " has no width or depth");
    }

    // --- cornice styles of the tree, plinths and worktops of base units
    checkAccessories(alist, plist, meshes, treesDir, problem);

    // --- PLIST: part meshes, handle meshes for every handle, variants
    std::set<std::string> frontParts;
    // Rows come sorted by article and position. NISCHENLICHT parts skip every later check. Handle
    // parts are checked against every GRIFF row instead of as ordinary meshes.
    for (const Row& r : plist) {
        std::string a = s(r, "ARTNR"), child = s(r, "CHILD"), mat = s(r, "MAT");
        std::string why = "part of " + a;
        if (!alistBy.count(a))
            problem("PLIST rows for unknown article " + a);
        for (const char* bad : {"KRANZ", "LICHTBLENDE", "ANSCHLUSS", "ARTIKEL"})
            if (child.find(bad) != std::string::npos)
                problem("part " + child + " of " + a + ": name contains " + bad);
        if (child == "NISCHENLICHT")
            continue;
        std::string position = handlePositionOf(child);
        // A handle part must be named exactly by its position, and each handle needs a mesh for
        // this position and the part's SH and SV values.
        if (!position.empty()) {
            if (child != position)
                problem("handle part " + child + " of " + a + " must be named by its position only");
            for (const Row& g : griffs)
                needMesh(handleMeshIdent(s(g, "ARTNR"), position, s(r, "SH"), s(r, "SV")),
                         "handle " + s(g, "ARTNR") + " on " + child + " of " + a);
            continue;
        }
        needMesh(child, why);
        if (!knownSlots().count(mat))
            problem("part " + child + " of " + a + " has unknown material slot '" + mat + "'");
        if (mat == "EIGEN" || mat == "EIGENILUM")
            needTexture(s(r, "EIGENMAT"), "own texture of " + child + " in " + a);
        // Front panels need their _1 and _3 variant meshes, and the _2 mesh where
        // hasFrontTUVariant says so; glass fronts also need a _RANCH mesh.
        if (isFrontPanel(child)) {
            frontParts.insert(child);
            needMesh(child + "_1", "construction class 1");
            needMesh(child + "_3", "construction class 5");
            if (hasFrontTUVariant(child))
                needMesh(child + "_2", "construction class 2");
        }
        if (isGlassFront(child))
            needMesh(child + "_RANCH", "front type RANCH");
    }

    // --- begins-with lookups of the mesh loader find each IDENT itself
    {
        // A longer ident that starts with a shorter one and stands earlier in rowid order would be
        // found first when looking up the shorter one. "FR60X" before "FR60" is reported; the
        // break reports only the first such earlier ident.
        std::vector<std::string> seen;
        for (const std::string& ident : meshOrder) {
            for (const std::string& earlier : seen)
                if (earlier.size() > ident.size() && earlier.compare(0, ident.size(), ident) == 0) {
                    problem("mesh " + earlier + " stands before " + ident + " and would be loaded for it");
                    break;
                }
            seen.push_back(ident);
        }
    }

    // --- front panel extents → cut-to-size textures of classes 2 and 5
    std::set<std::string> widthCodes1, widthCodes2, heightCodes;
    {
        // One prepared statement is reset and rebound per part. Parts missing from MESH are
        // skipped here because needMesh already reported them.
        platform::db::Statement st(db, "SELECT \"3DS\" FROM MESH WHERE IDENT = ?");
        for (const std::string& part : frontParts) {
            if (!meshes.count(part))
                continue;
            st.reset();
            st.bind(1, QString::fromStdString(part));
            if (!st.step())
                continue;
            try {
                platform::media::MeshData m = platform::media::read3ds(st.columnValue(0).toByteArray());
                float w = std::max(std::fabs(m.min.x), std::fabs(m.max.x));
                float h = std::max(std::fabs(m.min.z), std::fabs(m.max.z));
                // Unlike the builder, first-front and second-front width codes are kept apart, so
                // class 2 fronts are checked against each set under its own label.
                std::string w1 = class2WidthCode(w, false), w2 = class2WidthCode(w, true);
                if (!w1.empty())
                    widthCodes1.insert(w1);
                if (!w2.empty())
                    widthCodes2.insert(w2);
                heightCodes.insert(class5HeightCode(h));
            } catch (const std::exception& e) {
                problem("mesh " + part + " unreadable: " + e.what());
            }
        }
    }

    // --- FRONT rows, front types and matching surroundings
    auto needColour = [&](const std::string& code, const std::string& kat, const std::string& why) {
        auto it = alistBy.find(code);
        if (it == alistBy.end() || s(*it->second, "KAT") != kat)
            problem(why + ": " + code + " is no " + kat + " row");
        needTexture(colourTextureIdent(kat, code), why);
    };
    for (const Row& r : fronts) {
        std::string f = s(r, "ARTNR");
        needTexture(f, "front " + f);
        needTexture(s(r, "GLAS"), "glass of front " + f);
        if (!frontArts.count(s(r, "FRONTART")))
            problem("front " + f + ": front type " + s(r, "FRONTART") + " missing in FRONTART");
        if (!thumbs.count(s(r, "THUMBIDENT")))
            problem("thumbnail " + s(r, "THUMBIDENT") + " of front " + f + " missing");
        // Classes outside 0..6 are reported. Class 2 needs width textures, class 5 height
        // textures, and class 6 a texture with OBEN appended to the front number.
        int cls = r.at("STRECKART").toInt();
        if (cls < 0 || cls > 6)
            problem("front " + f + ": construction class " + std::to_string(cls) + " out of 0..6");
        if (cls == 2) {
            for (const std::string& w : widthCodes1)
                needTexture(f + "_" + w, "class 2 front 1");
            for (const std::string& w : widthCodes2)
                needTexture(f + "_" + w, "class 2 front 2");
        }
        if (cls == 5)
            for (const std::string& h : heightCodes)
                needTexture(f + "_" + h, "class 5");
        if (cls == 6)
            needTexture(f + "OBEN", "class 6 upper units");
        std::string why = "surroundings of front " + f;
        needColour(s(r, "APL"), "KATAPL", why);
        needColour(s(r, "KORPUS"), "KATKORPUS", why);
        needColour(s(r, "SOCKEL"), "KATSOCKEL", why);
        needColour(s(r, "AKZENT"), "KATAKZENT", why);
        needColour(s(r, "PULT"), "KATPULT", why);
        needColour(s(r, "REGAL"), "KATREGAL", why);
        needColour(s(r, "NISCHE"), "KATNISCHE", why);
        needColour(s(r, "LH"), "KATLH", why);
        needColour(s(r, "NORDIC"), "KATNORDIC", why);
        needColour(s(r, "BODEN"), "KATBODEN", why);
        needColour(s(r, "WAND"), "KATWAND", why);
        if (!griffBy.count(s(r, "GRIFF")))
            problem(why + ": handle " + s(r, "GRIFF") + " missing");
    }

    // --- GRIFF rows
    for (const Row& r : griffs) {
        std::string g = s(r, "ARTNR");
        std::string mat = s(r, "MAT");
        // A handle's slot must be a known slot other than the two front slots. EIGEN handles also
        // need their own texture.
        if (!knownSlots().count(mat) || mat == "FRONT" || mat == "FRONT2")
            problem("handle " + g + ": material slot '" + mat + "' is no handle material");
        if (mat == "EIGEN")
            needTexture(s(r, "EIGENMAT"), "own texture of handle " + g);
        if (!thumbs.count(s(r, "THUMBIDENT")))
            problem("thumbnail " + s(r, "THUMBIDENT") + " of handle " + g + " missing");
    }

    // --- the planner's start codes, fixed textures, report pictures, placeholders
    for (const char* f : {"F978", "F935", "F000"})
        if (!frontBy.count(f))
            problem(std::string("front ") + f + " missing");
    for (const char* g : {"G127s", "G000"})
        if (!griffBy.count(g))
            problem(std::string("handle ") + g + " missing");
    if (!frontArts.count("LOOK") || !frontArts.count("FORM"))
        problem("front types LOOK and FORM must exist");
    // Every construction class, front type and handle material kind is
    // worn by some front or handle, so each rule of the front and handle
    // changes meets real catalog rows.
    {
        // Coverage check: construction classes 0 through 6 and the types LOOK, FORM and RANCH must
        // each be worn by at least one front, and at least one variant handle and one EIGEN handle
        // must exist.
        std::set<int> classes;
        std::set<std::string> types;
        for (const Row& r : fronts) {
            classes.insert(r.at("STRECKART").toInt());
            types.insert(s(r, "FRONTART"));
        }
        for (int cls = 0; cls <= 6; ++cls)
            if (!classes.count(cls))
                problem("no front of construction class " + std::to_string(cls));
        for (const char* type : {"LOOK", "FORM", "RANCH"})
            if (!types.count(type))
                problem(std::string("no front of front type ") + type);
        bool variant = false, own = false;
        for (const Row& r : griffs) {
            variant = variant || isVariantHandle(s(r, "ARTNR"));
            own = own || s(r, "MAT") == "EIGEN";
        }
        if (!variant)
            problem("no handle whose length follows the front (G491, G550, ...)");
        if (!own)
            problem("no handle with its own texture (MAT EIGEN)");
    }
    struct StartColour {
        const char* code;
        const char* kat;
    };
    // Each start colour goes through needColour, so both the row's category and its colour texture
    // are checked.
    for (StartColour c : {StartColour{"S142", "KATSOCKEL"},
                          {"K142", "KATKORPUS"},
                          {"A142", "KATAPL"},
                          {"Z142", "KATAKZENT"},
                          {"P109", "KATPULT"},
                          {"P142", "KATPULT"},
                          {"R142", "KATREGAL"},
                          {"N142", "KATNISCHE"},
                          {"L346", "KATLH"},
                          {"O339", "KATNORDIC"},
                          {"LG08", "KATORLA"},
                          {"LS24", "KATKAMBROSCREEN"},
                          {"T100", "KATFLIESE"},
                          {"B101", "KATBODEN"},
                          {"W100", "KATWAND"},
                          {"WELE100", "KATWELE"},
                          {"D001", "KATDECKE"}})
        needColour(c.code, c.kat, "start colour");
    needTexture(colourTextureIdent("KATDEKOFARBE", "K142"), "start decor colour K142");
    for (const char* t : {"RASTER",
                          "RAHMEN",
                          "MILCHGLAS",
                          "ALUCUBE1",
                          "ALUCUBE2",
                          "MATTVERNICKELT",
                          "WEISS",
                          "SCHWARZ",
                          "CHROMCUBE",
                          "GOLD",
                          "EDELSTAHLCUBE1",
                          "GLASREF",
                          "GLASREFHIGH",
                          "LICHTFLARE",
                          "APLFLARE",
                          "FRONTGLASREF",
                          "FRONTREF",
                          "FRONTREFDUNKEL",
                          "TECGLAS",
                          "FLARE1",
                          "FLAREWELE",
                          "ALUEDELSTAHLMIX",
                          "USCHRANK",
                          "MIRUKLEIN",
                          "000",
                          "K00"})
        needTexture(t, "fixed texture");
    // Each listed number needs a texture named PICTURE plus the number, for example PICTURE7.
    for (int n : {7, 8, 10, 11, 12, 13, 15, 16, 18, 19, 20, 21, 22, 24, 25, 26, 27, 29, 30})
        needTexture("PICTURE" + std::to_string(n), "report picture");
    for (const char* a : {"FRAGEZEICHEN", "000"})
        if (!alistBy.count(a))
            problem(std::string("placeholder article ") + a + " missing");
    // operator[] returns 0 for a category with no articles or fronts, so an absent category is
    // reported the same as an empty one.
    if (!alistPerKat["U4565"])
        problem("start category U4565 has no articles");
    if (!frontPerKat["KFRONT"])
        problem("start material category KFRONT has no fronts");

    // --- floor and ceiling tiles, and (optionally) every blob decodes
    std::function<void(const std::string&, float)> tile = [&](const std::string& ident, float z) {
        // Missing tiles return silently because needMesh reports them. A tile must span x 0 to 100
        // and y -100 to 0 and be flat at z, each within 0.01; for DECKE both z bounds must be
        // within 0.01 of 250.
        platform::db::Statement st(db, "SELECT \"3DS\" FROM MESH WHERE IDENT = ?");
        st.bind(1, QString::fromStdString(ident));
        if (!st.step())
            return; // reported above when missing
        try {
            platform::media::MeshData m = platform::media::read3ds(st.columnValue(0).toByteArray());
            auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
            if (!near(m.min.x, 0) || !near(m.max.x, 100) || !near(m.min.y, -100) || !near(m.max.y, 0) ||
                !near(m.min.z, z) || !near(m.max.z, z))
                problem("mesh " + ident + " is not the 100 x 100 tile at height " +
                        std::to_string(static_cast<int>(z)));
        } catch (const std::exception& e) {
            problem("mesh " + ident + " unreadable: " + e.what());
        }
    };
    needMesh("BODEN", "floor");
    needMesh("DECKE", "ceiling");
    tile("BODEN", 0);
    tile("DECKE", 250);

    // Optional full scan: every blob is decoded, and its size is added to the kind's byte total
    // even when it fails to decode. Column 0 is the ident named in the problem line, and column 1
    // is the blob.
    if (decodeBlobs) {
        auto scan = [&](const QString& sql, const char* what, bool mesh) {
            platform::db::Statement st(db, sql);
            long long bytes = 0;
            while (st.step()) {
                QByteArray blob = st.columnValue(1).toByteArray();
                bytes += blob.size();
                try {
                    if (mesh)
                        platform::media::read3ds(blob);
                    else
                        platform::media::decodeJpeg(blob);
                } catch (const std::exception& e) {
                    problem(std::string(what) + " " + st.columnValue(0).toString().toStdString() +
                            " unreadable: " + e.what());
                }
            }
            report.counts[std::string(what) + " bytes"] = bytes;
        };
        scan("SELECT IDENT, \"3DS\" FROM MESH", "mesh", true);
        scan("SELECT IDENT, JPG FROM TEXTURE", "texture", false);
        scan("SELECT IDENT, THUMB FROM THUMB", "thumbnail", false);
    }
    return report;
}

} // namespace catalog_builder
