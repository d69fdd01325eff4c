// The real demo catalog of the build tree: it passes the consistency check,
// its category trees are those the planner describes, and its articles and
// parts exercise every naming rule of the planner.
#include "catalog_check.h"
#include "thumbnail_renderer.h"
#include "tree_file.h"

#include "platform/db/catalog_password.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace catalog_builder;

namespace {

// Ends in a slash, so tree file names can be appended directly.
const std::string kTrees = std::string(CATALOG_RECIPE_DIR) + "/trees/";

// Empty keys are skipped and duplicates collapse, so comparing the size with the keyed-node count
// tells whether the keys are unique.
std::set<std::string> keys(const std::vector<TreeNode>& tree) {
    std::set<std::string> k;
    for (const TreeNode& n : tree)
        if (!n.key.empty())
            k.insert(n.key);
    return k;
}

// Opens the demo catalog read-only with the default password for each call and returns the first
// column of every result row as text.
std::vector<std::string> column(const char* sql) {
    platform::db::Connection db(CATALOG_FILE, platform::db::defaultCatalogPassword(),
                                platform::db::OpenMode::ReadOnly);
    platform::db::Statement st(db, sql);
    std::vector<std::string> v;
    while (st.step())
        v.push_back(st.columnValue(0).toString().toStdString());
    return v;
}

} // namespace

TEST(CatalogFile, PassesTheConsistencyCheck) {
    // Each problem becomes its own test failure. The ALIST count check keeps an empty file from
    // passing.
    CheckReport r = checkCatalog(CATALOG_FILE, platform::db::defaultCatalogPassword(), kTrees, true);
    for (const std::string& p : r.problems)
        ADD_FAILURE() << p;
    EXPECT_GT(r.counts["ALIST"], 0);
}

TEST(CategoryTrees, AreThoseOfThePlanner) {
    struct Case {
        const char* tree;
        size_t nodes, keyed, topLevel;
    } cases[] = {
        {"tvPLANEN", 490, 413, 16}, {"tvPLANENE", 494, 417, 16}, {"tv3D", 37, 32, 5}, {"tv3DE", 37, 32, 5}};
    // For each tree file, the total number of nodes, the nodes with a key, and the level-1 nodes
    // must match the planner's trees.
    for (const Case& c : cases) {
        std::vector<TreeNode> t = readTree(kTrees + c.tree + ".tsv");
        EXPECT_EQ(t.size(), c.nodes) << c.tree;
        EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const TreeNode& n) { return !n.key.empty(); }),
                  static_cast<long>(c.keyed))
            << c.tree;
        EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const TreeNode& n) { return n.level == 1; }),
                  static_cast<long>(c.topLevel))
            << c.tree;
    }
    std::vector<TreeNode> de = readTree(kTrees + "tvPLANEN.tsv"), en = readTree(kTrees + "tvPLANENE.tsv");
    // 413 unique keys, equal to the 413 keyed nodes, means no key repeats in the German plan tree.
    EXPECT_EQ(keys(de).size(), 413u) << "plan-tree keys are unique";
    std::set<std::string> onlyEn, onlyDe;
    for (const std::string& k : keys(en))
        if (!keys(de).count(k))
            onlyEn.insert(k);
    for (const std::string& k : keys(de))
        if (!keys(en).count(k))
            onlyDe.insert(k);
    // The English plan tree has four keys more in total (494 - 490): five of its own minus one
    // German-only key.
    EXPECT_EQ(onlyEn, (std::set<std::string>{"HSK45", "HSK50", "HSK60", "HSK90", "KAMBROUW"}));
    EXPECT_EQ(onlyDe, (std::set<std::string>{"KAMBROV6"}));
    // A node has a check box exactly when its key starts with KATKRANZ. rfind with position 0
    // tests only the start of the string.
    for (const TreeNode& n : de)
        EXPECT_EQ(n.checkBox, n.key.rfind("KATKRANZ", 0) == 0) << n.key;
    // the front categories appear twice in tv3D, told apart by the tag
    std::vector<TreeNode> t3 = readTree(kTrees + "tv3D.tsv");
    // Each front category must occur with tag 0 and with tag 1, one occurrence under each front
    // group.
    for (const char* k : {"KFRONT", "FFRONT", "LFRONT", "HFRONT", "MFRONT"}) {
        std::set<int> tags;
        for (const TreeNode& n : t3)
            if (n.key == k)
                tags.insert(n.tag);
        EXPECT_EQ(tags, (std::set<int>{0, 1})) << k;
    }
}

TEST(CatalogFile, ExercisesTheNamingRules) {
    std::vector<std::string> artnrs = column("SELECT ARTNR FROM ALIST");
    std::vector<std::string> parts = column("SELECT DISTINCT CHILD FROM PLIST");
    // Tests whether any article number starts with prefix.
    auto anyArticle = [&](const std::string& prefix) {
        return std::any_of(artnrs.begin(), artnrs.end(),
                           [&](const std::string& a) { return a.rfind(prefix, 0) == 0; });
    };
    // Tests whether any distinct PLIST child contains text anywhere in it.
    auto anyPart = [&](const std::string& text) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    // article kinds the planner recognises by their number
    for (const char* prefix :
         {"WELE",    "WELEDACH", "yyPR",   "yyAPL",   "zzPPS89", "zzPS56S",   "zzP16", "zzP26",
          "zzPPA89", "yyBALKEN", "yyS",    "xxF",     "xxT",     "xxHEIZUNG", "HER",   "RV",
          "RB",      "FU",       "SPO",    "ZS",      "ZN",      "PWU",       "yyPPS", "ZV1024",
          "yyGB360", "BR",       "ZL3231", "yyCERAN", "DEKO"})
        EXPECT_TRUE(anyArticle(prefix)) << "no article number starting with " << prefix;
    // Needs an article number containing "135" anywhere, not only at its start.
    EXPECT_TRUE(std::any_of(artnrs.begin(), artnrs.end(),
                            [](const std::string& a) { return a.find("135") != std::string::npos; }));
    // part kinds the planner recognises by their name
    for (const char* text : {"S_",
                             "A_",
                             "Z_HA",
                             "ZV1016",
                             "APLFLARE",
                             "F_T",
                             "F_U",
                             "F_L",
                             "FRONTGLAS",
                             "GRIFFLADE",
                             "GRIFFULINKS",
                             "GRIFFURECHTS",
                             "GRIFFOLINKS",
                             "GRIFFORECHTS",
                             "GRIFFUSENKRECHT",
                             "GRIFFOSENKRECHT",
                             "NISCHENLICHT",
                             "FENSTER",
                             "DURCHGANG",
                             "LICHTFLARE",
                             "TBL90",
                             "KRISTALLKUGEL",
                             "BALKENH",
                             "MESH_FLIESE",
                             "MESH_PPS89",
                             "MESH_PS56S",
                             "MESH_WELE",
                             "MESH_NR",
                             "MESH_NSR"})
        EXPECT_TRUE(anyPart(text)) << "no part named with " << text;
    // kinds given by fields
    EXPECT_FALSE(column("SELECT ARTNR FROM ALIST WHERE TYP = 'EGERAET'").empty());
    EXPECT_FALSE(column("SELECT ARTNR FROM ALIST WHERE KAT = 'DEKOA'").empty());
    EXPECT_FALSE(column("SELECT ARTNR FROM ALIST WHERE KZ LIKE '%Ü%'").empty());
    EXPECT_FALSE(column("SELECT ARTNR FROM ALIST WHERE KZ LIKE '%F%'").empty());
    EXPECT_FALSE(column("SELECT ARTNR FROM ALIST WHERE UHM <> ''").empty());
    // Each of these MAT slots must be used by at least one PLIST row.
    for (const char* slot : {"EIGEN", "EIGENILUM"})
        EXPECT_FALSE(
            column((std::string("SELECT CHILD FROM PLIST WHERE MAT = '") + slot + "'").c_str()).empty())
            << slot;
    // Every construction class from 0 to 6 needs at least one front.
    for (int cls = 0; cls <= 6; ++cls)
        EXPECT_FALSE(
            column(("SELECT ARTNR FROM FRONT WHERE STRECKART = " + std::to_string(cls)).c_str()).empty())
            << "construction class " << cls;
    for (const char* type : {"FORM", "LOOK", "RANCH"})
        EXPECT_FALSE(
            column((std::string("SELECT ARTNR FROM FRONT WHERE FRONTART = '") + type + "'").c_str()).empty())
            << type;
}

TEST(CatalogFile, PartsHaveTheSizesTheirNamesPromise) {
    // fronts are 4 mm smaller than their raster field, plinths 11 cm
    // shallower than the article, worktops as deep as the article
    struct Case {
        const char* ident;
        float width, depth, height;
    } cases[] = {{"F_T60x78", 59.6f, 2, 77.6f},
                 {"S_60x49x17", 60, 49, 17},
                 {"A_60x60", 60, 60, 4},
                 {"SHP60x60x99", 60, 60, 99},
                 {"KO60x78x56s1", 60, 56, 78}};
    // One read-only connection serves all the mesh lookups below.
    platform::db::Connection db(CATALOG_FILE, platform::db::defaultCatalogPassword(),
                                platform::db::OpenMode::ReadOnly);
    for (const Case& c : cases) {
        // The column name is quoted because it starts with a digit.
        platform::db::Statement st(db, "SELECT \"3DS\" FROM MESH WHERE IDENT = ?");
        st.bind(1, QString(c.ident));
        // The assertion stops the test if the mesh row is missing, before read3ds() gets an empty
        // value.
        ASSERT_TRUE(st.step()) << c.ident;
        platform::media::MeshData m = platform::media::read3ds(st.columnValue(0).toByteArray());
        // Each extent is the larger absolute bound on that axis. For F_T60x78, 60 minus 0.4 gives
        // a width of 59.6 and 78 minus 0.4 gives a height of 77.6.
        EXPECT_NEAR(std::max(std::fabs(m.min.x), std::fabs(m.max.x)), c.width, 0.01) << c.ident;
        EXPECT_NEAR(std::max(std::fabs(m.min.y), std::fabs(m.max.y)), c.depth, 0.01) << c.ident;
        EXPECT_NEAR(std::max(std::fabs(m.min.z), std::fabs(m.max.z)), c.height, 0.01) << c.ident;
        // max.y must not exceed 0.01, so the depth checked above runs from the article's back
        // toward negative y.
        EXPECT_LE(m.max.y, 0.01f) << c.ident << " reaches behind the article's back";
    }
}

// Every stored thumbnail must decode to kThumbWidth by kThumbHeight. The count check keeps an
// empty THUMB table from passing.
TEST(CatalogFile, ThumbnailsAreSelectorSized) {
    platform::db::Connection db(CATALOG_FILE, platform::db::defaultCatalogPassword(),
                                platform::db::OpenMode::ReadOnly);
    platform::db::Statement st(db, "SELECT IDENT, THUMB FROM THUMB");
    int n = 0;
    while (st.step()) {
        QImage img = platform::media::decodeJpeg(st.columnValue(1).toByteArray());
        EXPECT_EQ(img.size(), QSize(kThumbWidth, kThumbHeight)) << st.columnValue(0).toString().toStdString();
        ++n;
    }
    EXPECT_GT(n, 0);
}
