// The stored trees: node counts, keys, tags, check boxes, the English
// copies, and reading the tree files.
#include "designed_ui.h"
#include "catalog/category_trees.h"

#include <QSet>

#include <gtest/gtest.h>

namespace catalog {
namespace {

using core::TreeNode;

// Collects the keys in tree order and skips caption-only nodes, whose key is empty.
QStringList keysOf(const std::vector<TreeNode>& nodes) {
    QStringList keys;
    for (const auto& n : nodes)
        if (!n.key.isEmpty())
            keys << n.key;
    return keys;
}

// Gives the indices of the nodes without a parent, that is, the group roots.
std::vector<int> topLevel(const std::vector<TreeNode>& nodes) {
    std::vector<int> top;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent < 0)
            top.push_back(static_cast<int>(i));
    return top;
}

// Keyed nodes below top-level node `group`.
int keyedBelow(const std::vector<TreeNode>& nodes, int group) {
    // Scans forward from the group and stops at the first level-0 node, the next group. This
    // assumes each node's descendants follow it directly.
    int count = 0;
    for (size_t i = static_cast<size_t>(group) + 1; i < nodes.size() && nodes[i].level > 0; ++i)
        count += nodes[i].key.isEmpty() ? 0 : 1;
    return count;
}

// Top-level nodes must have level 0. Every other node must point to an earlier node one level up
// that has no key, so only keyless nodes have children.
void expectWellFormed(const std::vector<TreeNode>& nodes, const char* name) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto& n = nodes[i];
        if (n.parent < 0) {
            EXPECT_EQ(n.level, 0) << name << " node " << i;
            continue;
        }
        // ASSERT returns from this helper only, and it keeps nodes[n.parent] from being read
        // before the parent index is checked.
        ASSERT_LT(n.parent, static_cast<int>(i)) << name << " node " << i;
        EXPECT_EQ(nodes[static_cast<size_t>(n.parent)].level, n.level - 1) << name << " node " << i;
        EXPECT_TRUE(nodes[static_cast<size_t>(n.parent)].key.isEmpty()) << name << ": keyed nodes have no children";
    }
}

TEST(CategoryTrees, PlanTreeHasEveryGroupAndUniqueKeys) {
    const auto nodes = storedTree("tvPLANEN");
    expectWellFormed(nodes, "tvPLANEN");
    EXPECT_EQ(nodes.size(), 490u);
    const QStringList keys = keysOf(nodes);
    EXPECT_EQ(keys.size(), 413);
    // The set is the same size as the list only when no key repeats.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << "keys are unique";

    // The groups are listed in top-level order, each with the number of keyed nodes beneath it.
    const struct {
        QString caption;
        int keyed;
    } groups[] = {
        {"Raum/Fenster/Türen", 22},          {"Unterschränke", 59},
        {"Unterschränke für Raumteiler", 30}, {"Hängeschränke", 63},
        {"Seitenschränke", 35},               {"Aufsatzschränke", 11},
        {"Kranzprofile/Lichtblenden", 4},     {"Spülbecken", 6},
        {"Dunstessen", 4},                    {"Nischenkonzept/Beleuchtung", 16},
        {"Landhaus antico Elemente", 8},      {"Landhaus nordic Elemente", 6},
        {"KAMBRO-Möbel", 6},                  {"Sonderartikel/Sonstiges", 4},
        {"Dekoration", 4},                    {"Pelvara-Möbel (grifflose Küche)", 135},
    };
    const auto top = topLevel(nodes);
    // Stops before groups[g] could be indexed beyond the table if the tree had more roots.
    ASSERT_EQ(top.size(), std::size(groups));
    for (size_t g = 0; g < top.size(); ++g) {
        EXPECT_EQ(nodes[static_cast<size_t>(top[g])].caption, groups[g].caption);
        EXPECT_EQ(keyedBelow(nodes, top[g]), groups[g].keyed) << groups[g].caption.toStdString();
    }
    EXPECT_EQ(keys.front(), "RAUMMASSE");
    EXPECT_EQ(keys.back(), "SB10_PELVV");
    // The handle-less line ends with six caption-only note nodes.
    for (size_t i = nodes.size() - 6; i < nodes.size(); ++i)
        EXPECT_TRUE(nodes[i].key.isEmpty());
    // The seventh node from the end is keyed, so there are exactly six trailing note nodes.
    EXPECT_FALSE(nodes[nodes.size() - 7].key.isEmpty());
}

// Both languages are checked. The boxed keys must appear in tree order, and no node may start
// checked or tagged.
TEST(CategoryTrees, OnlyTheThreeCorniceNodesHaveCheckBoxes) {
    for (const char* name : {"tvPLANEN", "tvPLANENE"}) {
        QStringList boxed;
        for (const auto& n : storedTree(name)) {
            if (n.hasCheckBox)
                boxed << n.key;
            EXPECT_FALSE(n.checked);
            EXPECT_EQ(n.tag, 0);
        }
        EXPECT_EQ(boxed, (QStringList{"KATKRANZ70", "KATKRANZ90", "KATKRANZ80"})) << name;
    }
}

TEST(CategoryTrees, EnglishPlanTreeDiffersInTwoPlaces) {
    const auto german = storedTree("tvPLANEN");
    const auto english = storedTree("tvPLANENE");
    expectWellFormed(english, "tvPLANENE");
    // 494 is 490 plus the four HSK nodes of the English level-1 group.
    EXPECT_EQ(english.size(), 494u);
    EXPECT_EQ(english.front().caption, "Room/Windows/Doors");

    // Without the level-1 wall units and with KAMBROV6 for KAMBROUW the keys are the German ones.
    QStringList reduced;
    QStringList hsk;
    // Drops the HSK nodes after checking their parent's caption, and maps KAMBROUW back to
    // KAMBROV6. What remains must equal the German keys in order.
    for (size_t i = 0; i < english.size(); ++i) {
        const auto& n = english[i];
        if (n.key.startsWith("HSK")) {
            hsk << n.key;
            EXPECT_EQ(english[static_cast<size_t>(n.parent)].caption, "Level 1 (13cm high)");
            continue;
        }
        if (!n.key.isEmpty())
            reduced << (n.key == "KAMBROUW" ? QStringLiteral("KAMBROV6") : n.key);
    }
    EXPECT_EQ(hsk, (QStringList{"HSK90", "HSK60", "HSK50", "HSK45"}));
    EXPECT_EQ(reduced, keysOf(german));
    EXPECT_FALSE(keysOf(english).contains("KAMBROV6"));
    // The display unit node keeps its place: second child of the KAMBRO line.
    core::ControlState germanTree, englishTree;
    // The trees are wrapped in ControlState only so findNode can search them.
    germanTree.nodes = german;
    englishTree.nodes = english;
    const int v6 = findNode(germanTree, "KAMBROV6");
    const int uw = findNode(englishTree, "KAMBROUW");
    ASSERT_GE(v6, 0);
    ASSERT_GE(uw, 0);
    // The nodes just before the German and the English display unit node must carry the same key.
    EXPECT_EQ(german[static_cast<size_t>(v6) - 1].key, english[static_cast<size_t>(uw) - 1].key);
}

// The German and English 3D trees must match node by node in key, tag and parent. Only front 2's
// categories carry tag 1.
TEST(CategoryTrees, ThreeDTreesTellTheFrontsApartByTag) {
    const auto german = storedTree("tv3D");
    const auto english = storedTree("tv3DE");
    expectWellFormed(german, "tv3D");
    ASSERT_EQ(german.size(), 37u);
    ASSERT_EQ(english.size(), german.size());
    EXPECT_EQ(topLevel(german).size(), 5u);
    EXPECT_EQ(keysOf(german).size(), 32);
    for (size_t i = 0; i < german.size(); ++i) {
        EXPECT_EQ(english[i].key, german[i].key);
        EXPECT_EQ(english[i].tag, german[i].tag);
        EXPECT_EQ(english[i].parent, german[i].parent);
        EXPECT_FALSE(german[i].hasCheckBox);
    }
    // Front 1 offers six categories with tag 0, front 2 five with tag 1; nothing else has tag 1.
    const auto top = topLevel(german);
    const struct {
        QString german, english;
        int children, tag;
    } groups[] = {{"Frontfarbe 1 (Hauptfront)", "Front Colour 1 (Main Front)", 6, 0},
                  {"Frontfarbe 2 (Einstreufront)", "Front Colour 2", 5, 1},
                  {"Griffe", "Handles", 4, 0},
                  {"Beiwerksfarben", "Article Colours", 11, 0},
                  {"Umfeldfarben", "Surrounding Colours", 6, 0}};
    // Counts direct children only, meaning nodes whose parent is exactly this root.
    for (size_t g = 0; g < top.size(); ++g) {
        const auto t = static_cast<size_t>(top[g]);
        EXPECT_EQ(german[t].caption, groups[g].german);
        EXPECT_EQ(english[t].caption, groups[g].english);
        int children = 0;
        for (const auto& n : german)
            if (n.parent == top[g]) {
                ++children;
                EXPECT_EQ(n.tag, groups[g].tag) << n.key.toStdString();
            }
        EXPECT_EQ(children, groups[g].children) << groups[g].german.toStdString();
    }
}

// loadTrees fills the UI controls and leaves the English copies hidden. collapseTrees clears
// expanded on both visible trees.
TEST(CategoryTrees, LoadingSwitchingAndCollapsing) {
    testsupport::DesignedUi ui;
    loadTrees(ui);
    EXPECT_EQ(ui["tvPLANEN"].nodes.size(), 490u);
    EXPECT_EQ(ui["tv3D"].nodes.front().caption, "Frontfarbe 1 (Hauptfront)");
    EXPECT_FALSE(ui["tvPLANENE"].visible);
    EXPECT_FALSE(ui["tv3DE"].visible);

    ui["tvPLANEN"].nodes[0].expanded = true;
    ui["tv3D"].nodes[7].expanded = true;
    collapseTrees(ui);
    for (const char* name : {"tvPLANEN", "tv3D"})
        for (const auto& n : ui[name].nodes)
            EXPECT_FALSE(n.expanded) << name;

    // The version counter is how the shell learns that tvPLANEN's nodes were replaced.
    const unsigned before = ui["tvPLANEN"].version;
    useEnglishTrees(ui);
    EXPECT_GT(ui["tvPLANEN"].version, before) << "the shell must re-read the tree";
    EXPECT_EQ(ui["tvPLANEN"].nodes.size(), 494u);
    EXPECT_EQ(ui["tv3D"].nodes.front().caption, "Front Colour 1 (Main Front)");
    EXPECT_EQ(ui["tvPLANENE"].nodes.size(), 494u) << "the copy stays";
}

TEST(CategoryTrees, MalformedTreeDataIsRefusedWithItsLine) {
    const QString header = "LEVEL\tCAPTION_DE\tCAPTION_EN\tKEY\tTAG\tCHECKBOX\n";
    const struct {
        QString text;
        const char* line;
    } cases[] = {
        {"LEVEL\tCAPTION_DE\tKEY\tTAG\tCHECKBOX\n", "line 1"},           // no English caption column
        {"# comment\n" + header + "1\tA\tB\t\t0\n", "line 3"},           // a column missing
        {header + "1\tA\tB\t\t0\t0\n3\tC\tD\tK\t0\t0\n", "line 3"},      // skips a level
        {header + "2\tA\tB\tK\t0\t0\n", "line 2"},                       // starts below the top
        {header + "1\tA\tB\tK\t2\t0\n", "line 2"},                       // tag neither 0 nor 1
        {header + "1\tA\tB\tK\t0\tja\n", "line 2"},                      // check box neither 0 nor 1
        {header + "x\tA\tB\tK\t0\t0\n", "line 2"},                       // level not a number
        {"# only a comment\n", "no header"},
    };
    // A case that parses fails through ADD_FAILURE. Only TreeDataError is caught, so any other
    // exception also fails the test.
    for (const auto& t : cases) {
        try {
            parseTree(t.text, CaptionLanguage::German, "t.tsv");
            ADD_FAILURE() << "accepted: " << t.text.toStdString();
        } catch (const TreeDataError& e) {
            EXPECT_NE(std::string(e.what()).find(t.line), std::string::npos) << e.what();
        }
    }
    // Columns may come in any order; CRLF line ends are fine.
    const auto nodes = parseTree("KEY\tLEVEL\tCAPTION_EN\tCAPTION_DE\tCHECKBOX\tTAG\r\n"
                                 "\t1\tTop\tOben\t0\t0\r\nK1\t2\tLeaf\tBlatt\t1\t1\r\n",
                                 CaptionLanguage::English);
    // Columns are matched by their header names. The level-2 node gets parent 0, and the values 1
    // become a check box and tag 1.
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].caption, "Leaf");
    EXPECT_EQ(nodes[1].key, "K1");
    EXPECT_EQ(nodes[1].parent, 0);
    EXPECT_TRUE(nodes[1].hasCheckBox);
    EXPECT_EQ(nodes[1].tag, 1);
}

} // namespace
} // namespace catalog
