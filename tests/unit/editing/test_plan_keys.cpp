// Keys and wheel of the main window: editing keys that need a view to have
// the focus, option toggles, the command box, the article search with its
// planning directions, the viewpoint keys and the wheel zoom.
#include "catalog/catalog_access.h"
#include "editing/plan_keys.h"
#include "plan_view_fixture.h"
#include "shell/help_commands.h"

#include <cmath>

namespace editingtest {
namespace {

using editing::HeldSet;
using platform::scene::SceneObject;

// Adds helpers that give a control the focus and send a whole key press.
class PlanKeys : public PlanViewTest {
protected:
    void focus(const QString& control) { editing::focusControl(p, control); }
    // Sends key-down with the targets, then key-up with the same held modifiers. A test that must
    // observe state while the key is still down calls FormKeyDown alone.
    void key(int k, HeldSet held = {}, const editing::KeyTargets& targets = {}) {
        editing::FormKeyDown(p, k, held, targets);
        editing::FormKeyUp(p, k, held);
    }
};

TEST_F(PlanKeys, TurnKeysActOnlyWhileAViewHasTheFocus) {
    const struct {
        const char* focus;
        int key;
        HeldSet held;
        float angle;
    } cases[] = {
        {"editMATCHCODE", Qt::Key_R, {}, 0}, {"viewerAUF", Qt::Key_R, {}, 90},
        {"viewerAUF", Qt::Key_R, {.shift = true}, 90}, {"viewer3D", Qt::Key_T, {}, -90},
        {"tvPLANEN", Qt::Key_T, {}, 0},
    };
    for (const auto& c : cases) {
        SceneObject* a = place("U60", 200, 200);
        // The group roll is set to 30 so the test can tell a turn happened. A turn resets it to 0,
        // and any ignored key leaves it at 30.
        p.FreeFormGROUP->setRollAngle(30);
        focus(c.focus);
        // Only key-down is sent here, so tasteSHIFT can be checked while Shift is held. The key-up
        // with no modifiers must clear it again.
        editing::FormKeyDown(p, c.key, c.held);
        EXPECT_EQ(a->rollAngle(), c.angle) << c.focus;
        EXPECT_EQ(p.FreeFormGROUP->rollAngle(), c.angle != 0 ? 0 : 30) << c.focus;
        EXPECT_EQ(p.tasteSHIFT, c.held.shift);
        editing::FormKeyUp(p, c.key, {});
        EXPECT_FALSE(p.tasteSHIFT);
        a->destroy();
    }
}

TEST_F(PlanKeys, DeleteHideShowAndOptionKeys) {
    SceneObject* a = place("U60", 100, 100);
    SceneObject* b = place("U60", 300, 300);
    int deleted3D = 0, hideWallUnits = 0;
    editing::KeyTargets targets;
    // The targets only count their calls, so the test can see which handler a key reaches.
    targets.buttonPAPIERKORB3DClick = [&](core::Planner&) { ++deleted3D; };
    targets.optionHIDEHAENGERClick = [&](core::Planner&) { ++hideWallUnits; };

    focus("viewer3D");
    key(Qt::Key_Delete, {}, targets);
    EXPECT_EQ(deleted3D, 1);
    // A hides b, the article placed last, and leaves a visible.
    key(Qt::Key_A);
    EXPECT_FALSE(b->visible);
    EXPECT_TRUE(a->visible);
    focus("editMATCHCODE");
    key(Qt::Key_E);
    EXPECT_FALSE(b->visible) << "E needs a view";
    focus("viewerAUF");
    key(Qt::Key_E);
    EXPECT_TRUE(b->visible);

    // W flips the wall-turn option once in the plan view. Pressing it again with the 3D view
    // focused must not flip it back, so the value still differs from the start value.
    const bool wallTurn = ui["optionWANDROT"].checked;
    key(Qt::Key_W);
    EXPECT_NE(ui["optionWANDROT"].checked, wallTurn);
    key(Qt::Key_H, {}, targets);
    EXPECT_TRUE(ui["optionHIDEHAENGER"].checked);
    EXPECT_EQ(hideWallUnits, 1);
    focus("viewer3D");
    key(Qt::Key_W);
    EXPECT_NE(ui["optionWANDROT"].checked, wallTurn) << "W only in the plan view";

    focus("viewerAUF");
    // In the plan view Delete removes b from FreeForm1 itself. The 3D delete target is not called,
    // so its count stays at 1.
    key(Qt::Key_Delete, {}, targets);
    EXPECT_EQ(p.FreeForm1->findChild(b->name), nullptr);
    EXPECT_EQ(articleCount(), 1);
    EXPECT_EQ(deleted3D, 1);
}

TEST_F(PlanKeys, CommandKeysNeedExactlyCtrlAndAlt) {
    int commands = 0, pictures = 0;
    editing::KeyTargets targets;
    targets.befehl_1 = [&](core::Planner&) { ++commands; };
    targets.SAVEAUFRISS = [&](core::Planner&) { ++pictures; };
    const HeldSet ctrlAlt{.alt = true, .ctrl = true};

    // These are the answers the command box will read, in order. The first Ctrl+Alt+M reads "2"
    // and runs nothing. The second reads "1" and runs befehl_1. Ctrl+M alone opens no box, so one
    // answer is left. The last Ctrl+Alt+M reads nullopt, which cancels.
    ui.inputs = {QString("2"), QString("1"), std::nullopt};
    key(Qt::Key_M, ctrlAlt, targets);
    EXPECT_EQ(commands, 0);
    key(Qt::Key_M, ctrlAlt, targets);
    EXPECT_EQ(commands, 1);
    key(Qt::Key_M, {.ctrl = true}, targets);
    EXPECT_EQ(ui.inputs.size(), 1u) << "no command box without Alt";
    key(Qt::Key_M, ctrlAlt, targets);
    EXPECT_EQ(commands, 1) << "cancelled";

    // Shift on top of Ctrl+Alt counts as a different chord, so SAVEAUFRISS is not run.
    key(Qt::Key_S, {.shift = true, .alt = true, .ctrl = true}, targets);
    EXPECT_EQ(pictures, 0);
    key(Qt::Key_S, ctrlAlt, targets);
    EXPECT_EQ(pictures, 1);

    int lists = 0;
    targets.CSV = [&](core::Planner&) { ++lists; };
    // Alt alone and Shift+Ctrl+Alt must not run CSV. The unchanged picture count then shows that
    // Ctrl+Alt+C reaches only the CSV target.
    key(Qt::Key_C, {.alt = true}, targets);
    key(Qt::Key_C, {.shift = true, .alt = true, .ctrl = true}, targets);
    EXPECT_EQ(lists, 0);
    key(Qt::Key_C, ctrlAlt, targets);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(pictures, 1);
}

TEST_F(PlanKeys, EnterInTheSearchFieldPlacesNextToTheSelection) {
    const struct {
        const char* what;
        bool selected;
        float turn;
        bool right;
        // The cabinet stands at x 100, d 100. The expected new positions are 60 to its right (160)
        // or left (40), 60 further along d (160) when it is turned 90, and the origin when nothing
        // is selected.
        float x, d;
    } cases[] = {
        {"right of a cabinet", true, 0, true, 160, 100},
        {"left of a cabinet", true, 0, false, 40, 100},
        {"left of a turned cabinet", true, 90, false, 100, 160},
        {"nothing selected", false, 0, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* existing = place("U60", 100, 100, c.turn);
        // Without a selection there is no neighbour, so the new article goes to the origin
        // unturned.
        if (!c.selected)
            p.selARTIKEL = nullptr;
        // Both direction options are set, so only one of them is checked.
        ui["planungsrichtungrechts"].checked = c.right;
        ui["planungsrichtunglinks"].checked = !c.right;
        focus("editMATCHCODE");
        ui["editMATCHCODE"].text = "U 60";
        key(Qt::Key_Return);
        SceneObject* added = p.selARTIKEL;
        ASSERT_TRUE(added && added != existing);
        EXPECT_NEAR(added->position().x, c.x, 1e-3);
        // The plan depth d is the negated y, so d 100 is y -100.
        EXPECT_NEAR(-added->position().y, c.d, 1e-3);
        EXPECT_FLOAT_EQ(added->position().z, 10);
        EXPECT_EQ(added->rollAngle(), c.selected ? c.turn : 0);
        EXPECT_TRUE(locatePos(added));
        EXPECT_TRUE(ui["editMATCHCODE"].text.isEmpty());
        existing->destroy();
        added->destroy();
    }
}

TEST_F(PlanKeys, EnterOnAnEmptyPlanOrWithAnUnknownNumber) {
    focus("editMATCHCODE");
    ui["editMATCHCODE"].text = "UA60";
    key(Qt::Key_Enter);
    // On an empty plan UA60 lands at the origin, at height 10, its ABSTANDBODEN in the test
    // catalog.
    ASSERT_EQ(articleCount(), 1);
    EXPECT_EQ(p.selARTIKEL->position(), glm::vec3(0, 0, 10));

    ui["editMATCHCODE"].text = "XYZ";
    key(Qt::Key_Return);
    EXPECT_EQ(articleCount(), 1);
    ASSERT_FALSE(ui.messages.empty());
    // The unknown number is reported in a message, and the search field is emptied just as after a
    // successful placement.
    EXPECT_EQ(ui.messages.back(), "XYZ nicht gefunden!");
    EXPECT_TRUE(ui["editMATCHCODE"].text.isEmpty());

    focus("viewerAUF");
    ui["editMATCHCODE"].text = "UA60";
    key(Qt::Key_Return);
    EXPECT_EQ(articleCount(), 1) << "Enter elsewhere places nothing";
}

// With the 3D view showing, the placed article gets the photo look and the
// green box, sized from its catalog measures.
TEST_F(PlanKeys, EnterWithThe3DViewVisibleMarksTheNewArticle) {
    SceneObject* existing = place("U60", 100, 100);
    ui["viewer3D"].visible = true;
    int photoLooks = 0;
    editing::KeyTargets targets;
    targets.PHOTOMODUS = [&](core::Planner&) {
        ++photoLooks;
        EXPECT_TRUE(p.flagNEUBERECHNEN) << "the photo look must rebuild for the new article";
    };
    // The flag is cleared first, so the check inside PHOTOMODUS proves that placing the article
    // set it before the photo look ran.
    p.flagNEUBERECHNEN = false;
    focus("editMATCHCODE");
    ui["editMATCHCODE"].text = "U 60";
    key(Qt::Key_Return, {}, targets);

    SceneObject* added = p.selARTIKEL;
    ASSERT_TRUE(added && added != existing);
    EXPECT_EQ(photoLooks, 1);
    EXPECT_EQ(p.MARKER3D->parent(), added);
    EXPECT_TRUE(p.MARKER3D->visible.get());
    // The marker is 2 larger than the catalog measures. Its height holds the depth and its depth
    // holds the height. It is centred at half of each, with y negative, so a BREITE of 60 gives
    // width 62 and x 31.
    const float width = catalog::INFO(p, added, "BREITE").toFloat() + 2;
    const float depth = catalog::INFO(p, added, "TIEFE").toFloat() + 2;
    const float height = catalog::INFO(p, added, "HOEHE").toFloat() + 2;
    EXPECT_FLOAT_EQ(p.MARKER3D->width, width);
    EXPECT_FLOAT_EQ(p.MARKER3D->height, depth);
    EXPECT_FLOAT_EQ(p.MARKER3D->depth, height);
    EXPECT_EQ(p.MARKER3D->position(), glm::vec3(width / 2, -depth / 2, height / 2));
    EXPECT_TRUE(locatePos(added));
}

TEST_F(PlanKeys, ViewpointKeysStoreAndRestoreTheThreeSlots) {
    ui["viewer3D"].visible = true;
    focus("viewer3D");
    p.Blickfang->setPosition({123, 170, 321});
    p.Blickfang->setTurnAngle(12);
    // Leaving slot 1 stores the current position and turn. Slot 2 then loads its own view, (0,
    // 170, 500) turned -90.
    key(Qt::Key_2);
    EXPECT_EQ(p.camSLOT, 2);
    EXPECT_EQ(p.Blickfang->position(), glm::vec3(0, 170, 500));
    EXPECT_EQ(p.Blickfang->turnAngle(), -90);
    key(Qt::Key_2);
    EXPECT_EQ(p.Blickfang->position(), glm::vec3(0, 170, 500)) << "second press changes nothing";
    // Slot 1 gives back exactly the values set before the switch.
    key(Qt::Key_1);
    EXPECT_EQ(p.Blickfang->position(), glm::vec3(123, 170, 321));
    EXPECT_FLOAT_EQ(p.Blickfang->turnAngle(), 12);
    focus("editMATCHCODE");
    // A digit typed while an edit has the focus leaves the slot at 1.
    key(Qt::Key_3);
    EXPECT_EQ(p.camSLOT, 1) << "typing digits into an edit";
}

TEST_F(PlanKeys, WheelZoomsTheFocusedViewWithinItsLimits) {
    const float whole = p.camAUF->sceneScale;
    focus("viewerAUF");
    EXPECT_TRUE(editing::MouseWheelHandler(p, 120));
    // One notch up (+120) adds 0.05 to the plan camera's scale.
    EXPECT_FLOAT_EQ(p.camAUF->sceneScale, whole + 0.05f);
    p.camAUF->setPosition({50, 9000, 60});
    // The first notch down returns to the starting scale. The next two stop at the lower limit
    // 450/450 - 0.07 = 0.93, and at that limit the camera is re-centred.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(editing::MouseWheelHandler(p, -120));
        EXPECT_FLOAT_EQ(p.camAUF->sceneScale, i == 0 ? whole : 450.0f / 450 - 0.07f);
    }
    // x and z become 225, half of the 450 room side, and y 9000 is kept.
    EXPECT_EQ(p.camAUF->position(), glm::vec3(225, 9000, 225)) << "re-centred at the limit";

    focus("viewer3D");
    const struct {
        float from;
        int delta;
        float to;
    } cases[] = {{1.98f, 120, 2.03f}, {2.03f, 120, 2.03f}, {0.62f, -120, 0.57f}, {0.57f, -120, 0.57f}};
    for (const auto& c : cases) {
        p.cam3D->sceneScale = c.from;
        EXPECT_TRUE(editing::MouseWheelHandler(p, c.delta));
        EXPECT_FLOAT_EQ(p.cam3D->sceneScale, c.to) << c.from;
    }

    focus("tvPLANEN");
    const float before = p.camAUF->sceneScale;
    // With the tree view focused the wheel is not handled: the handler returns false and the zoom
    // is unchanged.
    EXPECT_FALSE(editing::MouseWheelHandler(p, 120));
    EXPECT_EQ(p.camAUF->sceneScale, before);
}

// The keyboard help must name the direction each turn key really turns:
// a positive roll turns counter-clockwise seen from above.
TEST_F(PlanKeys, KeyboardHelpNamesTheDirectionTheTurnKeysTurn) {
    const struct {
        const char* language;
        const char* mode;   // heading of the help's section
        const char* view;   // the view that has the focus
        const char* prefix; // the key's line starts with this, then the key
        const char* counterClockwise;
        const char* clockwise;
    } cases[] = {
        {"D", "Im Planungs-Modus:", "viewerAUF", "Taste", "gegen Uhrzeigersinn", "im Uhrzeigersinn"},
        {"D", "Im 3D-Modus:", "viewer3D", "Taste", "gegen Uhrzeigersinn", "im Uhrzeigersinn"},
        {"E", "Planning mode:", "viewerAUF", "Key", "counter clockwise", "rotate object clockwise"},
        {"E", "3D mode:", "viewer3D", "Key", "counter clockwise", "rotate object clockwise"},
    };
    for (const auto& c : cases) {
        p.curSPRACHE = QString::fromLatin1(c.language);
        const QString help = shell::keyboardCommandsText(p);
        // The section runs from the mode heading to the end of the text. value(0) takes the first
        // matching line, which lies in this section. It returns an empty string when nothing
        // matches, and the ASSERT then fails.
        const QString section = help.mid(help.indexOf(QString::fromLatin1(c.mode)));
        for (const auto& [turnKey, name] : {std::pair{Qt::Key_R, "R"}, std::pair{Qt::Key_T, "T"}}) {
            SceneObject* a = place("U60", 200, 200);
            focus(c.view);
            key(turnKey);
            ASSERT_NE(a->rollAngle(), 0.0f) << name;
            const QString prefix = QStringLiteral("%1 [%2]:").arg(QString::fromLatin1(c.prefix), QString::fromLatin1(name));
            const QString line = section.split('\n').filter(prefix).value(0);
            ASSERT_FALSE(line.isEmpty()) << c.mode << " has no line for " << name;
            const bool counter = a->rollAngle() > 0;
            EXPECT_TRUE(line.contains(QString::fromUtf8(counter ? c.counterClockwise : c.clockwise)))
                << line.toStdString();
            // For a clockwise key, the line must not also contain the counter-clockwise wording.
            EXPECT_FALSE(!counter && line.contains(QString::fromUtf8(c.counterClockwise))) << line.toStdString();
            a->destroy();
        }
    }
    p.curSPRACHE = QStringLiteral("D");
    EXPECT_TRUE(shell::keyboardCommandsText(p).contains(QStringLiteral("Rotation bei Wandberührung")));
}

} // namespace
} // namespace editingtest
