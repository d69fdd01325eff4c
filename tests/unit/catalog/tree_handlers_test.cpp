// Choosing tree nodes, the cornice check boxes and clicks on the trees.
#include "catalog/tree_handlers.h"

#include "catalog/category_trees.h"
#include "catalog/selector_queries.h"
#include "test_catalog.h"

namespace catalog::testing {
namespace {

// The fixture loads the category trees into p.ui before each test, so the node indices refer to
// the loaded trees.
class TreeHandlers : public CatalogTest {
protected:
    TreeHandlers() { loadTrees(p.ui); }

    // Index of the node with key under the top-level group captioned group ("" = anywhere).
    int node(const QString& tree, const QString& key, const QString& group = QString()) {
        // Returns the first node in order whose key matches and whose top-level ancestor has the
        // caption group. An empty group accepts any ancestor.
        const auto& nodes = p.ui[tree].nodes;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].key != key)
                continue;
            int top = static_cast<int>(i);
            // Follows the parent links until reaching a node with a negative parent, which is the
            // top-level node.
            while (nodes[static_cast<size_t>(top)].parent >= 0)
                top = nodes[static_cast<size_t>(top)].parent;
            if (group.isEmpty() || nodes[static_cast<size_t>(top)].caption == group)
                return static_cast<int>(i);
        }
        // When no node matches, it records a failure and returns -1.
        ADD_FAILURE() << "no node " << key.toStdString();
        return -1;
    }
    // Calls the selection handler as the tree would when index becomes selected.
    void choose(const QString& tree, int index) { tvPLANENItemSelectedChange(p, tree, index); }
    // The checked flag is set before the handler runs, so the handler sees the new state.
    void check(int index, bool on) {
        p.ui["tvPLANEN"].nodes[static_cast<size_t>(index)].checked = on;
        tvPLANENItemChecked(p, "tvPLANEN", index);
    }
    QStringList checkedCornices() {
        QStringList keys;
        for (const auto& n : p.ui["tvPLANEN"].nodes)
            if (n.checked)
                keys << n.key;
        return keys;
    }
};

// After choosing the room dimensions, selectedNode is back at 0. This is why the second choice of
// the same node still counts as a change and opens the panel again.
TEST_F(TreeHandlers, RoomDimensionsOpenTheRoomPanelEveryTime) {
    const int room = node("tvPLANEN", "RAUMMASSE");
    for (int time = 0; time < 2; ++time) {
        p.ui["panelRAUM"].visible = false; // "Generiere Raum" closes it
        choose("tvPLANEN", room);
        EXPECT_TRUE(p.ui["panelRAUM"].visible) << "time " << time;
        EXPECT_EQ(p.ui["tvPLANEN"].selectedNode, 0) << "so choosing it again is a change";
    }
}

// KFRONT appears under both front groups. The group chosen decides flagFRONT1. curMATERIALKAT is
// set to KATAPL first so the test can see KFRONT replace it.
TEST_F(TreeHandlers, FrontCategoryRemembersFrontOneOrTwoByTag) {
    const struct {
        QString group;
        bool front1;
    } cases[] = {{"Frontfarbe 2 (Einstreufront)", false}, {"Frontfarbe 1 (Hauptfront)", true}};
    for (const auto& t : cases) {
        p.curMATERIALKAT = "KATAPL";
        choose("tv3D", node("tv3D", "KFRONT", t.group));
        EXPECT_EQ(p.flagFRONT1, t.front1) << t.group.toStdString();
        EXPECT_EQ(p.curMATERIALKAT, "KFRONT");
        EXPECT_EQ(p.db().queryALIST.firstLine(), kFrontThumbsSql);
        EXPECT_EQ(p.db().queryALIST.recordCount(), 2);
        EXPECT_FALSE(p.ui["dbtextT2"].visible);
    }
    // The front choices leave curARTIKELKAT at the value it had when the fixture started.
    EXPECT_EQ(p.curARTIKELKAT, "U4565") << "fronts leave the article category alone";
}

// The cases run in order and build on each other. The tvPLANEN keys keep the curMATERIALKAT left
// by the KATAPL case, and DEKOA has no rows but still becomes curARTIKELKAT.
TEST_F(TreeHandlers, EachKindOfKeyFillsTheSelectorAndRemembersItsCategory) {
    const struct {
        QString tree, key, sql, artikelKat, materialKat;
    } cases[] = {
        {"tv3D", "KNOPF", kGriffThumbsSql, "U4565", "KNOPF"},
        {"tv3D", "KATAPL", kArtikelThumbsSql, "U4565", "KATAPL"},
        {"tvPLANEN", "DEKOA", kArtikelThumbsSql, "DEKOA", "KATAPL"}, // empty category, still remembered
        {"tvPLANEN", "U4565", kArtikelThumbsSql, "U4565", "KATAPL"},
    };
    for (const auto& t : cases) {
        choose(t.tree, node(t.tree, t.key));
        EXPECT_EQ(p.db().queryALIST.firstLine(), t.sql) << t.key.toStdString();
        EXPECT_EQ(p.curARTIKELKAT, t.artikelKat) << t.key.toStdString();
        EXPECT_EQ(p.curMATERIALKAT, t.materialKat) << t.key.toStdString();
        EXPECT_EQ(p.ui[t.tree].selectedNode, node(t.tree, t.key));
    }
    // Only the empty DEKOA category produces a message.
    EXPECT_EQ(ui.messages, (std::vector<QString>{"keine ALIST-Einträge für DEKOA vorhanden"}));
}

// The selector is filled with WANGE first, so its single W60 row would change if any of the
// choices below refilled it.
TEST_F(TreeHandlers, GroupAndCorniceNodesLeaveTheSelectorAlone) {
    HOLEARTIKELTHUMBS(p, "WANGE");
    const bool front1 = p.flagFRONT1;
    for (const QString& key : {QString("KATKRANZ70"), QString("KATKRANZ80"), QString("KATKRANZ90")})
        choose("tvPLANEN", node("tvPLANEN", key));
    choose("tvPLANEN", 0);                                         // "Raum/Fenster/Türen"
    choose("tv3D", 0);                                             // "Frontfarbe 1 (Hauptfront)"
    // One past the last index: the handler must ignore it.
    choose("tvPLANEN", static_cast<int>(p.ui["tvPLANEN"].nodes.size())); // out of range
    EXPECT_EQ(p.db().queryALIST.recordCount(), 1);
    EXPECT_EQ(p.db().queryALIST.asText("ARTNR"), "W60");
    // Both category fields keep the values they had before these choices.
    EXPECT_EQ(p.curARTIKELKAT, "U4565");
    EXPECT_EQ(p.curMATERIALKAT, "KFRONT");
    EXPECT_EQ(p.flagFRONT1, front1);
    EXPECT_TRUE(ui.messages.empty());
}

// The steps depend on their order. Each starts from the check boxes the step before left, and
// unchecking sets curKRANZ to "00".
TEST_F(TreeHandlers, CorniceCheckBoxesAreExclusive) {
    const int k70 = node("tvPLANEN", "KATKRANZ70");
    const int k80 = node("tvPLANEN", "KATKRANZ80");
    const int k90 = node("tvPLANEN", "KATKRANZ90");
    const struct {
        int node;
        bool on;
        QString kranz;
        QStringList checked;
    } steps[] = {
        {k70, true, "70", {"KATKRANZ70"}},
        {k90, true, "90", {"KATKRANZ90"}}, // 70 was checked: only 90 stays
        {k90, false, "00", {}},
        {k80, true, "80", {"KATKRANZ80"}},
        {k70, true, "70", {"KATKRANZ70"}},
        {k80, true, "80", {"KATKRANZ80"}},
        {k80, false, "00", {}},
    };
    for (const auto& s : steps) {
        // The flag and the repaint list are reset before each step, so each step must set the flag
        // and repaint tvPLANEN by itself.
        p.flagNEUBERECHNEN = false;
        ui.repaints.clear();
        check(s.node, s.on);
        EXPECT_EQ(p.curKRANZ, s.kranz);
        EXPECT_EQ(checkedCornices(), s.checked);
        EXPECT_TRUE(p.flagNEUBERECHNEN);
        EXPECT_EQ(ui.repaints, (std::vector<QString>{"tvPLANEN"}));
    }
}

// Both tree click handlers must uncheck the property option and hide its panel.
TEST_F(TreeHandlers, ClickingATreeClosesThePropertyPanel) {
    for (auto click : {tvPLANENClick, tv3DClick}) {
        p.ui["optionOBJEKTEIGENSCHAFTEN"].checked = true;
        p.ui["panelOBJEKTEIGENSCHAFTEN"].visible = true;
        click(p);
        EXPECT_FALSE(p.ui["optionOBJEKTEIGENSCHAFTEN"].checked);
        EXPECT_FALSE(p.ui["panelOBJEKTEIGENSCHAFTEN"].visible);
    }
}

} // namespace
} // namespace catalog::testing
