// The selector's cells, its visible window, thumbnails decoded only when
// shown, and the press, click and scroll-bar handlers.
#include "catalog/selector_model.h"

#include "catalog/selector_badge.h"
#include "catalog/selector_handlers.h"
#include "catalog/selector_layout.h"
#include "catalog/selector_queries.h"
#include "test_catalog.h"

namespace catalog::testing {
namespace {

namespace layout = selector_layout;

// initSelectorControls runs in the constructor body, after CatalogTest and the selector member
// have been constructed.
class Selector : public CatalogTest {
protected:
    Selector() { initSelectorControls(p.ui); }
    SelectorModel selector{p};

    // Paints what the viewport shows, as the shell does.
    std::vector<SelectorCell> paint() {
        // Asks for cells of the visible rows only. This is what makes thumbnail decoding lazy in
        // the tests below.
        std::vector<SelectorCell> cells;
        for (const auto& v : selector.visibleCells())
            cells.push_back(selector.cell(v.row));
        return cells;
    }
    // Gives a viewport y 10 pixels below the top of the row's cell. At an offset of 40 cell
    // heights, row 42 maps to 2 cell heights plus 10, which lies inside row 42.
    int yOf(int row) { return row * layout::kCellHeight - selector.scrollOffset() + 10; }
};

TEST_F(Selector, CellsCarryTextsMarksAndThumbnail) {
    HOLEARTIKELTHUMBS(p, "U4565"); // C (KZ "ÜF", no THUMB row), A (KZ "Ü"), B, D (KZ "F", broken THUMB)
    // Selecting U4565B makes row 2 the only framed cell.
    p.selARTNR = "U4565B";
    const struct {
        QString language;
        int row;
        QString artnrneu, t1, t2, note;
        bool badge, framed;
        int thumb; // index of the thumbnail colour, -1 none
    } cases[] = {
        {"D", 0, "U 45 65 C", "Unterschrank Übertiefe", "Lang Unterschrank Übertiefe", "Übertiefe!", true, false, -1},
        {"D", 1, "U 45 65 A", "Unterschrank 1 Tür", "Lang Unterschrank 1 Tür", "Übertiefe!", false, false, 0},
        {"D", 2, "U 45 65 B", "Unterschrank 1 Schublade", "Lang Unterschrank 1 Schublade", "", false, true, 1},
        {"D", 3, "U 45 65 D", "Unterschrank neu", "Lang Unterschrank neu", "", true, false, -1},
        {"E", 1, "U 45 65 A", "Base unit 1 door", "Long Base unit 1 door", "extra deep!", false, false, 0},
    };
    // Remembers the cursor, to show afterwards that reading cells does not move it.
    const int current = p.db().queryALIST.recNo();
    for (const auto& t : cases) {
        p.curSPRACHE = t.language;
        const SelectorCell c = selector.cell(t.row);
        EXPECT_EQ(c.row, t.row);
        EXPECT_EQ(c.ARTNRNEU, t.artnrneu);
        EXPECT_EQ(c.T1, t.t1);
        EXPECT_EQ(c.T2, t.t2);
        EXPECT_TRUE(c.showT2);
        EXPECT_EQ(c.extraDeepNote, t.note) << t.row;
        EXPECT_EQ(c.newBadge, t.badge) << t.row;
        EXPECT_EQ(c.framed, t.framed) << t.row;
        if (t.thumb < 0) {
            EXPECT_TRUE(c.thumbnail.isNull()) << t.row;
        } else {
            EXPECT_TRUE(nearColour(meanColour(c.thumbnail), TestCatalog::thumbColour(t.thumb))) << t.row;
        }
    }
    EXPECT_EQ(p.db().queryALIST.recNo(), current) << "reading cells leaves the cursor alone";
    // Asking for a row past the last one gives a cell with row -1.
    EXPECT_EQ(selector.cell(4).row, -1) << "past the last row";

    // Front cells hide T2 and carry the front's ARTNR.
    HOLEFRONTTHUMBS(p, "KFRONT");
    EXPECT_FALSE(selector.cell(0).showT2);
    EXPECT_EQ(selector.cell(0).ARTNR, "F935");
}

TEST_F(Selector, ViewportShowsTheCellsItCovers) {
    HOLEARTIKELTHUMBS(p, "LANG");
    ASSERT_EQ(selector.rowCount(), 100);
    EXPECT_EQ(selector.viewportHeight(), 7 * 99);
    // With 100 rows of 99 and a view 7 rows high, the offset can reach 9900 - 693 = 9207.
    const int maxOffset = 100 * 99 - 7 * 99;
    EXPECT_EQ(selector.maxScrollOffset(), maxOffset);

    // Offsets are clamped to the range 0 to maxOffset. At 50, row 0 starts at -50 and row 7 is cut
    // at the bottom, so 8 cells show. At 9207 = 93 * 99, row 93 is first.
    const struct {
        int offset;
        int expectedOffset, first, last, firstY;
    } cases[] = {
        {0, 0, 0, 6, 0},
        {50, 50, 0, 7, -50}, // a cell cut at the top and one at the bottom
        {99, 99, 1, 7, 0},
        {-20, 0, 0, 6, 0},
        {1000000, maxOffset, 93, 99, 0},
    };
    for (const auto& t : cases) {
        selector.setScrollOffset(t.offset);
        EXPECT_EQ(selector.scrollOffset(), t.expectedOffset);
        const auto cells = selector.visibleCells();
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front().row, t.first) << t.offset;
        EXPECT_EQ(cells.back().row, t.last) << t.offset;
        EXPECT_EQ(cells.front().y, t.firstY) << t.offset;
        for (size_t i = 1; i < cells.size(); ++i)
            EXPECT_EQ(cells[i].y - cells[i - 1].y, 99);
    }
    selector.setScrollOffset(50);
    // At offset 50, y 0 lies 50 into row 0, and y 49 reaches 99, the start of row 1.
    EXPECT_EQ(selector.rowAt(0), 0);
    EXPECT_EQ(selector.rowAt(49), 1);
    EXPECT_EQ(selector.rowAt(7 * 99), -1) << "below the viewport";

    // Loading a category resets the scroll to the top. WANGE has one row, so 150 lies past its
    // only cell.
    HOLEARTIKELTHUMBS(p, "LANG");
    EXPECT_EQ(selector.scrollOffset(), 0) << "a new category starts at the top";
    HOLEARTIKELTHUMBS(p, "WANGE");
    EXPECT_EQ(selector.visibleCells().size(), 1u);
    EXPECT_EQ(selector.rowAt(150), -1) << "below the only cell";
}

TEST_F(Selector, ThumbnailsAreDecodedOnlyWhenShownAndOnlyOnce) {
    HOLEARTIKELTHUMBS(p, "LANG");
    // The first paint decodes exactly the 7 visible thumbnails. Repainting must hit the cache.
    auto cells = paint();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(selector.thumbnails().decodeCount(), 7);
    EXPECT_TRUE(nearColour(meanColour(cells[3].thumbnail), TestCatalog::thumbColour(13)));
    paint();
    EXPECT_EQ(selector.thumbnails().decodeCount(), 7) << "repainting decodes nothing";

    // Scroll through the whole category in small steps and back.
    for (int offset = 0; offset <= selector.maxScrollOffset(); offset += 33) {
        selector.setScrollOffset(offset);
        paint();
    }
    // Paints at the very end in case the loop's step never landed on maxScrollOffset.
    selector.setScrollOffset(selector.maxScrollOffset());
    cells = paint();
    EXPECT_EQ(selector.thumbnails().decodeCount(), 100) << "every thumbnail exactly once";
    EXPECT_TRUE(nearColour(meanColour(cells.back().thumbnail), TestCatalog::thumbColour(109)));
    selector.setScrollOffset(0);
    paint();
    EXPECT_EQ(selector.thumbnails().decodeCount(), 100);
}

TEST_F(Selector, ThumbnailCacheDropsTheLeastRecentlyUsed) {
    // A cache of 3. Reading rows 0, 1, 2, 0, 3 decodes four times, and reading 0 again refreshes
    // it, so 1 is evicted when 3 arrives. Row 0 is then still cached, while row 1 must be decoded
    // again, making the fifth decode.
    SelectorModel small(p, 3);
    HOLEARTIKELTHUMBS(p, "LANG");
    for (int row : {0, 1, 2, 0, 3}) // 1 is the oldest when 3 arrives
        small.cell(row);
    EXPECT_EQ(small.thumbnails().size(), 3u);
    EXPECT_EQ(small.thumbnails().decodeCount(), 4);
    small.cell(0);
    EXPECT_EQ(small.thumbnails().decodeCount(), 4);
    small.cell(1);
    EXPECT_EQ(small.thumbnails().decodeCount(), 5);
}

TEST_F(Selector, PressStartsAPlacementDrag) {
    HOLEARTIKELTHUMBS(p, "U4565");
    for (bool right : {false, true}) {
        // Resets the flags each pass so the right-button pass does not see what the left-button
        // pass left behind.
        p.flagSELEKTORZIEHEN = p.flagNEUPLATZIEREN = p.flagRECHTSZIEHEN = false;
        const unsigned version = p.ui["selector"].version;
        const SelectorPress press = selectorMouseDown(p, selector, yOf(2), right);
        EXPECT_TRUE(press.dragStarted);
        // Only a right-button press asks to continue as a left drag.
        EXPECT_EQ(press.continueAsLeftDrag, right);
        EXPECT_EQ(p.db().queryALIST.asText("ARTNR"), "U4565B") << "the pressed row is the one to place";
        EXPECT_TRUE(p.flagSELEKTORZIEHEN);
        EXPECT_TRUE(p.flagNEUPLATZIEREN);
        EXPECT_EQ(p.flagRECHTSZIEHEN, right);
        EXPECT_TRUE(p.ui["selector"].visible);
        EXPECT_GT(p.ui["selector"].version, version) << "hidden and shown again";
        // Mouse up clears only the drag flag. flagNEUPLATZIEREN stays set.
        selectorMouseUp(p);
        EXPECT_FALSE(p.flagSELEKTORZIEHEN);
        EXPECT_TRUE(p.flagNEUPLATZIEREN) << "cleared by the plan view";
    }
    p.flagSELEKTORZIEHEN = false;
    // U4565 has rows 0 to 3, so a press in row 4 starts no drag.
    EXPECT_FALSE(selectorMouseDown(p, selector, yOf(4), false).dragStarted) << "below the last cell";
    EXPECT_FALSE(p.flagSELEKTORZIEHEN);
}

TEST_F(Selector, ClickSelectsTheEntryAndRunsTheMaterialHook) {
    HOLEARTIKELTHUMBS(p, "LANG");
    QStringList seen;
    // The hook records the cursor's ARTNR, flagGEAENDERT as + or -, and selARTNR. The expected
    // entry shows that all three were already updated when it runs.
    selector.materialClick = [&](core::Planner& planner) {
        seen << planner.db().queryALIST.asText("ARTNR") + (planner.flagGEAENDERT ? "+" : "-") + planner.selARTNR;
    };
    // Scrolls so row 42 is in view. yOf(42) then lands 10 pixels into it.
    selector.setScrollOffset(40 * 99);
    selectorClick(p, selector, yOf(42));
    EXPECT_EQ(seen, (QStringList{"L042+L042"}));
    EXPECT_EQ(p.selARTNR, "L042");
    EXPECT_EQ(p.ui["ScrollBar1"].position, 42) << "record number - 1";
    EXPECT_TRUE(selector.cell(42).framed);
    EXPECT_FALSE(selector.cell(41).framed);

    HOLEARTIKELTHUMBS(p, "WANGE");
    HOLEARTIKELTHUMBS(p, "LANG");
    // The frame follows selARTNR, so it comes back after leaving the category and returning.
    EXPECT_TRUE(selector.cell(42).framed) << "the frame survives category changes";

    selector.materialClick = nullptr;
    // The category change above reset the offset to 0, so y 5 is in row 0. Without a hook, the
    // click still selects the row.
    selectorClick(p, selector, 5); // row 0
    EXPECT_EQ(p.selARTNR, "L000");
    EXPECT_EQ(p.db().queryALIST.recNo(), 1);
}

TEST_F(Selector, ScrollBarMovesTheCursorAndTheGridFollows) {
    const auto& bar = p.ui["ScrollBar1"];
    // The bar's range and page size are fixed by initSelectorControls before any category loads.
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 100);
    EXPECT_EQ(bar.pageSize, 10);
    HOLEARTIKELTHUMBS(p, "LANG");
    const struct {
        int position, recNo;
    } cases[] = {{42, 43}, {0, 1}, {99, 100}, {100, 100}}; // past the last row nothing moves
    // Each bar move must set the record to position + 1, and the grid must then show that row
    // entirely within the viewport. Position 100 is past the last row, so it leaves record 100 in
    // place.
    for (const auto& t : cases) {
        p.ui["ScrollBar1"].position = t.position;
        ScrollBar1Change(p, selector);
        EXPECT_EQ(p.db().queryALIST.recNo(), t.recNo);
        const auto cells = selector.visibleCells();
        const bool shown = std::any_of(cells.begin(), cells.end(), [&](const VisibleCell& c) {
            return c.row == t.recNo - 1 && c.y >= 0 && c.y + 99 <= selector.viewportHeight();
        });
        EXPECT_TRUE(shown) << t.position;
    }
}

// The German and English badges differ. Both are 40x18 with a red tag and a transparent corner.
TEST(SelectorBadge, SaysNewInTheLanguage) {
    const QImage german = newBadgePicture(true);
    const QImage english = newBadgePicture(false);
    EXPECT_EQ(german.size(), QSize(40, 18));
    EXPECT_NE(german, english);
    const QColor tag = german.pixelColor(3, 9);
    EXPECT_TRUE(tag.red() > 150 && tag.green() < 80) << "red tag";
    EXPECT_LT(german.pixelColor(0, 0).alpha(), 255) << "transparent corners";
}

} // namespace
} // namespace catalog::testing
