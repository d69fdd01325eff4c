// Filling the selector by category and by search text.
#include "catalog/selector_queries.h"

#include "test_catalog.h"

namespace catalog::testing {
namespace {

// Fixture for the selector queries: every test gets the shared test catalog and a planner opened
// on it, and reads the result through the planner's queryALIST.
class SelectorQueries : public CatalogTest {
protected:
    // Reads the ARTNR of every row in cursor order. It then rewinds to the first row, because the
    // walk leaves the cursor at eof and the tests check recNo() afterwards.
    QStringList shownArticles() {
        QStringList numbers;
        auto& q = p.db().queryALIST;
        for (q.first(); !q.eof(); q.next())
            numbers << q.asText("ARTNR");
        // Without this rewind, the recNo() == 1 check after shownArticles() would see the cursor
        // past the last row.
        q.first();
        return numbers;
    }
};

// The selector and the long-text control are hidden and the grid is scrolled to 300 before the
// call, so the call itself must show them again and reset the position.
TEST_F(SelectorQueries, CategoryRowsInTheirOrderWithTheKeyBound) {
    p.ui["dbtextT2"].visible = false;
    p.ui["selector"].visible = false;
    p.ui["selector"].position = 300;
    HOLEARTIKELTHUMBS(p, "U4565");
    // U4565C comes first with SORTFELD 0. A and B both have SORTFELD 1 and fall back to ARTNRNEU,
    // where "U 45 65 A" sorts before "U 45 65 B". D has SORTFELD 2. The insertion order (B, A, C,
    // D) does not decide the result.
    EXPECT_EQ(shownArticles(), (QStringList{"U4565C", "U4565A", "U4565B", "U4565D"})); // SORTFELD, ARTNRNEU
    EXPECT_EQ(p.db().queryALIST.recNo(), 1);
    // The SQL text is the constant kArtikelThumbsSql, so the key "U4565" is not written into the
    // text.
    EXPECT_EQ(p.db().queryALIST.firstLine(), kArtikelThumbsSql);
    EXPECT_TRUE(p.ui["selector"].visible);
    EXPECT_EQ(p.ui["selector"].position, 0) << "the grid starts at the top";
    EXPECT_TRUE(p.ui["dbtextT2"].visible);
    EXPECT_TRUE(ui.messages.empty());

    // F935 (SORTFELD 1) comes before F978 (SORTFELD 2). F100 is left out because it belongs to
    // FFRONT, not KFRONT.
    HOLEFRONTTHUMBS(p, "KFRONT");
    EXPECT_EQ(shownArticles(), (QStringList{"F935", "F978"}));
    EXPECT_FALSE(p.ui["dbtextT2"].visible) << "no long text for fronts";

    // The handle fill shows dbtextT2 again after the front fill hid it.
    HOLEGRIFFTHUMBS(p, "KNOPF");
    EXPECT_EQ(shownArticles(), (QStringList{"G127s"}));
    EXPECT_TRUE(p.ui["dbtextT2"].visible);
}

// The text read back holds no key, so the same four rows after setFirstLine() and open() show that
// the bound key survives resetting the text.
TEST_F(SelectorQueries, TheFirstLineCanBePutBack) {
    HOLEARTIKELTHUMBS(p, "U4565");
    auto& q = p.db().queryALIST;
    const QString line = q.firstLine();
    q.setFirstLine(line);
    q.open();
    EXPECT_EQ(shownArticles(), (QStringList{"U4565C", "U4565A", "U4565B", "U4565D"}));
}

// For each fill function, the one message it gives for an unknown key and the dbtextT2 visibility
// it leaves behind.
TEST_F(SelectorQueries, EmptyCategoryTellsSoAndLeavesTheSelectorEmpty) {
    const struct {
        void (*fill)(core::Planner&, const QString&);
        QString message;
        bool t2Visible;
    } cases[] = {
        {HOLEARTIKELTHUMBS, "keine ALIST-Einträge für NIXDA vorhanden", true},
        {HOLEFRONTTHUMBS, "keine FRONT-Einträge für NIXDA vorhanden", false},
        {HOLEGRIFFTHUMBS, "keine GRIFF-Einträge für NIXDA vorhanden", true},
    };
    // The language is set to English, yet the German message is still expected.
    p.curSPRACHE = "E"; // the message has no English form
    for (const auto& t : cases) {
        // The message list is cleared per case, so each case must add exactly its own message.
        ui.messages.clear();
        t.fill(p, "NIXDA");
        EXPECT_EQ(ui.messages, (std::vector<QString>{t.message}));
        EXPECT_TRUE(p.db().queryALIST.isEmpty());
        EXPECT_TRUE(p.ui["selector"].visible);
        EXPECT_EQ(p.ui["dbtextT2"].visible, t.t2Visible);
    }
}

// The double quotes and the OR clause must match no key. The message repeats the key verbatim.
TEST_F(SelectorQueries, KeysWithQuotesOrSqlAreJustKeys) {
    const QString key = "U4565\" OR \"1\"=\"1";
    HOLEARTIKELTHUMBS(p, key);
    EXPECT_TRUE(p.db().queryALIST.isEmpty());
    EXPECT_EQ(ui.messages.back(), "keine ALIST-Einträge für " + key + " vorhanden");
    // A single quote followed by DROP TABLE. The fill of U4565 afterwards still finds its four
    // rows, so the table is intact.
    HOLEARTIKELTHUMBS(p, "U4565'; DROP TABLE ALIST; --");
    EXPECT_TRUE(p.db().queryALIST.isEmpty());
    HOLEARTIKELTHUMBS(p, "U4565");
    EXPECT_EQ(p.db().queryALIST.recordCount(), 4);
}

// Search cases. With an empty text every ALIST row matches (4 + 1 + 100 + 2 = 107). "L05" matches
// L050 to L059, which gives 10.
TEST_F(SelectorQueries, SearchMatchesShortTextOrDisplayedNumber) {
    const struct {
        QString language;
        QString text;
        QStringList found; // empty: compare the count below
        int count;
    } cases[] = {
        {"D", "", {}, catalog.alistRows()}, // every ALIST row, colour rows included
        {"D", "unterschrank", {"U4565A", "U4565B", "U4565C", "U4565D"}, 4},
        {"D", "L05", {}, 10},
        {"D", "60\"", {"W60"}, 1},
        {"D", "Base unit", {}, 0}, // English text is not searched in German
        {"E", "Base unit", {"U4565A", "U4565B", "U4565C", "U4565D"}, 4},
        {"E", "Unterschrank", {}, 0},
        {"D", "x\" OR \"1\"=\"1", {}, 0},
        {"D", "' OR '1'='1", {}, 0},
        {"D", "\"; DROP TABLE ALIST; --", {}, 0},
    };
    // Each case sets the language and the search text and then calls the change handler, as typing
    // would.
    for (const auto& t : cases) {
        p.curSPRACHE = t.language;
        p.ui["editMATCHCODE"].text = t.text;
        editMATCHCODEChange(p);
        const QStringList found = shownArticles();
        // The count is always checked. The list is checked only where the case gives one.
        EXPECT_EQ(found.size(), t.count) << t.text.toStdString();
        if (!t.found.isEmpty()) {
            EXPECT_EQ(found, t.found) << t.text.toStdString();
        }
        // The selector is visible exactly when the search found something.
        EXPECT_EQ(p.ui["selector"].visible, t.count > 0) << t.text.toStdString();
    }
    EXPECT_TRUE(ui.messages.empty()) << "an empty result shows no message";
}

// The test starts from the front category, where dbtextT2 is hidden, to show that a search turns
// the long text back on and closes the property panel.
TEST_F(SelectorQueries, SearchClosesThePropertyPanelAndShowsTheLongText) {
    HOLEFRONTTHUMBS(p, "KFRONT");
    p.ui["optionOBJEKTEIGENSCHAFTEN"].checked = true;
    p.ui["panelOBJEKTEIGENSCHAFTEN"].visible = true;
    p.ui["editMATCHCODE"].text = "A142";
    editMATCHCODEChange(p);
    EXPECT_FALSE(p.ui["optionOBJEKTEIGENSCHAFTEN"].checked);
    EXPECT_FALSE(p.ui["panelOBJEKTEIGENSCHAFTEN"].visible);
    EXPECT_TRUE(p.ui["dbtextT2"].visible);
    EXPECT_EQ(shownArticles(), (QStringList{"A142"}));
}

} // namespace
} // namespace catalog::testing
