// Turning at walls, connection-point snapping and the collision warning, as
// a drag and release in the plan view bring them about.
#include "selection/highlight.h"
#include "editing/plan_keys.h"
#include "plan_view_fixture.h"

namespace editingtest {
namespace {

using editing::HeldSet;
using editing::MouseButton;
using platform::scene::SceneObject;

// Drags articles in the plan view and checks what the drag shows while the button is down and what
// the release does: connection points within 3 cm snap together with a beep, points near the left
// wall go onto it, a drag into that wall can turn the article, and overlapping articles turn red.
// The dragInto helper sets an article off by the drag's room delta so that the drag ends with its
// origin at the requested spot. Red is judged by the emission's colour channels alone, without
// alpha.
bool isRed(const SceneObject* article) {
    const auto& e = article->material().own().front.emission;
    const auto& red = selection::kCollisionColour;
    return e.r == red.r && e.g == red.g && e.b == red.b;
}

// Adds dragInto to PlanViewTest, so each test can name where a dragged article must end instead of
// where it starts.
class Snapping : public PlanViewTest {
protected:
    // Places ARTNR so that a left drag from its centre by `offset` pixels
    // (released or not) leaves its origin at (x, d).
    SceneObject* dragInto(const QString& ARTNR, float x, float d, float turn, float z, QPoint offset,
                          bool releaseAtEnd) {
        // The article is placed at its target first only to find the pixel of its centre, which
        // becomes the drag's end.
        SceneObject* probe = place(ARTNR, x, d, turn, z);
        const editing::RoomPoint c = centreOf(probe);
        const QPoint to = pixelOf(c.x, c.d), from = to - offset;
        const editing::RoomPoint delta = dragDelta(from, to);
        // The origin is then moved back against the drag, with depth turned into the negative
        // scene y. For an offset of (-10, 0) the drag starts 10 pixels right of the end, so the
        // article is set to the right and the leftward drag returns it to x.
        probe->setPositionX(x - delta.x);
        probe->setPositionY(-(d - delta.d));
        leftDrag(from, to, releaseAtEnd);
        return probe;
    }
};

// The base U60 at x = 100 has its right connection point at 160, and the dragged article's left
// point lies gap cm beyond it. 3 cm snaps and 5 cm does not; a wall unit at height 140 still snaps
// to the base unit, but a base unit hidden with key A does not.
TEST_F(Snapping, ConnectionPointsThreeCentimetresApartSnapWithAClick) {
    const struct {
        const char* what;
        const char* dragged;
        float gap, z;
        bool hideFirst;
        bool snaps;
    } cases[] = {
        {"3 cm", "U60", 3, 0, false, true},
        {"5 cm", "U60", 5, 0, false, false},
        {"wall unit above a base unit", "H60", 3, 140, false, true},
        {"base unit hidden with key A", "U60", 3, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* base = place("U60", 100, 100);
        if (c.hideFirst) {
            click(pixelOf(130, 128));
            // Key A hides the selected article, which was selected by the click before it.
            editing::FormKeyDown(p, Qt::Key_A, {});
            ASSERT_FALSE(base->visible);
        }
        ui.beeps.clear();
        SceneObject* moved = dragInto(c.dragged, 160 + c.gap, 100, 0, c.z, {-10, 0}, false);
        // While the button is down both facing points are shown if they will snap, but the article
        // has not moved yet.
        EXPECT_EQ(moved->findChild("ANSCHLUSSUHL")->visible, c.snaps) << "shown while the button is down";
        EXPECT_EQ(base->findChild("ANSCHLUSSUHR")->visible, c.snaps);
        EXPECT_NEAR(moved->position().x, 160 + c.gap, 2e-3);
        release(MouseButton::Left, {}, pixelOf(centreOf(moved).x, centreOf(moved).d));

        // Only the release snaps, and it keeps the depth and the height.
        EXPECT_NEAR(moved->position().x, c.snaps ? 160 : 160 + c.gap, 2e-3);
        EXPECT_NEAR(-moved->position().y, 100, 2e-3);
        EXPECT_FLOAT_EQ(moved->position().z, c.z) << "height never changes";
        // A snap sounds one beep of 5000 for 1, and the snapped release leaves flagBEWEGT false.
        EXPECT_EQ(ui.beeps, (c.snaps ? std::vector<std::pair<int, int>>{{5000, 1}} : std::vector<std::pair<int, int>>{}));
        EXPECT_EQ(p.flagBEWEGT, !c.snaps);
        ASSERT_TRUE(locatePos(moved));
        EXPECT_NEAR(p.db().tablePOS.asDouble("X"), moved->position().x, 2e-3);
        EXPECT_FALSE(moved->findChild("ANSCHLUSSUHL")->visible) << "hidden again after the release";
        base->destroy();
        moved->destroy();
        // Reset, because the next case's expectation for flagBEWEGT would otherwise see this
        // case's value.
        p.flagBEWEGT = false;
    }
}

TEST_F(Snapping, LikeNamedPointsAtTheSameHeightAreHiddenAndNeverSnap) {
    SceneObject* base = place("U60", 100, 100);
    // Turned to 180, its right back point lies on its left: 3 cm beside the
    // base unit's right back point.
    SceneObject* turned = dragInto("U60", 223, 100, 180, 0, {-10, 0}, false);
    // The base's right back point is at 160, so the turned unit's point at 163 is 3 cm away, as
    // close as the snapping case above.
    ASSERT_NEAR(turned->findChild("ANSCHLUSSUHR")->absolutePosition().x, 163, 2e-3);
    EXPECT_FALSE(turned->findChild("ANSCHLUSSUHR")->visible);
    EXPECT_FALSE(base->findChild("ANSCHLUSSUHR")->visible);
    ui.beeps.clear();
    release(MouseButton::Left, {}, pixelOf(centreOf(turned).x, centreOf(turned).d));
    // Same-named points at the same height neither show nor snap: the article stays at 223 and no
    // beep sounds.
    EXPECT_NEAR(turned->position().x, 223, 2e-3);
    EXPECT_TRUE(ui.beeps.empty());
}

// An article whose point ends 1.5 cm from the left wall is put onto it; one at 2.5 cm is left
// where it is, and neither is turned.
TEST_F(Snapping, APointNearTheLeftWallIsPutOntoIt) {
    const struct {
        float x;
        float expected;
    } cases[] = {{1.5f, 0}, {2.5f, 2.5f}};
    for (const auto& c : cases) {
        SceneObject* a = dragInto("U60", c.x, 200, 0, 0, {-8, 0}, true);
        EXPECT_NEAR(a->position().x, c.expected, 2e-3) << c.x;
        EXPECT_EQ(a->rollAngle(), 0);
        a->destroy();
    }
}

// A U60 at x = 20 is pulled 45 pixels into the left wall. With optionWANDROT on and at d = 200 it
// turns to 90; in the corner at d = 5, with the option off, or for the wall element WELE60 it
// stays at 0.
TEST_F(Snapping, DraggingIntoTheLeftWallTurnsTowardsIt) {
    const struct {
        const char* what;
        const char* article;
        float d;
        bool option;
        float angle;
    } cases[] = {
        {"along the wall", "U60", 200, true, 90},
        {"in the corner", "U60", 5, true, 0},
        {"option off", "U60", 200, false, 0},
        {"wall element", "WELE60", 200, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui["optionWANDROT"].checked = c.option;
        SceneObject* a = place(c.article, 20, c.d);
        const editing::RoomPoint centre = centreOf(a);
        const QPoint from = pixelOf(centre.x, centre.d);
        hover(from);
        press(MouseButton::Left, {.left = true}, from);
        // The pointer is tracked in room units cut to the EPSILON grid, as the drag itself sees
        // it.
        QPointF previous = editing::truncatedToEpsilon(p, roomOf(from));
        bool turned = false;
        for (int i = 1; i <= 45; ++i) {
            move({.left = true}, from - QPoint(i, 0));
            // At the first step that turns it, the article's centre lands on the pointer position
            // of the step before.
            if (a->rollAngle() != 0 && !turned) {
                turned = true;
                EXPECT_NEAR(centreOf(a).x, previous.x(), 1e-3) << "centred on the previous pointer";
                EXPECT_NEAR(centreOf(a).d, previous.y(), 1e-3);
            }
            previous = editing::truncatedToEpsilon(p, roomOf(from - QPoint(i, 0)));
        }
        EXPECT_EQ(a->rollAngle(), c.angle);
        if (c.angle == 0) {
            // An article that did not turn goes on past the wall line, beyond x = -5.
            EXPECT_LT(a->position().x, -5) << "dragged into the wall unturned";
        }
        release(MouseButton::Left, {}, from - QPoint(45, 0));
        a->destroy();
    }
}

// The U60 at (100, 100) reaches 56 cm deep, to d = 156: a second U60 at d = 155 overlaps by 1 cm
// and both turn red, while at 156 they only touch. A decoration never counts as overlapping.
TEST_F(Snapping, OverlapsTurnRedAfterTheRelease) {
    const struct {
        const char* what;
        const char* other;
        float x, d, z;
        bool red;
    } cases[] = {
        {"1 cm overlap", "U60", 100, 155, 0, true},
        {"side by side", "U60", 100, 156, 0, false},
        {"decoration", "DEKOVASE", 110, 110, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* a = place("U60", 100, 100);
        SceneObject* b = place(c.other, c.x, c.d, 0, c.z);
        click(pixelOf(130, 128));
        ASSERT_EQ(p.selARTIKEL.get(), a);
        EXPECT_EQ(isRed(a), c.red);
        EXPECT_EQ(isRed(b), c.red);
        a->destroy();
        b->destroy();
    }
}

} // namespace
} // namespace editingtest
