// Editing in the 3D view on the demo catalog: picking through the parts of
// the photo look, the marker box, full screen, the tool buttons relative to
// the viewing direction, lifting below the floor, copying with Shift,
// deleting, and the viewpoint's limits while it is steered with the mouse.
#include "plan_fixture.h"

#include "catalog/catalog_access.h"
#include "platform/media/jpeg_codec.h"
#include "platform/pick/picker.h"
#include "platform/scene/camera_projection.h"
#include "views/edit3d.h"
#include "views/plan_mode.h"
#include "views/view_modes.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using plantest::PlannerTest;
using platform::scene::SceneObject;
using views::HeldSet;
using views::MouseButton;

namespace {

// Drives the 3D view's mouse and button handlers on placed demo cabinets and checks selection, the
// marker box, moving, lifting, copying, deleting, the wall picture and the viewpoint limits. One
// 640 by 480 view size is shared by the projection, the picker and every mouse press, so a pixel
// computed from a world point lands on that point when clicked. Each test places its articles
// first and then enters the 3D view. The case tables run against one planner, so each case resets
// the position, flags, selection or camera it checks before acting.
constexpr platform::scene::ViewSize kView{640, 480};

// Fixture helpers convert between world points, top-origin window pixels and the picker's
// bottom-origin pixels, and they issue complete press and release pairs.
class Edit3D : public PlannerTest {
  protected:
    // The 3D view with the viewpoint 250 cm in front of the room point
    // (x, d) at eye height, looking at it (towards the front wall).
    void lookAt(float x, float d) {
        views::button3DClick(p);
        p.Blickfang->setPosition({x, 120, d + 250});
        p.Blickfang->setTurnAngle(0);
        p.cam3D->setPitchAngle(0);
        // The camera looks along its pivot's direction or against it.
        p.Blickfang->setDirection({0, 0, -1});
        // Setting -z first and flipping when the camera then looks along +z leaves the camera
        // facing the front wall, whichever way it is mounted on its pivot; the assertion checks
        // this within 1e-3.
        if (p.cam3D->absoluteDirection().z > 0)
            p.Blickfang->setDirection({0, 0, 1});
        ASSERT_LT(glm::length(p.cam3D->absoluteDirection() - glm::vec3(0, 0, -1)), 1e-3f);
    }
    // The window pixel (y from the top) of a world point.
    QPoint pixelOf(glm::vec3 world) {
        // The projection counts y from the bottom, so it is flipped: a window y of 0 becomes row
        // 479 of the 480-row view.
        const glm::vec3 w = platform::scene::worldToWindow(*p.cam3D, kView, world);
        return {static_cast<int>(w.x), kView.height - 1 - static_cast<int>(w.y)};
    }
    // The press carries the held keys and buttons (left only by default); the release carries
    // none, and only the press needs the view size.
    void click(QPoint at, HeldSet held = {.left = true}) {
        views::viewer3DMouseDown(p, MouseButton::Left, held, at.x(), at.y(), kView);
        views::viewer3DMouseUp(p, MouseButton::Left, {}, at.x(), at.y());
    }
    SceneObject* pickedAt(QPoint at) {
        // Flips y back, so pickedAt(pixelOf(q)) asks the picker about the same pixel that pixelOf
        // computed for q.
        return platform::pick::pickObject(p.GLScene1, *p.cam3D, kView, at.x(), kView.height - 1 - at.y());
    }
    // Counts only children whose name contains "ARTIKEL", so FreeForm1 children that are not
    // articles are not counted.
    int articles() {
        int n = 0;
        for (int i = 0; i < p.FreeForm1->count(); ++i)
            n += p.FreeForm1->child(i)->name.contains("ARTIKEL") ? 1 : 0;
        return n;
    }
    // Article names serve as POS idents, so this shows whether an article still has its record.
    bool hasPosRecord(const QString& ident) { return p.db().tablePOS.locate("IDENT", ident); }
};

TEST_F(Edit3D, AClickOnAFrontSelectsItsCabinetAndPutsTheGreenBoxAroundIt) {
    SceneObject* cabinet = plantest::place(p, "U60D6", 100, 0);
    lookAt(130, 0);
    // The middle of the cabinet's front, 5 cm in front of its carcase depth.
    const QPoint front = pixelOf({130, 45, 60});
    SceneObject* part = pickedAt(front);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->parent(), cabinet) << "the picker returns the drawn part, not the article's shape";
    EXPECT_NE(part, cabinet);

    p.curSPRACHE = "E";
    click(front);
    EXPECT_EQ(p.selARTIKEL.get(), cabinet);
    EXPECT_EQ(p.MARKER3D->parent(), cabinet);
    EXPECT_TRUE(p.MARKER3D->visible.get());
    // Each marker edge is the catalog size plus 2, and the marker's height takes the catalog depth
    // while its depth takes the catalog height, matching plan axes where y is depth and z is
    // height.
    const float width = catalog::INFO(p, cabinet, "BREITE").toFloat() + 2;
    const float depth = catalog::INFO(p, cabinet, "TIEFE").toFloat() + 2;
    const float height = catalog::INFO(p, cabinet, "HOEHE").toFloat() + 2;
    EXPECT_FLOAT_EQ(p.MARKER3D->width, width);
    EXPECT_FLOAT_EQ(p.MARKER3D->height, depth);
    EXPECT_FLOAT_EQ(p.MARKER3D->depth, height);
    // The box is centred on the article: with a catalog width W it sits at x = (W + 2) / 2, and y
    // is negative because depth runs along -y.
    EXPECT_EQ(p.MARKER3D->position(), glm::vec3(width / 2, -depth / 2, height / 2));
    const auto& e = p.MARKER3D->material().own().front.emission;
    // Emission is pure green at half intensity with full alpha.
    EXPECT_TRUE(e.r == 0 && e.g == 0.5f && e.b == 0 && e.a == 1);
    // The top edge height is the catalog height, without the marker's 2 cm margin.
    EXPECT_FLOAT_EQ(p.hoeheOBERKANTE, height - 2);
    EXPECT_EQ(ui["statuslabel"].text, catalog::INFO(p, cabinet, "ARTNRNEU").toString() + " " +
                                          catalog::INFO(p, cabinet, "T1E").toString());
    EXPECT_EQ(ui[editing::kActiveControl].text, "viewer3D");
    EXPECT_TRUE(p.Timer1Enabled) << "shadows come back after the release";
}

TEST_F(Edit3D, PressesThatSelectNothing) {
    SceneObject* cabinet = plantest::place(p, "U60D6", 100, 0);
    const struct {
        const char* what;
        bool fullScreen, hidden;
        float x, y; // world point clicked at the front wall's depth
    } cases[] = {
        {"full screen never selects", true, false, 130, 45},
        {"a hidden article is not picked", false, true, 130, 45},
        {"the wall beside it", false, false, 250, 150},
    };
    for (const auto& c : cases) {
        // Visibility is reset in every case because the hidden case changes it.
        cabinet->visible = !c.hidden;
        lookAt(130, 0);
        if (c.fullScreen)
            views::buttonVOLLBILDClick(p);
        // Outside full screen something was selected beforehand (full
        // screen itself clears the selection).
        if (!c.fullScreen)
            p.selARTIKEL = cabinet;
        // The cabinet cases aim at its front at z 60; the wall case aims at z 1 at the wall point.
        click(pixelOf({c.x, c.y, c.x == 130 ? 60.0f : 1.0f}));
        EXPECT_FALSE(p.selARTIKEL) << c.what;
        EXPECT_FALSE(p.MARKER3D->visible.get()) << c.what;
        EXPECT_EQ(p.MARKER3D->parent(), p.Raum) << c.what;
        EXPECT_EQ(ui[editing::kActiveControl].text, "viewer3D") << c.what;
        // Full screen is left again so that the next case starts from the normal view.
        if (c.fullScreen)
            views::buttonBACKClick(p);
    }
}

TEST_F(Edit3D, SideButtonsFollowTheViewingDirection) {
    const struct {
        float turn;
        bool alt;
        const char* step; // edit3DMove (editMOVE with Alt)
        // Worked from the table: turn -45 with step 15 moves left along -x, turn 45 along -y, and
        // turn 135 along +x. "2,5" is read with a decimal comma as 2.5, "abc" moves nothing, and
        // with Alt the step comes from editMOVE (10).
        glm::vec3 links;  // movement of button3Dlinks; button3Drechts the opposite
    } cases[] = {
        {-45, false, "15", {-15, 0, 0}},  {45, false, "15", {0, -15, 0}},  {135, false, "15", {15, 0, 0}},
        {-135, false, "15", {0, 15, 0}},  {-90, false, "2,5", {-2.5f, 0, 0}}, {0, false, "0,5", {0, -0.5f, 0}},
        {90, false, "15", {15, 0, 0}},    {-180, false, "15", {0, 15, 0}}, {180, false, "15", {0, 0, 0}},
        {-45, false, "abc", {0, 0, 0}},   {45, true, "15", {-10, 0, 0}},
    };
    SceneObject* cabinet = plantest::place(p, "U60D6", 200, 100);
    views::button3DClick(p);
    for (const auto& c : cases) {
        const std::string what = "turn " + std::to_string(c.turn) + " step " + c.step + (c.alt ? " alt" : "");
        p.selARTIKEL = cabinet;
        // The start position and the changed flag are reset in every case, so the "abc" case can
        // show that no change was recorded.
        cabinet->setPosition({200, -100, 0});
        p.Blickfang->setTurnAngle(c.turn);
        p.tasteALT = c.alt;
        ui["edit3DMove"].text = c.step;
        ui["editMOVE"].text = "10";
        p.flagGEAENDERT = false;
        views::button3DlinksClick(p);
        glm::vec3 moved = cabinet->position() - glm::vec3(200, -100, 0);
        // The article's own left vector at turn 0 is -x in the plan.
        EXPECT_NEAR(moved.x, c.links.x, 1e-4f) << what;
        EXPECT_NEAR(moved.y, c.links.y, 1e-4f) << what;
        EXPECT_NEAR(moved.z, 0, 1e-4f) << what;
        if (c.links.x == 0 && c.links.y == 0 && std::string(c.step) == "abc") {
            EXPECT_FALSE(p.flagGEAENDERT) << what;
        }
        // Rechts must exactly reverse links, so the cabinet ends at its start in every case,
        // including those that moved nothing.
        views::button3DrechtsClick(p);
        moved = cabinet->position() - glm::vec3(200, -100, 0);
        EXPECT_NEAR(glm::length(moved), 0, 1e-4f) << what << ": rechts goes back";
        // Without Shift neither button adds an article.
        EXPECT_EQ(articles(), 1) << what;
    }
    // With a bad step list the table is checked above; Alt used editMOVE (10).
}

TEST_F(Edit3D, LiftingAndLoweringWithAndWithoutProfi) {
    const struct {
        bool up, profi;
        float from;
        const char* step;
        // Without Profi, lowering stops at the floor (5 - 13 gives 0, not -8). An unreadable step
        // such as "x" leaves the height at 5, and "2,5" and "0,5" are read with decimal commas.
        float to;
    } cases[] = {
        {false, true, 5, "13", -8}, {false, false, 5, "13", 0}, {true, false, 5, "13", 18},
        {true, true, 0, "2,5", 2.5f}, {false, false, 1, "0,5", 0.5f}, {true, true, 5, "x", 5},
    };
    SceneObject* cabinet = plantest::place(p, "U60D6", 100, 100);
    views::button3DClick(p);
    for (const auto& c : cases) {
        p.selARTIKEL = cabinet;
        p.flagPROFI = c.profi;
        cabinet->setPositionZ(c.from);
        ui["edit3dupdown"].text = c.step;
        // The timer is cleared first so that its being set shows this click changed the article.
        p.Timer1Enabled = false;
        c.up ? views::button3DupClick(p) : views::button3DdownClick(p);
        EXPECT_FLOAT_EQ(cabinet->position().z, c.to) << c.from << (c.up ? " up " : " down ") << c.step;
        // The timer and the property panel are checked only when the height actually changed.
        if (c.to != c.from) {
            EXPECT_TRUE(p.Timer1Enabled);
            EXPECT_FLOAT_EQ(ui["editZPOS"].value, c.to) << "the property panel follows";
        }
    }
    p.selARTIKEL = nullptr;
    views::button3DupClick(p); // nothing selected: nothing happens
    EXPECT_EQ(articles(), 1);
}

TEST_F(Edit3D, ShiftCopiesFirstAndMovesTheCopy) {
    SceneObject* cabinet = plantest::place(p, "U60D6", 100, 100);
    lookAt(130, 100);
    click(pixelOf({130, 45, 130}));
    ASSERT_EQ(p.selARTIKEL.get(), cabinet);
    p.tasteSHIFT = true;
    ui["edit3dupdown"].text = "13";
    // Each Shift click copies the selected article and lifts the copy by 13, and the copy becomes
    // the selection, so the second click copies the first copy: 13 + 13 gives 26.
    views::button3DupClick(p);
    views::button3DupClick(p);
    p.tasteSHIFT = false;
    EXPECT_EQ(articles(), 3) << "each Shift click stacks one copy";
    SceneObject* top = p.selARTIKEL;
    ASSERT_NE(top, cabinet);
    EXPECT_FLOAT_EQ(top->position().z, 26);
    EXPECT_FLOAT_EQ(cabinet->position().z, 0);
    EXPECT_EQ(p.MARKER3D->parent(), top) << "the box marks the selected copy";
    EXPECT_TRUE(p.MARKER3D->visible.get());
    EXPECT_TRUE(hasPosRecord(top->name));
    EXPECT_FALSE(p.flagNEUBERECHNEN) << "the copy got the photo look";
}

TEST_F(Edit3D, ACopyOfAFront2ArticleStartsWithFront1AndTheSerialGoesUpByTwo) {
    SceneObject* cabinet = plantest::place(p, "U60D6", 100, 100);
    views::button3DClick(p);
    auto& pos = p.db().tablePOS;
    ASSERT_TRUE(pos.locate("IDENT", cabinet->name));
    // The POS record is set to front 2, plinth 0 and worktop 1 before copying; the copy gets front
    // 1 but keeps the other two values.
    pos.edit();
    pos.setValue("FRONTNR", 2);
    pos.setValue("SOCKEL", 0);
    pos.setValue("APL", 1);
    pos.post();
    p.selARTIKEL = cabinet;
    const int counter = p.cntARTIKEL;
    p.tasteSHIFT = true;
    ui["edit3DMove"].text = "15";
    // At turn -45 links moves along -x, so rechts with Shift moves the copy 15 along +x.
    p.Blickfang->setTurnAngle(-45);
    views::button3DrechtsClick(p);
    p.tasteSHIFT = false;
    SceneObject* copy = p.selARTIKEL;
    ASSERT_NE(copy, cabinet);
    // The copy's name ends in the article counter plus 2.
    EXPECT_TRUE(copy->name.endsWith(QString::number(counter + 2))) << copy->name.toStdString();
    EXPECT_FLOAT_EQ(copy->position().x, cabinet->position().x + 15);
    ASSERT_TRUE(pos.locate("IDENT", copy->name));
    EXPECT_EQ(pos.asInt("FRONTNR"), 1);
    EXPECT_EQ(pos.asInt("SOCKEL"), 0);
    EXPECT_EQ(pos.asInt("APL"), 1);
    EXPECT_TRUE(ui["buttonFRONT1"].down);
    EXPECT_FALSE(ui["buttonFRONT2"].down);
}

TEST_F(Edit3D, TheWasteBinDeletesTheArticleAndKeepsTheMarker) {
    SceneObject* cabinet = plantest::place(p, "U60D6", 100, 0);
    SceneObject* other = plantest::place(p, "U60D6", 300, 0);
    lookAt(130, 0);
    click(pixelOf({130, 45, 60}));
    ASSERT_EQ(p.selARTIKEL.get(), cabinet);
    const QString ident = cabinet->name;
    views::buttonPAPIERKORB3DClick(p);
    EXPECT_FALSE(p.selARTIKEL);
    EXPECT_EQ(articles(), 1);
    EXPECT_EQ(p.FreeForm1->findChild(ident), nullptr);
    EXPECT_FALSE(hasPosRecord(ident));
    EXPECT_TRUE(hasPosRecord(other->name));
    // With the article gone, the marker returns to the room hidden.
    EXPECT_EQ(p.MARKER3D->parent(), p.Raum);
    EXPECT_FALSE(p.MARKER3D->visible.get());
    EXPECT_TRUE(p.flagGEAENDERT);
    views::buttonPAPIERKORB3DClick(p); // nothing selected
    EXPECT_EQ(articles(), 1);
}

TEST_F(Edit3D, SteeringTheViewpointKeepsItsHeightBetween15And500) {
    views::button3DClick(p);
    const struct {
        const char* what;
        HeldSet held;
        int dy; // pointer moves by (0, dy) over many steps
        float height;
    } cases[] = {
        // The pointer moving up (dY = previous - now > 0) lifts the viewpoint.
        {"middle, pointer far up", {.middle = true}, -4000, 500},
        {"middle, pointer far down", {.middle = true}, 4000, 15},
        {"shift+left up", {.shift = true, .left = true}, -4000, 500},
        {"shift+left down", {.shift = true, .left = true}, 4000, 15},
    };
    for (const auto& c : cases) {
        p.Blickfang->setPosition({225, 170, 225});
        // Both cases press the middle button; the held set alone decides the steering mode.
        views::viewer3DMouseDown(p, MouseButton::Middle, c.held, 300, 2000, kView);
        int y = 2000;
        for (int i = 0; i < 40; ++i) {
            // Forty steps of dy / 40, that is 100 pixels each, and the height is checked after
            // every step, not only at the end.
            y += c.dy / 40;
            views::viewer3DMouseMove(p, c.held, 300, y);
            EXPECT_GE(p.Blickfang->position().y, 15) << c.what;
            EXPECT_LE(p.Blickfang->position().y, 500) << c.what;
        }
        views::viewer3DMouseUp(p, MouseButton::Middle, {}, 300, y);
        // After 4000 pixels the height has reached a bound: 500 going up, 15 going down.
        EXPECT_FLOAT_EQ(p.Blickfang->position().y, c.height) << c.what;
        EXPECT_EQ(ui["viewer3D"].cursor, Qt::SizeAllCursor) << c.what;
    }
}

TEST_F(Edit3D, WalkingMarksThePlanChangedLookingAroundDoesNot) {
    views::button3DClick(p);
    const struct {
        const char* what;
        HeldSet held;
        bool changed, moved, turned, pitched;
    } cases[] = {
        {"left walks and turns", {.left = true}, true, true, true, false},
        {"right looks around", {.right = true}, false, false, true, true},
        {"middle slides", {.middle = true}, true, true, false, false},
        {"ctrl+left does nothing", {.ctrl = true, .left = true}, false, false, false, false},
        {"no button", {}, false, false, false, false},
    };
    for (const auto& c : cases) {
        p.Blickfang->setPosition({225, 170, 225});
        p.Blickfang->setTurnAngle(0);
        p.cam3D->setPitchAngle(0);
        p.flagGEAENDERT = false;
        views::viewer3DMouseDown(p, MouseButton::Left, c.held, 300, 200, kView);
        // One move of 10 pixels left and 10 up after the press.
        views::viewer3DMouseMove(p, c.held, 290, 190);
        EXPECT_EQ(p.flagGEAENDERT, c.changed) << c.what;
        EXPECT_EQ(p.Blickfang->position() != glm::vec3(225, 170, 225), c.moved) << c.what;
        EXPECT_EQ(p.Blickfang->turnAngle() != 0, c.turned) << c.what;
        EXPECT_EQ(p.cam3D->pitchAngle() != 0, c.pitched) << c.what;
        views::viewer3DMouseUp(p, MouseButton::Left, {}, 290, 190);
    }
    // The exact amounts: 0.3 degrees of turn per pixel, 0.2 of pitch.
    p.Blickfang->setTurnAngle(0);
    p.cam3D->setPitchAngle(0);
    // A move with nothing held records the pointer at (300, 200); the right-button move to (290,
    // 190) is then 10 pixels each way, so the turn is 10 x 0.3 = 3 and the pitch is 10 x 0.2 = 2.
    views::viewer3DMouseMove(p, {}, 300, 200);
    views::viewer3DMouseMove(p, {.right = true}, 290, 190);
    EXPECT_FLOAT_EQ(p.Blickfang->turnAngle(), 3);
    EXPECT_FLOAT_EQ(p.cam3D->pitchAngle(), 2);
}

TEST_F(Edit3D, CtrlPressOnAWallOffersAPictureForIt) {
    QTemporaryDir dir;
    QImage red(16, 8, QImage::Format_RGB888);
    red.fill(Qt::red);
    QFile jpeg(dir.filePath("rot.jpg")), text(dir.filePath("kein.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly) && text.open(QIODevice::WriteOnly));
    jpeg.write(platform::media::encodeJpeg(red));
    text.write("no picture");
    jpeg.close();
    text.close();

    // The test planner has no floor mesh: the front wall (a box) straight ahead.
    lookAt(225, 100);
    const QPoint wall(320, 240);
    ASSERT_EQ(pickedAt(wall), p.WANDVORN);
    const QString wallMaterial = p.WANDVORN->material().libMaterialName();
    const QImage wallPicture = p.WANDVORN->material().effective().texture.image;
    const struct {
        const char* what;
        std::optional<QString> file;
        bool changed;
        // Each queued file answers the file dialog, and nullopt cancels it; the first message
        // names the wall and its z, and a file that is not a JPEG adds a second message.
        size_t messages; // the name and height, and a failure
    } cases[] = {
        {"cancelled", std::nullopt, false, 1},
        {"not a JPEG", text.fileName(), false, 2},
        {"a JPEG", jpeg.fileName(), true, 1},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        ui.files.push_back(c.file);
        click(wall, {.ctrl = true, .left = true});
        ASSERT_EQ(ui.messages.size(), c.messages) << c.what;
        EXPECT_EQ(ui.messages.front(), "WANDVORN " + QString::number(p.WANDVORN->position().z)) << c.what;
        EXPECT_EQ(ui.fileDialogs.back().filter, "JPEG-Grafikdatei (*.jpg *.jpeg)") << c.what;
        // A loaded JPEG replaces the wall's library material with its own 16 by 8 picture; a
        // cancelled or failed load leaves the material and the picture as they were.
        EXPECT_EQ(p.WANDVORN->material().libMaterialName(), c.changed ? QString() : wallMaterial) << c.what;
        const QImage now = p.WANDVORN->material().effective().texture.image;
        if (c.changed) {
            EXPECT_EQ(now.size(), QSize(16, 8)) << c.what;
        } else {
            EXPECT_EQ(now, wallPicture) << c.what;
        }
        EXPECT_FALSE(p.selARTIKEL) << c.what;
    }
    // Loading a picture for the wall leaves the EIGEN template's material without a picture.
    EXPECT_TRUE(p.templateCube("EIGEN")->material().effective().texture.image.isNull())
        << "the EIGEN template keeps its own material";
    // The message list still holds the last case's single message, so a count of 1 shows that a
    // click without Ctrl added none.
    click(wall); // without Ctrl: no message
    EXPECT_EQ(ui.messages.size(), 1u);
}

} // namespace
