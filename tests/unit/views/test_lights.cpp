// Shadows on and off, deferred shadows, the light window, aiming the main
// light, the light reset and hiding wall units.
#include "plan_fixture.h"

#include "editing/plan_keys.h"
#include "shell/shell.h"
#include "shell/window_handlers.h"
#include "views/lights.h"
#include "views/plan_mode.h"
#include "views/view_modes.h"

using plantest::PlannerTest;
using platform::scene::SceneObject;
using platform::scene::ShadowVolume;

namespace {

// Fixture whose helpers enter the 3D view with a chosen shadow setting and count the shadow notes
// drawn on the canvas.
class Lights : public PlannerTest {
  protected:
    // The option box is set before the 3D button is clicked, so the view switch starts from the
    // wanted shadow setting.
    void into3D(bool shadows) {
        ui["optionDYNSCHATT"].checked = shadows;
        views::button3DClick(p);
    }
    // Returns a count, not a flag, so a test can tell whether a further note was drawn on top of
    // those already there.
    size_t shadowNotes() const {
        size_t n = 0;
        for (const auto& t : ui.canvasTexts)
            n += t.text == "Berechne Schatten...";
        return n;
    }
};

// The expected alpha is intensity / 512: 64 gives 64 / 512 = 0.125, and 1 gives 1 / 512.
TEST(DarkeningAlpha, IsHalfTheIntensityOver256) {
    const std::pair<int, float> cases[] = {{256, 0.5f}, {1, 1.0f / 512}, {64, 0.125f}, {128, 0.25f}};
    for (const auto& [intensity, alpha] : cases)
        EXPECT_FLOAT_EQ(views::darkeningAlpha(intensity), alpha) << intensity;
}

// Each slider move turns shadows off and arms Timer1 without drawing a note; only the next timer
// tick brings Darkening back, draws exactly one new note and disarms the timer.
TEST_F(Lights, SeveralIntensityMovesRecomputeTheShadowsOnceAfterTheLast) {
    shell::Shell s(p);
    into3D(true);
    // The first tick after entering 3D turns the deferred shadows on, which gives a Darkening
    // baseline.
    shell::Timer1Timer(s);
    ASSERT_EQ(p.GLShadowVolume1->mode, ShadowVolume::Mode::Darkening);
    const size_t notes = shadowNotes();
    for (int position : {200, 100, 256}) {
        ui["AlphaBar"].value = position;
        views::AlphaBarChange(p);
        EXPECT_EQ(p.GLShadowVolume1->mode, ShadowVolume::Mode::Off) << "off while the user moves the slider";
        EXPECT_TRUE(p.Timer1Enabled);
    }
    EXPECT_EQ(shadowNotes(), notes);
    // The last position, 256, already sets alpha to 256 / 512 = 0.5 while shadows are still off.
    EXPECT_FLOAT_EQ(p.GLShadowVolume1->darkeningColor.a, 0.5f);
    shell::Timer1Timer(s); // one second after the last move
    EXPECT_EQ(p.GLShadowVolume1->mode, ShadowVolume::Mode::Darkening);
    EXPECT_EQ(shadowNotes(), notes + 1);
    EXPECT_FALSE(p.Timer1Enabled);
}

// Only the option together with a visible viewer3D yields Darkening and the note; viewer3D is
// repainted exactly once in every row.
TEST_F(Lights, ShadowsOnOnlyWithTheOptionAndTheThreeDView) {
    const struct {
        bool option, view3D;
        ShadowVolume::Mode mode;
    } cases[] = {{false, true, ShadowVolume::Mode::Off},
                 {true, false, ShadowVolume::Mode::Off},
                 {true, true, ShadowVolume::Mode::Darkening}};
    for (const auto& c : cases) {
        // Each row starts from shadows off, so the state left by the row before cannot leak into
        // it.
        views::schattenaus(p);
        ui["optionDYNSCHATT"].checked = c.option;
        ui["viewer3D"].visible = c.view3D;
        // Both lists are cleared so the checks below count only what this one call produced.
        ui.repaints.clear();
        ui.canvasTexts.clear();
        views::schattenein(p);
        EXPECT_EQ(p.GLShadowVolume1->mode, c.mode) << c.option << c.view3D;
        EXPECT_EQ(ui.canvasTexts.size(), c.mode == ShadowVolume::Mode::Darkening ? 1u : 0u);
        EXPECT_EQ(std::count(ui.repaints.begin(), ui.repaints.end(), "viewer3D"), 1) << "refreshed in every case";
    }
}

// Opening the light window shows panelLICHT, sets SPOTLICHT01's radius to 10 and unchecks
// optionOBJEKTEIGENSCHAFTEN; the plan button turns shadows off, closes the window and puts the
// radius back to 0.1.
TEST_F(Lights, PlanViewSwitchesShadowsOffAndClosesTheLightWindow) {
    into3D(true);
    views::schattenein(p);
    ui["optionLICHTFENSTER"].checked = true;
    views::optionLICHTFENSTERClick(p);
    EXPECT_TRUE(ui["panelLICHT"].visible);
    EXPECT_FLOAT_EQ(p.SPOTLICHT01->radius, 10.0f);
    EXPECT_FALSE(ui["optionOBJEKTEIGENSCHAFTEN"].checked);
    views::buttonPLANENClick(p);
    EXPECT_EQ(p.GLShadowVolume1->mode, ShadowVolume::Mode::Off);
    EXPECT_FALSE(ui["optionLICHTFENSTER"].checked);
    EXPECT_FALSE(ui["panelLICHT"].visible);
    EXPECT_FLOAT_EQ(p.SPOTLICHT01->radius, 0.1f);
}

// The TBL90 part of the table is registered as a caster, and then two on/off rounds check that it
// stays off the list; the second round catches a part that is added again on repeated toggles.
TEST_F(Lights, PartsThatNeverCastShadowsStayOffTheCasterList) {
    SceneObject* table = plantest::place(p, "LAT120", 100, 100);
    SceneObject* top = nullptr;
    for (int i = 0; i < table->count(); ++i)
        if (table->child(i)->name.contains("TBL90"))
            top = table->child(i);
    ASSERT_NE(top, nullptr);
    // Any removal from the caster list must therefore come from schattenein or schattenaus.
    p.GLShadowVolume1->addCaster(top); // as every part is registered
    into3D(true);
    for (int round = 0; round < 2; ++round) {
        views::schattenein(p);
        EXPECT_FALSE(p.GLShadowVolume1->isCaster(top)) << round;
        views::schattenaus(p);
        EXPECT_FALSE(p.GLShadowVolume1->isCaster(top)) << round;
    }
}

// Each row resets the light first (turn 0, pitch -60, height 500, as the first row shows) and then
// makes one move. Right button over (-10, -10) gives turn 10 and pitch -50. Middle 10 px up gives
// 550, which is 5 per pixel, so 200 px up is held at 900 and shift+left 200 px down is held at 15.
TEST_F(Lights, AimingTheMainLight) {
    using B = views::CasterButtons;
    const struct {
        const char* what;
        B held;
        QPoint from, to;
        float turn, pitch, height;
    } cases[] = {
        {"pointer only", {}, {10, 10}, {30, 50}, 0, -60, 500},
        {"right: turn and pitch", {false, true}, {10, 10}, {0, 0}, 10, -50, 500},
        {"middle up, held at 900", {false, false, true}, {0, 0}, {0, -200}, 0, -60, 900},
        {"shift+left down, held at 15", {true, false, false, true}, {0, 0}, {0, 200}, 0, -60, 15},
        {"middle a little", {false, false, true}, {0, 0}, {0, -10}, 0, -60, 550},
    };
    for (const auto& c : cases) {
        views::CustomItem7Click(p);
        // Cleared here so the check below proves that the move itself marks the plan as changed.
        p.flagGEAENDERT = false;
        // last is passed by reference and must end on the new pointer position, because the next
        // move measures its delta from it.
        QPoint last = c.from;
        views::CasterMouseMove(p, last, c.held, c.to.x(), c.to.y());
        EXPECT_TRUE(p.flagGEAENDERT) << c.what << ": closing asks to save";
        EXPECT_EQ(last, c.to) << c.what;
        EXPECT_NEAR(p.BlickfangSHADOW->turnAngle(), c.turn, 1e-3) << c.what;
        EXPECT_NEAR(p.camSHADOW->pitchAngle(), c.pitch, 1e-3) << c.what;
        EXPECT_NEAR(p.BlickfangSHADOW->position().y, c.height, 1e-3) << c.what;
    }
}

// Pressing on the caster turns shadows off without arming the timer; releasing arms Timer1 so the
// shadows come back on the next tick.
TEST_F(Lights, AimingDefersTheShadows) {
    into3D(true);
    views::schattenein(p);
    views::CasterMouseDown(p);
    EXPECT_EQ(p.GLShadowVolume1->mode, ShadowVolume::Mode::Off);
    EXPECT_FALSE(p.Timer1Enabled);
    views::CasterMouseUp(p);
    EXPECT_TRUE(p.Timer1Enabled);
}

// The reset puts SPOTLICHT01 at half the room width and depth, rounded half to even (451 / 2 =
// 225.5 gives 226, 449 / 2 = 224.5 gives 224, 455 / 2 = 227.5 gives 228), and BlickfangSHADOW at
// the same x and z at height 500.
TEST_F(Lights, ResetCentresBothLightsInTheRoom) {
    const struct {
        float W, D;
        float x, z; // halves round to even
    } cases[] = {{450, 450, 225, 225}, {451, 449, 226, 224}, {600, 300, 300, 150}, {453, 455, 226, 228}};
    for (const auto& c : cases) {
        p.raumBREITE = c.W;
        p.raumTIEFE = c.D;
        // Set before the reset so the last check can show that the reset leaves the intensity
        // alone.
        ui["AlphaBar"].value = 100;
        views::CustomItem7Click(p);
        EXPECT_EQ(p.SPOTLICHT01->position().x, c.x) << c.W;
        EXPECT_EQ(p.SPOTLICHT01->position().z, c.z) << c.D;
        EXPECT_EQ(p.BlickfangSHADOW->position(), glm::vec3(c.x, 500, c.z));
        EXPECT_FLOAT_EQ(p.camSHADOW->pitchAngle(), -60);
        EXPECT_EQ(ui["trackbarLICHTX"].maximum, std::nearbyint(c.W));
        EXPECT_EQ(ui["trackbarLICHTZ"].maximum, std::nearbyint(c.D));
        EXPECT_EQ(ui["trackbarLICHTX"].value, c.x);
        EXPECT_EQ(ui["trackbarLICHTZ"].value, c.z);
        EXPECT_EQ(ui["AlphaBar"].value, 100) << "the intensity stays";
    }
}

// The X and Z trackbars move SPOTLICHT01 at height 250 and turn shadows off; trackbarAUSBLENDEN
// sets cam3D's nearPlaneBias to the slider value and arms Timer1.
TEST_F(Lights, SecondLightAndNearObjectSliders) {
    into3D(true);
    views::schattenein(p);
    ui["trackbarLICHTX"].value = 120;
    views::trackbarLICHTXChange(p);
    ui["trackbarLICHTZ"].value = 80;
    views::trackbarLICHTZChange(p);
    EXPECT_EQ(p.SPOTLICHT01->position(), glm::vec3(120, 250, 80));
    EXPECT_EQ(p.GLShadowVolume1->mode, ShadowVolume::Mode::Off);
    ui["trackbarAUSBLENDEN"].value = 40;
    views::trackbarAUSBLENDENChange(p);
    EXPECT_FLOAT_EQ(p.cam3D->nearPlaneBias, 40);
    EXPECT_TRUE(p.Timer1Enabled);
}

// Wall units sit at heights 0, 146, 147 and 180; the option hides only those at 147 or higher, and
// the 3D click unchecks it and shows them all again.
TEST_F(Lights, HidingWallUnitsFromHeight147) {
    const struct {
        float z;
        bool hidden;
    } cases[] = {{0, false}, {146, false}, {147, true}, {180, true}};
    std::vector<SceneObject*> articles;
    for (const auto& c : cases) {
        articles.push_back(plantest::place(p, "H60D6", 100 + 70 * static_cast<float>(articles.size()), 0, 0, c.z));
        // If placement changed the height, the cases on either side of 147 would test nothing.
        ASSERT_FLOAT_EQ(articles.back()->position().z, c.z);
    }
    ui["optionHIDEHAENGER"].checked = true;
    views::optionHIDEHAENGERClick(p);
    for (size_t i = 0; i < articles.size(); ++i)
        EXPECT_EQ(articles[i]->visible, !cases[i].hidden) << cases[i].z;
    views::button3DClick(p); // the 3D view shows them again
    EXPECT_FALSE(ui["optionHIDEHAENGER"].checked);
    for (SceneObject* a : articles)
        EXPECT_TRUE(a->visible);
}

// With viewer3D active, F9 toggles optionDYNSCHATT together with the shadows and F12 toggles the
// light window; in the plan view with viewerAUF active, H toggles hiding of the wall unit at
// height 150.
TEST_F(Lights, KeysF9F12AndHReachTheOptions) {
    SceneObject* wallUnit = plantest::place(p, "H60D6", 100, 0, 0, 150);
    editing::KeyTargets keys;
    // FormKeyDown reaches the option handlers only through KeyTargets, so the test wires in the
    // real view functions.
    keys.optionDYNSCHATTClick = views::optionDYNSCHATTClick;
    keys.optionLICHTFENSTERClick = views::optionLICHTFENSTERClick;
    keys.optionHIDEHAENGERClick = views::optionHIDEHAENGERClick;
    // Entering 3D with shadows off makes the first F9 switch them on.
    into3D(false);
    ui["ActiveControl"].text = "viewer3D";
    const struct {
        int key;
        const char* option;
        bool checked;
    } steps[] = {{Qt::Key_F9, "optionDYNSCHATT", true},      {Qt::Key_F12, "optionLICHTFENSTER", true},
                 {Qt::Key_F12, "optionLICHTFENSTER", false}, {Qt::Key_F9, "optionDYNSCHATT", false}};
    for (const auto& s : steps) {
        editing::FormKeyDown(p, s.key, {}, keys);
        EXPECT_EQ(ui[s.option].checked, s.checked) << s.option;
        if (s.key == Qt::Key_F9)
            EXPECT_EQ(p.GLShadowVolume1->mode, s.checked ? ShadowVolume::Mode::Darkening : ShadowVolume::Mode::Off);
        else
            EXPECT_EQ(ui["panelLICHT"].visible, s.checked);
    }
    views::buttonPLANENClick(p);
    ui["ActiveControl"].text = "viewerAUF";
    editing::FormKeyDown(p, Qt::Key_H, {}, keys);
    EXPECT_FALSE(wallUnit->visible);
    editing::FormKeyDown(p, Qt::Key_H, {}, keys);
    EXPECT_TRUE(wallUnit->visible);
}

// The note goes at round-half-even(width / 2) - 70 and round-half-even(height / 2), in the view's
// own coordinates: 641 x 401 gives 320 - 70 = 250 and 200, 643 x 403 gives 322 - 70 = 252 and 202,
// and a view at (10, 40) of 1024 x 730 gives 442 and 365.
TEST_F(Lights, TheShadowNoteSitsLeftOfTheViewCentreInTheUserLanguage) {
    const struct {
        const char* language;
        QRect view;
        int x, y;
        const char* text;
    } cases[] = {{"D", {0, 0, 641, 401}, 250, 200, "Berechne Schatten..."},
                 {"E", {0, 0, 643, 403}, 252, 202, "calculating shadows..."},
                 {"D", {10, 40, 1024, 730}, 442, 365, "Berechne Schatten..."}};
    ui["optionDYNSCHATT"].checked = true;
    ui["viewer3D"].visible = true;
    for (const auto& c : cases) {
        p.curSPRACHE = c.language;
        ui["viewer3D"].geometry = c.view;
        ui.canvasTexts.clear();
        views::schattenein(p);
        ASSERT_EQ(ui.canvasTexts.size(), 1u);
        const core::CanvasText& note = ui.canvasTexts[0];
        EXPECT_EQ(note.viewer, "viewer3D");
        EXPECT_EQ(QPoint(note.x, note.y), QPoint(c.x, c.y)) << c.view.width();
        EXPECT_EQ(note.text, c.text);
        EXPECT_EQ(note.fontSize, 16);
        EXPECT_EQ(note.brushStyle, 0);
        EXPECT_EQ(note.color, QColor(Qt::yellow));
    }
}

} // namespace
