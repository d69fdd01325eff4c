// Plan-view gestures replayed as events: selecting and deselecting, dragging,
// copying, the rubber band and its pivot, panning, the right button, the
// wall snap of "xx" articles and deleting by dragging out.
#include "catalog/selector_queries.h"
#include "selection/highlight.h"
#include "plan_view_fixture.h"
#include "platform/pick/picker.h"

#include <cmath>

namespace editingtest {
namespace {

using editing::HeldSet;
using editing::MouseButton;
using platform::scene::SceneObject;

// Replays plan-view mouse gestures through the PlanViewTest helpers (place, hover, press, move,
// release, click, leftDrag) and checks what they leave in the planner state p, the ui controls,
// the scene objects and the POS table. Articles are placed in room centimetres and hit through
// pixelOf, so the events are pixels while the expectations stay in centimetres; a room depth d is
// the negative scene y. Most gestures hover first, then press, move and release, in the order a
// real pointer sends them. Highlighting is read back from each article's own front emission,
// compared on all four channels with the selection colours.
bool isColour(const SceneObject* article, const platform::scene::Color& c) {
    const auto& e = article->material().own().front.emission;
    return e.r == c.r && e.g == c.g && e.b == c.b && e.a == c.a;
}

// Cutting it to a multiple of EPSILON again changes nothing.
bool multipleOfEpsilon(float v) { return editing::truncateTo(v, 0.0001f) == v; }

// Adds nothing to PlanViewTest; it only groups these tests under one name.
class PlanMouse : public PlanViewTest {};

// A U60 placed at (100, 100) is hit at (130, 128), 30 and 28 cm inside its origin. hoeheOBERKANTE
// follows the selected article's top edge: 78 for the base unit on the floor, 140 + 72 for the
// wall unit placed at height 140.
TEST_F(PlanMouse, PressOnAnArticleSelectsItAndTheNextPressMovesTheSelection) {
    SceneObject* a = place("U60", 100, 100);
    SceneObject* b = place("H60", 300, 300, 0, 140);
    click(pixelOf(130, 128));
    EXPECT_EQ(p.selARTIKEL.get(), a);
    EXPECT_TRUE(isColour(a, selection::kSelectedColour));
    EXPECT_EQ(ui["statuslabel"].text, "U 60 Unterschrank 60");
    EXPECT_EQ(ui[editing::kActiveControl].text, "viewerAUF");
    EXPECT_FLOAT_EQ(p.hoeheOBERKANTE, 78);

    // A right press on another article moves the selection to it, turns the first one back to
    // neutral and shows the wall distances until the release.
    hover(pixelOf(330, 317));
    press(MouseButton::Right, {.right = true}, pixelOf(330, 317));
    EXPECT_EQ(p.selARTIKEL.get(), b);
    EXPECT_TRUE(isColour(a, selection::kNeutralColour));
    EXPECT_TRUE(p.flagRECHTSZIEHEN);
    EXPECT_TRUE(ui["panelABSTANDOBEN"].visible) << "wall distances while pressed";
    EXPECT_FLOAT_EQ(p.hoeheOBERKANTE, 140 + 72);
    p.curSPRACHE = "E";
    release(MouseButton::Right, {}, pixelOf(330, 317));
    EXPECT_EQ(p.selARTIKEL.get(), b) << "the left click after a right release reselects";
    EXPECT_EQ(ui["statuslabel"].text, "H60 Hängeschrank 60");
    EXPECT_FALSE(ui["panelABSTANDOBEN"].visible);
    EXPECT_FALSE(p.flagNEUPLATZIEREN);
}

// Each case is a press that must clear the selection; only presses on the floor, by left or right
// button, also start a rubber band, while a middle press on an article or a left press on the left
// wall do not.
TEST_F(PlanMouse, PressesThatOnlyDeselectOrStartARubberBand) {
    place("U60", 100, 100);
    p.WANDLINKS->faces = platform::scene::Box::AllFaces; // its top drawn, so that it can be hit
    const struct {
        const char* what;
        MouseButton button;
        HeldSet held;
        float x, d;
        bool band;
    } cases[] = {
        {"middle on the article", MouseButton::Middle, {.middle = true}, 130, 128, false},
        {"left on the left wall", MouseButton::Left, {.left = true}, -7, 225, false},
        {"left on the floor", MouseButton::Left, {.left = true}, 300, 100, true},
        {"right on the floor", MouseButton::Right, {.right = true}, 300, 100, true},
    };
    // Each case first reselects the article with a click, so the deselection is seen fresh, and
    // clears flagRAHMEN, so a band can only come from this case's press.
    for (const auto& c : cases) {
        click(pixelOf(130, 128));
        ASSERT_TRUE(p.selARTIKEL) << c.what;
        p.flagRAHMEN = false;
        press(c.button, c.held, pixelOf(c.x, c.d));
        EXPECT_FALSE(p.selARTIKEL) << c.what;
        EXPECT_EQ(p.flagRAHMEN, c.band) << c.what;
        if (c.band) {
            // The band is anchored at the exact pixel of the press.
            EXPECT_EQ(p.rahmenANFANG, pixelOf(c.x, c.d)) << c.what;
        }
        // Released where it was pressed, the band has no size to span, so no group may be left
        // behind.
        release(c.button, {}, pixelOf(c.x, c.d));
        EXPECT_FALSE(p.selGRUPPE.has_value()) << c.what << ": no group without a move";
        EXPECT_FALSE(p.flagRAHMEN) << c.what;
    }
}

// The article starts at x = 100.00007, which is off the 0.0001 grid, so the checks below prove
// that the drag cuts the position back onto it.
TEST_F(PlanMouse, DragFollowsThePointerInEpsilonStepsAndStoresThePosition) {
    SceneObject* a = place("U60", 100.00007f, 100);
    const glm::vec3 start = a->position();
    const QPoint from = pixelOf(130, 128), to = from + QPoint(37, 21);
    leftDrag(from, to, false);
    // dragDelta gives the room distance from the start pixel to the end pixel; a room step in d
    // lowers the scene y by the same amount.
    const editing::RoomPoint delta = dragDelta(from, to);
    EXPECT_NEAR(a->position().x, start.x + delta.x, 2e-3);
    EXPECT_NEAR(a->position().y, start.y - delta.d, 2e-3);
    EXPECT_TRUE(multipleOfEpsilon(a->position().x)) << a->position().x;
    EXPECT_TRUE(multipleOfEpsilon(a->position().y)) << a->position().y;
    EXPECT_TRUE(p.flagBEWEGT);
    // mausLETZT keeps the last pointer position, rounded to whole centimetres.
    EXPECT_EQ(p.mausLETZT, editing::roundedCm(roomOf(to)));
    EXPECT_TRUE(p.flagGEAENDERT);
    release(MouseButton::Left, {}, to);
    // On release the article's POS record holds X as is and Y with its sign flipped.
    ASSERT_TRUE(locatePos(a));
    EXPECT_NEAR(p.db().tablePOS.asDouble("X"), a->position().x, 1e-3);
    EXPECT_NEAR(p.db().tablePOS.asDouble("Y"), -a->position().y, 1e-3);
    // The X edit shows the position cut to one decimal, not rounded: 115.38 would show as 115.3.
    EXPECT_NEAR(ui["editXPOS"].value, std::trunc(a->position().x * 10) / 10, 1e-4);
}

// A press followed by a move to the very same pixel is not a move: flagBEWEGT stays false and the
// article does not shift.
TEST_F(PlanMouse, PressAndMoveWithinTheSameCentimetreDoesNotCountAsMoved) {
    SceneObject* a = place("U60", 100, 100);
    const glm::vec3 start = a->position();
    const QPoint at = pixelOf(130, 128);
    hover(at);
    press(MouseButton::Left, {.left = true}, at);
    move({.left = true}, at);
    release(MouseButton::Left, {}, at);
    EXPECT_FALSE(p.flagBEWEGT);
    EXPECT_EQ(a->position(), start);
}

// The source gets values that differ from a freshly placed one: a width scale of 1.5, worktop
// texture coordinates doubled in u, and POS values BREITE 90, SOCKEL 0, APL 1 and LB -1. The copy
// must carry every one of them.
TEST_F(PlanMouse, ShiftLeftCopiesWithSerialPlusTwoAndCarriedValues) {
    SceneObject* source = place("UA60", 100, 100, 90);
    source->setScale({1.5f, 1, 1});
    auto* worktop = static_cast<platform::scene::FreeForm*>(source->findChild("A_TEX"));
    ASSERT_TRUE(worktop && worktop->mesh());
    worktop->scaleTexCoords({2, 1});
    auto& pos = p.db().tablePOS;
    ASSERT_TRUE(locatePos(source));
    pos.edit();
    pos.setValue("BREITE", 90.0);
    pos.setValue("SOCKEL", 0);
    pos.setValue("APL", 1);
    pos.setValue("LB", -1);
    pos.post();
    // Filtering the selector by a matchcode fixes its query; its SQL and row count are kept so the
    // copy can be shown to leave the selector untouched.
    ui["editMATCHCODE"].text = "Unterschrank";
    catalog::editMATCHCODEChange(p);
    const QString selectorSql = p.db().queryALIST.sql();
    const int selectorRows = p.db().queryALIST.recordCount();

    const QPoint at = pixelOf(centreOf(source).x, centreOf(source).d);
    hover(at);
    // Shift with the left button copies at the press: the copy appears on top of the source and is
    // selected at once.
    press(MouseButton::Left, {.shift = true, .left = true}, at);
    SceneObject* copy = p.selARTIKEL;
    ASSERT_TRUE(copy && copy != source);
    EXPECT_EQ(copy->name, "ARTIKEL_UA60_1003");
    EXPECT_TRUE(p.flagKOPIEREN);
    EXPECT_EQ(copy->position(), source->position());
    EXPECT_EQ(copy->rollAngle(), 90);
    EXPECT_EQ(copy->scale(), source->scale());
    const auto* copiedTop = static_cast<const platform::scene::FreeForm*>(copy->findChild("A_TEX"));
    EXPECT_EQ(copiedTop->mesh()->objects.front().texCoords, worktop->mesh()->objects.front().texCoords);
    ASSERT_TRUE(locatePos(copy));
    EXPECT_EQ(pos.asDouble("BREITE"), 90);
    EXPECT_EQ(pos.asInt("SOCKEL"), 0);
    EXPECT_EQ(pos.asInt("APL"), 1);
    EXPECT_EQ(pos.asInt("LB"), -1);
    // FRONTNR was never set on the source, yet the copy's record holds 1.
    EXPECT_EQ(pos.asInt("FRONTNR"), 1);
    EXPECT_EQ(p.db().queryALIST.sql(), selectorSql);
    EXPECT_EQ(p.db().queryALIST.recordCount(), selectorRows);
    EXPECT_EQ(ui["statuslabel"].text, "UA60 Unterschrank mit Platte");

    // The following twenty shift-left moves, one pixel each, drag the copy away while the source
    // keeps its place.
    const glm::vec3 sourceAt = source->position();
    for (int i = 1; i <= 20; ++i)
        move({.shift = true, .left = true}, at + QPoint(i, 0));
    release(MouseButton::Left, {}, at + QPoint(20, 0));
    EXPECT_EQ(source->position(), sourceAt);
    EXPECT_GT(copy->position().x, sourceAt.x + 15);
    EXPECT_EQ(articleCount(), 2);
}

// A resized tile panel keeps its texture density; its copy must show the
// same, not the catalog's coordinates stretched by the carried scale.
TEST_F(PlanMouse, ACopyOfAResizedTilePanelTakesItsTextureCoordinates) {
    // The panel child is found by a name fragment, since its full name comes from the catalog
    // geometry.
    SceneObject* source = place("FL60", 200, 150);
    source->setScale({1.5f, 1, 1});
    platform::scene::FreeForm* panel = nullptr;
    for (int i = 0; i < source->count() && !panel; ++i)
        if (source->child(i)->name.contains("MESH_FLIESE"))
            panel = static_cast<platform::scene::FreeForm*>(source->child(i));
    ASSERT_TRUE(panel && panel->mesh());
    // Its texture coordinates are scaled by the same 1.5 as the article's width.
    panel->scaleTexCoords({1.5f, 1});

    const QPoint at = pixelOf(centreOf(source).x, centreOf(source).d);
    hover(at);
    press(MouseButton::Left, {.shift = true, .left = true}, at);
    SceneObject* copy = p.selARTIKEL;
    ASSERT_TRUE(copy && copy != source);
    const auto* copied = static_cast<const platform::scene::FreeForm*>(copy->findChild(panel->name));
    ASSERT_TRUE(copied && copied->mesh());
    EXPECT_EQ(copied->mesh()->objects.front().texCoords, panel->mesh()->objects.front().texCoords);
    release(MouseButton::Left, {}, at);
}

// A right press with shift does not copy: it shows a single hint telling the user to copy with the
// left button, and still selects the article.
TEST_F(PlanMouse, ShiftRightShowsTheHintAndDragsWithoutCopying) {
    SceneObject* a = place("U60", 100, 100);
    const QPoint at = pixelOf(130, 128);
    hover(at);
    press(MouseButton::Right, {.shift = true, .right = true}, at);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front(), "Objekte kopieren mit linker Maustaste!");
    EXPECT_EQ(p.selARTIKEL.get(), a);
    EXPECT_FALSE(p.flagKOPIEREN);
    // The moves carry the right button without shift, so this is a plain right drag of the same
    // article.
    for (int i = 1; i <= 10; ++i)
        move({.right = true}, at + QPoint(0, i));
    release(MouseButton::Right, {}, at + QPoint(0, 10));
    EXPECT_EQ(articleCount(), 1);
    EXPECT_EQ(p.selARTIKEL.get(), a);
    // The article started at d = 100; ten pixels down must take it past d = 105.
    EXPECT_GT(-a->position().y, 105);
}

// The U60 starts at x = 20 and is pulled 36 pixels left, past the left wall. Unlike the left drag
// in the snapping tests, the right drag never turns it at any step.
TEST_F(PlanMouse, RightDragIntoAWallIsNotTurnedAndSnapsOnceAtTheEnd) {
    SceneObject* a = place("U60", 20, 200);
    const QPoint from = pixelOf(50, 228);
    hover(from);
    press(MouseButton::Right, {.right = true}, from);
    for (int i = 1; i <= 36; ++i) {
        move({.right = true}, from - QPoint(i, 0));
        ASSERT_EQ(a->rollAngle(), 0) << "step " << i;
    }
    ASSERT_LT(a->position().x, -2) << "dragged into the wall";
    release(MouseButton::Right, {}, from - QPoint(36, 0));
    EXPECT_EQ(p.selARTIKEL.get(), a);
    EXPECT_EQ(a->rollAngle(), 0);
    // Only at the release is its left connection point put onto the wall line x = 0.
    EXPECT_NEAR(a->findChild("ANSCHLUSSUHL")->absolutePosition().x, 0, 1e-3) << "snapped onto the wall at the end";
    EXPECT_FALSE(p.flagRECHTSZIEHEN);
}

// Corners (60, 60) and (250, 200) enclose the article at (100, 100) and the wall unit at (180,
// 120) but not the one at (300, 300); both drag directions must give the same group.
TEST_F(PlanMouse, RubberBandSelectsTheSameGroupFromEitherCorner) {
    SceneObject* a = place("U60", 100, 100);
    SceneObject* b = place("U60", 300, 300);
    SceneObject* wallUnit = place("H60", 180, 120, 0, 140);
    const QPoint corner1 = pixelOf(60, 60), corner2 = pixelOf(250, 200);
    for (const auto& [from, to] : {std::pair{corner1, corner2}, std::pair{corner2, corner1}}) {
        leftDrag(from, to, false);
        ASSERT_TRUE(p.selGRUPPE.has_value());
        std::vector<SceneObject*> articles;
        // The group also holds objects that are no articles, so only objects named ARTIKEL are
        // counted.
        for (SceneObject* o : *p.selGRUPPE)
            if (o && o->name.contains("ARTIKEL"))
                articles.push_back(o);
        ASSERT_EQ(articles.size(), 2u);
        // The wall unit comes first: the expectation is for the object nearest the viewer.
        EXPECT_EQ(articles[0], wallUnit) << "nearest first";
        EXPECT_EQ(articles[1], a);
        EXPECT_TRUE(isColour(a, selection::kGroupColour));
        EXPECT_TRUE(isColour(b, selection::kNeutralColour));
        EXPECT_FALSE(p.selARTIKEL);

        // After the release a group is selected, and turning left is disabled for it.
        release(MouseButton::Left, {}, to);
        EXPECT_FALSE(ui["buttonDREHLINKS"].enabled);
        const glm::vec3 pivot = p.FreeFormGROUP->position();
        // The pivot lies on the 2.5 cm grid near the band's centre: the midpoint of (60, 60) and
        // (250, 200) is (155, 130), and the scene z carries the room depth.
        EXPECT_EQ(std::fmod(pivot.x, 2.5f), 0);
        EXPECT_EQ(std::fmod(pivot.z, 2.5f), 0);
        EXPECT_NEAR(pivot.x, 155, 3.5);
        EXPECT_NEAR(pivot.z, 130, 3.5);
    }
}

// A press and a move on one pixel would make an empty band; its end is pushed one pixel right and
// down, so the band is 1 by 1 and still yields a group.
TEST_F(PlanMouse, RubberBandWithoutSizeIsWidenedByOnePixel) {
    const QPoint at = pixelOf(300, 50);
    hover(at);
    press(MouseButton::Left, {.left = true}, at);
    move({.left = true}, at);
    EXPECT_EQ(p.rahmenENDE, at + QPoint(1, 1));
    EXPECT_TRUE(p.selGRUPPE.has_value());
    release(MouseButton::Left, {}, at);
    EXPECT_FALSE(ui["buttonDREHLINKS"].enabled);

    // A plain click on the floor drops the group and enables turning left again.
    click(at);
    EXPECT_FALSE(p.selGRUPPE.has_value());
    EXPECT_TRUE(ui["buttonDREHLINKS"].enabled);
}

TEST_F(PlanMouse, MiddleButtonPansAndIgnoresJumpsOfTwentyPixels) {
    const glm::vec3 camera = p.camAUF->position();
    const QPoint start = pixelOf(300, 300);
    hover(start);
    press(MouseButton::Middle, {.middle = true}, start);
    // Each move pans by the step before it: the first step after the press
    // (centimetres against pixels) and the jump of 20 are dropped.
    const int steps[] = {1, 1, 1, 20, 1, 1};
    QPoint at = start;
    for (int dx : steps) {
        at.rx() += dx;
        move({.middle = true}, at);
    }
    // Three one-pixel steps are counted and the camera moves 1.5 against the pointer for each; the
    // steps are only horizontal, so z stays put.
    EXPECT_FLOAT_EQ(p.camAUF->position().x, camera.x - 3 * 1.5f);
    EXPECT_FLOAT_EQ(p.camAUF->position().z, camera.z);
    release(MouseButton::Middle, {}, at);
}

// Thresholds lie between 65 and 66 cm beyond the right wall W or the back wall D for the article's
// origin; the same distance beyond the left or front wall deletes nothing.
TEST_F(PlanMouse, ReleasedBeyondTheRightOrBackWallDeletes) {
    const float W = p.raumBREITE, D = p.raumTIEFE;
    const struct {
        float x, d;
        bool deleted;
    } cases[] = {
        {W + 66, 100, true}, {W + 65, 100, false}, {100, D + 66, true},
        {100, D + 65, false}, {-300, 100, false}, {100, -300, false},
    };
    for (const auto& c : cases) {
        SceneObject* a = place("U60", c.x, c.d);
        const QString name = a->name;
        // The camera is moved over the article first so that the clicked point, 30 and 28 cm
        // inside its origin, is in view.
        p.camAUF->setPosition({c.x + 30, p.camAUF->position().y, c.d + 28});
        click(pixelOf(c.x + 30, c.d + 28));
        // Deletion means both: the article is gone from FreeForm1 and its POS record can no longer
        // be found.
        EXPECT_EQ(p.FreeForm1->findChild(name) == nullptr, c.deleted) << c.x << ", " << c.d;
        EXPECT_NE(p.db().tablePOS.locate("IDENT", name), c.deleted) << c.x << ", " << c.d;
    }
}

// A left drag 420 pixels to the right carries the article out beyond the right wall; the release
// removes the article, clears the selection and empties POS.
TEST_F(PlanMouse, DraggingFarOutToTheRightDeletes) {
    place("U60", 300, 200);
    leftDrag(pixelOf(330, 228), pixelOf(330, 228) + QPoint(420, 0));
    EXPECT_EQ(articleCount(), 0);
    EXPECT_FALSE(p.selARTIKEL);
    EXPECT_EQ(p.db().tablePOS.recordCount(), 0);
}

// An xx article placed at (200, 100) is pushed back onto the wall its back faces when clicked, if
// optionWANDSNAP is on: turn 0 gives y = 0, -90 gives x = W, 180 gives y = -D and 90 gives x = 0.
// A turn of 45 or the option off leaves it at (200, -100).
TEST_F(PlanMouse, ArticlesNamedXxGoBackOntoTheWallBehindThem) {
    const float W = p.raumBREITE, D = p.raumTIEFE;
    const struct {
        float turn;
        bool option;
        float x, y; // expected position
    } cases[] = {
        {0, true, 200, 0},  {-90, true, W, -100}, {180, true, 200, -D},
        {90, true, 0, -100}, {45, true, 200, -100}, {0, false, 200, -100},
    };
    for (const auto& c : cases) {
        ui["optionWANDSNAP"].checked = c.option;
        SceneObject* a = place("xxFBLENDE", 200, 100, c.turn);
        click(pixelOf(centreOf(a).x, centreOf(a).d));
        ASSERT_EQ(p.selARTIKEL.get(), a) << c.turn;
        EXPECT_FLOAT_EQ(a->position().x, c.x) << c.turn;
        EXPECT_FLOAT_EQ(a->position().y, c.y) << c.turn;
        a->destroy();
    }
}

// The second light's marker sphere hangs over the room centre: a click
// there selects the cabinet below it, a rubber band never takes the sphere.
TEST_F(PlanMouse, TheLampSphereOverTheRoomCentreIsNeverPicked) {
    // The lamp's position is read in scene x and z, and z serves as the room depth for pixelOf.
    const glm::vec3 lamp = p.SPOTLICHT01->absolutePosition();
    ASSERT_TRUE(p.SPOTLICHT01->visible);
    const QPoint centre = pixelOf(lamp.x, lamp.z);
    const editing::ViewSize view = kView;
    // pickObject counts rows from the bottom of the view, so the pixel row is converted first; the
    // assert proves that the sphere really is the topmost object at this pixel.
    ASSERT_EQ(platform::pick::pickObject(p.GLScene1, *p.camAUF, view, centre.x(), editing::fromBottom(view, centre.y())),
              p.SPOTLICHT01)
        << "the sphere is drawn where the test clicks";

    // The article is placed so that its inner point (30, 28) lies right under the lamp, so the
    // click hits both.
    SceneObject* a = place("U60", lamp.x - 30, lamp.z - 28);
    click(centre);
    EXPECT_EQ(p.selARTIKEL.get(), a);

    // The band spans 100 cm to each side of the lamp, wide enough to enclose the sphere.
    leftDrag(pixelOf(lamp.x - 100, lamp.z - 100), pixelOf(lamp.x + 100, lamp.z + 100), false);
    ASSERT_TRUE(p.selGRUPPE.has_value());
    for (SceneObject* o : *p.selGRUPPE)
        EXPECT_NE(o, p.SPOTLICHT01);
    release(MouseButton::Left, {}, pixelOf(lamp.x + 100, lamp.z + 100));
}

} // namespace
} // namespace editingtest
