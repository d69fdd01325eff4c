// Dropping articles from the selector into the plan view: where the pointer
// enters decides the turn, decoration stands on the article picked last,
// wall elements reach the ceiling, a right-button drag turns nothing.
#include "catalog/selector_handlers.h"
#include "catalog/selector_model.h"
#include "catalog/selector_queries.h"

#include <functional>
#include "plan_view_fixture.h"
#include "platform/db/table.h"
#include "shell/handler_guard.h"

#include <QFileInfo>

namespace editingtest {
namespace {

using editing::MouseButton;
using platform::scene::SceneObject;

class Drop : public PlanViewTest {
protected:
    void search(const char* text) {
        ui["editMATCHCODE"].text = QString::fromLatin1(text);
        catalog::editMATCHCODEChange(p);
    }
    // Presses the selector cell of ARTNR.
    void pressSelector(const QString& ARTNR, bool rightButton = false) {
        catalog::SelectorModel selector(p);
        selector.setViewportHeight(700);
        auto& alist = p.db().queryALIST;
        int row = -1;
        for (int i = 1; i <= alist.recordCount() && row < 0; ++i)
            if (alist.moveTo(i) && alist.asText("ARTNR") == ARTNR)
                row = i - 1;
        ASSERT_GE(row, 0) << ARTNR.toStdString();
        selector.ensureVisible(row);
        for (const auto& cell : selector.visibleCells())
            if (cell.row == row) {
                const auto press = catalog::selectorMouseDown(p, selector, cell.y + 20, rightButton);
                ASSERT_TRUE(press.dragStarted);
                ASSERT_EQ(press.continueAsLeftDrag, rightButton);
            }
        ASSERT_EQ(alist.asText("ARTNR"), ARTNR);
    }
    // The selector press, then the pointer enters the plan with the left
    // button held (a right press continues as a left drag).
    SceneObject* drop(const QString& ARTNR, QPoint at, bool rightButton = false) {
        const int before = articleCount();
        pressSelector(ARTNR, rightButton);
        move({.left = true}, at);
        return articleCount() == before + 1 ? p.selARTIKEL.get() : nullptr;
    }
};

TEST_F(Drop, TheEntrySideTurnsTheNewArticleCentredOnThePointer) {
    QPoint onFrontWall = pixelOf(300, 0);
    while (editing::roundedCm(roomOf(onFrontWall)).y() != 0)
        onFrontWall.ry() += editing::roundedCm(roomOf(onFrontWall)).y() > 0 ? -1 : 1;
    const struct {
        const char* what;
        QPoint at;
        float angle;
    } cases[] = {
        {"above the front wall", pixelOf(300, -20), 0},
        {"inside the room", pixelOf(300, 200), -90},
        {"below the back wall", pixelOf(300, 470), 180},
        {"exactly on the front wall", onFrontWall, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* a = drop("U60", c.at);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->rollAngle(), c.angle);
        EXPECT_FLOAT_EQ(a->position().z, 10) << "catalog height";
        const QPoint cm = editing::roundedCm(roomOf(c.at));
        EXPECT_EQ(p.mausLETZT, cm);
        EXPECT_NEAR(centreOf(a).x, cm.x(), 1e-3);
        EXPECT_NEAR(centreOf(a).d, cm.y(), 1e-3);
        EXPECT_FALSE(p.flagSELEKTORZIEHEN);
        EXPECT_TRUE(ui["selector"].visible);
        EXPECT_TRUE(locatePos(a));
        EXPECT_TRUE(ui["panelOBJEKTAKTIV"].visible) << "property panel refreshed";

        const glm::vec3 dropped = a->position();
        move({.left = true}, c.at + QPoint(0, 3));
        EXPECT_NE(a->position(), dropped) << "the held button drags it on";
        release(MouseButton::Left, {}, c.at + QPoint(0, 3));
        a->destroy();
    }
}

TEST_F(Drop, DecorationStandsOnTheArticlePickedLast) {
    SceneObject* first = drop("DEKOVASE", pixelOf(300, 300));
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->position().z, 99);
    release(MouseButton::Left, {}, pixelOf(300, 300));

    place("H60", 100, 100, 0, 10);
    click(pixelOf(130, 117));
    EXPECT_FLOAT_EQ(p.hoeheOBERKANTE, 82);
    SceneObject* second = drop("DEKOVASE", pixelOf(200, 300));
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->position().z, 82);
}

TEST_F(Drop, WallElementsReachTheCeiling) {
    const struct {
        const char* number;
        float zScale;
    } cases[] = {{"WELE60", 250.0f / 100}, {"WELEDACH60", (250.0f - 110) / 100}};
    for (const auto& c : cases) {
        SceneObject* a = drop(c.number, pixelOf(200, 200));
        ASSERT_TRUE(a) << c.number;
        EXPECT_FLOAT_EQ(a->scale().z, c.zScale) << c.number;
        ASSERT_TRUE(locatePos(a));
        EXPECT_EQ(p.db().tablePOS.asDouble("HOEHE"), 250) << c.number;
        release(MouseButton::Left, {}, pixelOf(200, 200));
    }
}

TEST_F(Drop, ARightButtonDropIsNotTurnedAtTheWall) {
    for (bool right : {false, true}) {
        SceneObject* a = drop("U60", pixelOf(45, 200), right);
        ASSERT_TRUE(a);
        ASSERT_EQ(a->rollAngle(), -90);
        for (int i = 1; i <= 40; ++i)
            move({.left = true}, pixelOf(45, 200) - QPoint(i, 0));
        EXPECT_EQ(a->rollAngle(), right ? -90 : 90) << (right ? "right" : "left");
        a->destroy();
        p.flagRECHTSZIEHEN = false;
    }
}

// The catalog refuses writes (a full disk, a failing drive) while an
// article is dropped: its POS row cannot be appended.  The failure reaches
// the boundary where the window calls the handler, not the event loop: the
// user reads what is wrong with the catalog file, the plan stays in memory,
// and once the catalog takes writes again the planner goes on as before.
TEST_F(Drop, ACatalogThatRefusesWritesEndsTheHandlerNotThePlanner) {
    SceneObject* first = drop("U60", pixelOf(100, 200));
    ASSERT_TRUE(first);
    release(MouseButton::Left, {}, pixelOf(100, 200));
    const struct {
        const char* language;
        const char* says;
    } cases[] = {
        {"D", "lässt sich nicht öffnen oder nicht beschreiben"},
        {"E", "cannot be opened or written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        p.curSPRACHE = c.language;
        ui.messages.clear();
        const int before = articleCount();
        const int rows = p.db().tablePOS.recordCount();
        p.db().ADOConnection1.execute("PRAGMA query_only = 1");
        pressSelector("U60");
        EXPECT_FALSE(shell::runHandler(p, [&] { move({.left = true}, pixelOf(300, 200)); }));
        ASSERT_EQ(ui.messages.size(), 1u);
        const QString message = ui.messages[0];
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_TRUE(message.contains(QFileInfo(editingCatalogPath()).fileName())) << message.toStdString();
        EXPECT_TRUE(message.contains("readonly")) << "SQLite's words as the detail";
        EXPECT_EQ(p.db().tablePOS.state(), platform::db::Table::State::Browse);

        // The plan is still there: the article placed before, with its row;
        // the new one, which could not get a row, is gone and the drag ended.
        EXPECT_EQ(articleCount(), before);
        EXPECT_FALSE(p.flagSELEKTORZIEHEN);
        EXPECT_TRUE(locatePos(first));
        EXPECT_EQ(p.db().tablePOS.recordCount(), rows);

        // The catalog takes writes again: the next handler runs normally.
        p.db().ADOConnection1.execute("PRAGMA query_only = 0");
        EXPECT_TRUE(shell::runHandler(p, [&] { release(MouseButton::Left, {}, pixelOf(300, 200)); }));
        SceneObject* next = nullptr;
        EXPECT_TRUE(shell::runHandler(p, [&] { next = drop("U60", pixelOf(300, 300)); }));
        ASSERT_TRUE(next);
        EXPECT_TRUE(locatePos(next));
        release(MouseButton::Left, {}, pixelOf(300, 300));
        EXPECT_EQ(ui.messages.size(), 1u);
    }
}

// Only article rows become articles: a colour found by the search, a front
// or a handle dragged into the plan builds nothing and writes no POS row.
TEST_F(Drop, OnlyArticleRowsCanBeDropped) {
    const struct {
        const char* what;
        std::function<void()> fill;
        const char* ARTNR;
        bool placed;
    } cases[] = {
        {"a worktop colour found by the search", [this] { search("A142"); }, "A142", false},
        {"a front", [this] { catalog::HOLEFRONTTHUMBS(p, "KFRONT"); }, "F978", false},
        {"a handle", [this] { catalog::HOLEGRIFFTHUMBS(p, "KNOPF"); }, "G200", false},
        {"a cabinet found by the search", [this] { search("U 60"); }, "U60", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.fill();
        const int posRows = p.db().tablePOS.recordCount();
        const size_t messages = ui.messages.size();
        SceneObject* placed = drop(c.ARTNR, pixelOf(300, 200));
        EXPECT_EQ(placed != nullptr, c.placed);
        EXPECT_EQ(p.db().tablePOS.recordCount(), posRows + (c.placed ? 1 : 0));
        EXPECT_EQ(ui.messages.size(), messages);
        EXPECT_FALSE(p.flagSELEKTORZIEHEN);
        release(MouseButton::Left, {}, pixelOf(300, 200));
    }
}

} // namespace
} // namespace editingtest
