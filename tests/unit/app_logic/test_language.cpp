// The language switch: stored German texts, their English replacements, the
// hidden items, the selector's English columns and the English trees.
#include "designed_ui.h"
#include "core/planner.h"
#include "shell/form_design.h"
#include "shell/language.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

// The trees are loaded before the language is set, so both the German trees and their English
// copies (tvPLANENE, tv3DE) exist before any switch.
struct Window {
    explicit Window(const char* language) : p(ui), s(p) {
        loadMainFmDesign(ui);
        s.ops.loadTrees(p);
        p.curSPRACHE = QString::fromLatin1(language);
    }
    testsupport::DesignedUi ui;
    core::Planner p;
    Shell s;
};

} // namespace

TEST(Sprachwechsel, EnglishReplacesEveryStoredText) {
    Window w("E");
    // Before the switch each listed control holds its German text, so the later English check
    // proves that SPRACHWECHSEL replaced it.
    for (const ControlText& t : englishControlTexts())
        EXPECT_EQ(w.ui.controls[t.component].text, t.german) << "stored text of " << t.component.toStdString();
    // The English tree is copied before the switch because tvPLANEN is compared with it
    // afterwards.
    const std::vector<core::TreeNode> englishTree = w.ui.controls["tvPLANENE"].nodes;
    ASSERT_FALSE(englishTree.empty());

    SPRACHWECHSEL(w.s);

    for (const ControlText& t : englishControlTexts())
        EXPECT_EQ(w.ui.controls[t.component].text, t.english) << t.component.toStdString();
    EXPECT_EQ(w.p.captionBASE, "MIRU AG | Kitchen Planner");
    EXPECT_FALSE(w.ui.controls["Hndlersuche1"].visible);
    EXPECT_FALSE(w.ui.controls["LabelMAUSSTEUERUNG"].visible);
    // The data-bound text fields move to the columns with an E suffix, where the English article
    // texts are read.
    EXPECT_EQ(w.ui.controls["dbtextT1"].dataField, "T1E");
    EXPECT_EQ(w.ui.controls["dbtextT2"].dataField, "T2E");
    const std::vector<core::TreeNode>& tree = w.ui.controls["tvPLANEN"].nodes;
    ASSERT_EQ(tree.size(), englishTree.size());
    EXPECT_EQ(tree.front().caption, englishTree.front().caption);
    EXPECT_EQ(w.ui.controls["tv3D"].nodes.front().caption, w.ui.controls["tv3DE"].nodes.front().caption);
    // Step lists with the English decimal point.
    EXPECT_EQ(w.ui.controls["editROTATE"].items, QStringList({"90", "45", "22.5"}));
    EXPECT_EQ(w.ui.controls["editMOVE"].items, QStringList({"15", "2.5", "0.5"}));
}

// For German the switch changes nothing visible. The stored texts, the dealer search item, the T1
// field, the first tree caption and the comma decimal in the step lists all stay.
TEST(Sprachwechsel, GermanKeepsTheStoredTexts) {
    Window w("D");
    const QString firstNode = w.ui.controls["tvPLANEN"].nodes.front().caption;
    SPRACHWECHSEL(w.s);
    for (const ControlText& t : englishControlTexts())
        EXPECT_EQ(w.ui.controls[t.component].text, t.german) << t.component.toStdString();
    EXPECT_EQ(w.p.captionBASE, QStringLiteral("MIRU AG | Küchenplaner"));
    EXPECT_TRUE(w.ui.controls["Hndlersuche1"].visible);
    EXPECT_EQ(w.ui.controls["dbtextT1"].dataField, "T1");
    EXPECT_EQ(w.ui.controls["tvPLANEN"].nodes.front().caption, firstNode);
    EXPECT_EQ(w.ui.controls["editROTATE"].items, QStringList({"90", "45", "22,5"}));
}

TEST(Sprachwechsel, EnglishHelpMenuHasNoDealerSearch) {
    Window w("E");
    SPRACHWECHSEL(w.s);
    QStringList shown;
    // The visible items of the Help menu are gathered in component order. With the dealer search
    // hidden, five remain.
    for (const Component& c : mainFmComponents())
        if (c.parent == "Hilfe1" && w.ui.controls[c.name].visible)
            shown << w.ui.controls[c.name].text;
    EXPECT_EQ(shown, QStringList({"Help", "Mouse control", "Keyboard commands", "Contact Us / Feedback", "About..."}));
}
