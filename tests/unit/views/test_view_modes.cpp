// Plan view, 3D view, full screen and back; the photo look and its passes;
// the camera reset; self-illuminated articles outside the shadows.
#include "plan_fixture.h"

#include "views/photo_mode.h"
#include "views/plan_mode.h"
#include "views/sketch_mode.h"
#include "views/view_modes.h"

#include <QStringList>

using plantest::PlannerTest;
using platform::scene::Kind;
using platform::scene::SceneObject;

namespace {

// Fixture whose helpers click view buttons by caption, list the pressed view buttons and count an
// article's FreeForm children by visibility.
class ViewModes : public PlannerTest {
  protected:
    // A caption not listed here does nothing.
    void click(const QString& button) {
        if (button == "Planen")
            views::buttonPLANENClick(p);
        else if (button == "3D")
            views::button3DClick(p);
        else if (button == "Vollbild")
            views::buttonVOLLBILDClick(p);
        else if (button == "zurück")
            views::buttonBACKClick(p);
    }
    // Joins the names of all pressed buttons with commas, so a case that expects one name fails
    // when two buttons are down.
    QString downButton() {
        QStringList down;
        for (const char* b : {"buttonPLANEN", "button3D", "buttonVOLLBILD", "buttonARTIKELLISTE"})
            if (ui[b].down)
                down << b;
        return down.join(',');
    }
    // Only FreeForm children with the given visibility are counted; children of any other kind are
    // ignored.
    int meshParts(const SceneObject* article, bool visible) {
        int n = 0;
        for (int i = 0; i < article->count(); ++i)
            if (article->child(i)->kind() == Kind::FreeForm && article->child(i)->visible == visible)
                ++n;
        return n;
    }
};

// Each row starts from the plan view and plays its clicks. Full screen shows buttonBACK with the
// save and print buttons and hides panelKAT and Planung1; going back from it lands in the 3D view,
// even when full screen was entered from the plan view.
TEST_F(ViewModes, ClickSequencesLeaveOneViewAndItsPanels) {
    const struct {
        QStringList clicks;
        const char* down;
        bool view3D, planView, backButton, catalogPanel, menu;
    } cases[] = {
        {{"3D"}, "button3D", true, false, false, true, true},
        {{"Vollbild"}, "buttonVOLLBILD", true, false, true, false, false}, // from the plan view
        {{"3D", "Vollbild"}, "buttonVOLLBILD", true, false, true, false, false},
        {{"Vollbild", "zurück"}, "button3D", true, false, false, true, true},
        {{"3D", "Planen"}, "buttonPLANEN", false, true, false, true, true},
        {{"3D", "Planen", "3D", "Planen", "3D"}, "button3D", true, false, false, true, true},
        {{"Vollbild", "zurück", "Planen"}, "buttonPLANEN", false, true, false, true, true},
    };
    for (const auto& c : cases) {
        // Label used to name the failing click sequence.
        const std::string what = c.clicks.join(" > ").toStdString();
        views::buttonPLANENClick(p);
        for (const QString& b : c.clicks)
            click(b);
        EXPECT_EQ(downButton(), c.down) << what;
        EXPECT_EQ(ui["viewer3D"].visible, c.view3D) << what;
        EXPECT_EQ(ui["viewerAUF"].visible, c.planView) << what;
        EXPECT_EQ(ui["buttonBACK"].visible, c.backButton) << what;
        if (c.backButton) {
            EXPECT_TRUE(ui["buttonFULLSCREENSAVE"].visible && ui["buttonFULLSCREENDRUCK"].visible) << what;
        }
        EXPECT_EQ(ui["panelKAT"].visible, c.catalogPanel) << what;
        EXPECT_EQ(ui["Planung1"].visible, c.menu) << what;
        EXPECT_EQ(ui["tv3D"].visible, c.view3D) << what;
        EXPECT_EQ(ui["tvPLANEN"].visible, c.planView) << what;
    }
}

// Full screen sets the front's diffuse alpha to 0, shows more than three mesh parts while hiding
// only GRIFF parts, gives the floor BODEN, arms Timer1 and clears flagNEUBERECHNEN. Going back
// hides MARKER3D; the plan view then sets alpha to 0.75, hides every mesh part and gives the floor
// RASTER.
TEST_F(ViewModes, TheTwoLooksFollowTheView) {
    SceneObject* a = plantest::place(p, "U60D6", 100, 0);
    views::buttonVOLLBILDClick(p);
    EXPECT_FLOAT_EQ(a->material().own().front.diffuse.a, 0.0f);
    for (int i = 0; i < a->count(); ++i)
        if (a->child(i)->kind() == Kind::FreeForm && !a->child(i)->visible) {
            EXPECT_TRUE(a->child(i)->name.contains("GRIFF")) << "only the other hinge side's handle is hidden, not "
                                                             << a->child(i)->name.toStdString();
        }
    EXPECT_GT(meshParts(a, true), 3);
    EXPECT_EQ(p.BODEN->material().libMaterialName(), "BODEN");
    EXPECT_TRUE(p.Timer1Enabled) << "shadows follow one second later";
    EXPECT_FALSE(p.flagNEUBERECHNEN);
    views::buttonBACKClick(p);
    EXPECT_FALSE(p.MARKER3D->visible) << "nothing is selected after full screen";
    views::buttonPLANENClick(p);
    EXPECT_FLOAT_EQ(a->material().own().front.diffuse.a, 0.75f);
    EXPECT_EQ(meshParts(a, true), 0);
    EXPECT_EQ(p.BODEN->material().libMaterialName(), "RASTER");
}

// For every category the 3D click keeps curMATERIALKAT and shows panelSELEKTOR and panelTOOLS3D in
// place of panelTOOLS.
TEST_F(ViewModes, ThreeDViewShowsTheSelectorOfTheLastMaterialCategory) {
    const struct {
        const char* kat;
        bool handles;
    } cases[] = {{"KFRONT", false}, {"KNOPF", true}, {"BUEGELS", true}, {"STANGE", true}};
    for (const auto& c : cases) {
        views::buttonPLANENClick(p);
        p.curMATERIALKAT = c.kat;
        views::button3DClick(p);
        EXPECT_EQ(p.curMATERIALKAT, c.kat);
        EXPECT_TRUE(ui["panelSELEKTOR"].visible) << c.kat;
        EXPECT_FALSE(ui["panelTOOLS"].visible) << c.kat;
        EXPECT_TRUE(ui["panelTOOLS3D"].visible) << c.kat;
    }
}

// Runs PHOTOMODUS with every pass recording its name before doing its work.
QStringList photoPasses(core::Planner& p) {
    // The wrappers capture calls by reference; they are only called inside PHOTOMODUS below, so
    // calls outlives every use.
    QStringList calls;
    views::PhotoPasses s = views::defaultPhotoPasses();
    // The original pass is copied into inner when the wrapper is built; because pass itself is
    // overwritten, capturing it by reference would make the wrapper call itself.
    auto wrap = [&calls](views::PhotoPasses::Pass& pass, const char* name) {
        pass = [&calls, inner = pass, name](core::Planner& planner) {
            calls << name;
            inner(planner);
        };
    };
    wrap(s.HIDEUH, "HIDEUH");
    wrap(s.DELKRANZ, "DELKRANZ");
    wrap(s.DELLICHTBLENDE, "DELLICHTBLENDE");
    wrap(s.GENERIEREKRANZ, "GENERIEREKRANZ");
    wrap(s.GENERIERELICHTBLENDE, "GENERIERELICHTBLENDE");
    wrap(s.FRONTWECHSEL1, "FRONTWECHSEL1");
    wrap(s.FRONTWECHSEL2, "FRONTWECHSEL2");
    wrap(s.HIDEGRIFF, "HIDEGRIFF");
    wrap(s.SOCKELENTFERNEN, "SOCKELENTFERNEN");
    wrap(s.APLENTFERNEN, "APLENTFERNEN");
    wrap(s.KRANZENTFERNEN, "KRANZENTFERNEN");
    wrap(s.LICHTBLENDEENTFERNEN, "LICHTBLENDEENTFERNEN");
    wrap(s.SOCKELHINTEN, "SOCKELHINTEN");
    wrap(s.SOCKELLINKSRECHTS, "SOCKELLINKSRECHTS");
    wrap(s.APLLINKSRECHTS, "APLLINKSRECHTS");
    wrap(s.APLHINTEN, "APLHINTEN");
    // The names land in calls in the order in which PHOTOMODUS invokes the passes.
    views::PHOTOMODUS(p, s);
    return calls;
}

// HIDEUH always comes first and the tail always comes last. With flagNEUBERECHNEN set, DELKRANZ
// and DELLICHTBLENDE run, then the two GENERIERE passes unless curKRANZ is "00", then
// FRONTWECHSEL1 and FRONTWECHSEL2. HIDEGRIFF runs only when curSTRECKART is 6. The flag is cleared
// after every run.
TEST_F(ViewModes, PhotoLookRunsItsPassesInOrder) {
    const QString tail = "SOCKELENTFERNEN APLENTFERNEN KRANZENTFERNEN LICHTBLENDEENTFERNEN SOCKELHINTEN "
                         "SOCKELLINKSRECHTS APLLINKSRECHTS APLHINTEN";
    const struct {
        bool changed;
        const char* KRANZ;
        int STRECKART;
        QString expected;
    } cases[] = {
        {true, "70", 0,
         "HIDEUH DELKRANZ DELLICHTBLENDE GENERIEREKRANZ GENERIERELICHTBLENDE FRONTWECHSEL1 FRONTWECHSEL2 " + tail},
        {true, "00", 0, "HIDEUH DELKRANZ DELLICHTBLENDE FRONTWECHSEL1 FRONTWECHSEL2 " + tail},
        {true, "90", 6,
         "HIDEUH DELKRANZ DELLICHTBLENDE GENERIEREKRANZ GENERIERELICHTBLENDE FRONTWECHSEL1 FRONTWECHSEL2 HIDEGRIFF " +
             tail},
        {false, "70", 0, "HIDEUH " + tail},
        {false, "00", 6, "HIDEUH HIDEGRIFF " + tail},
    };
    for (const auto& c : cases) {
        p.flagNEUBERECHNEN = c.changed;
        p.curKRANZ = c.KRANZ;
        p.curSTRECKART = c.STRECKART;
        EXPECT_EQ(photoPasses(p).join(' '), c.expected) << c.changed << c.KRANZ << c.STRECKART;
        EXPECT_FALSE(p.flagNEUBERECHNEN);
    }
}

// The first run clears flagNEUBERECHNEN, so the second run skips both DELKRANZ and GENERIEREKRANZ
// and the cornices are built only once.
TEST_F(ViewModes, TwoPhotoLooksInARowBuildTheCornicesOnce) {
    p.curKRANZ = "80";
    p.flagNEUBERECHNEN = true;
    const QStringList first = photoPasses(p), second = photoPasses(p);
    EXPECT_EQ(first.count("GENERIEREKRANZ") + second.count("GENERIEREKRANZ"), 1);
    EXPECT_EQ(second.count("DELKRANZ"), 0);
}

// The door carries handle parts on both sides. Tag 0 shows every mesh part, tag 1 hides parts
// named URECHTS or ORECHTS, and tag 2 hides ULINKS or OLINKS.
TEST_F(ViewModes, PhotoLookShowsOnlyTheHandlesOfTheHingeSide) {
    SceneObject* a = plantest::place(p, "U60D6", 100, 0);
    bool right = false, left = false;
    for (int i = 0; i < a->count(); ++i) {
        right |= a->child(i)->name.contains("RECHTS");
        left |= a->child(i)->name.contains("LINKS");
    }
    ASSERT_TRUE(right && left) << "the door has handle positions on both sides";
    const struct {
        int tag;
        const char *hidden1, *hidden2;
    } cases[] = {{0, nullptr, nullptr}, {1, "URECHTS", "ORECHTS"}, {2, "ULINKS", "OLINKS"}};
    for (const auto& c : cases) {
        a->tag = c.tag;
        views::PHOTOMODUS(p);
        for (int i = 0; i < a->count(); ++i) {
            const SceneObject* part = a->child(i);
            if (part->kind() != Kind::FreeForm)
                continue;
            // With tag 0, hidden1 is null, so no part is expected to be hidden.
            const bool hide = c.hidden1 && (part->name.contains(c.hidden1) || part->name.contains(c.hidden2));
            EXPECT_EQ(part->visible, !hide) << c.tag << " " << part->name.toStdString();
        }
    }
}

// curSTRECKART 6 hides every GRIFF child; requiring at least one such child keeps the loop from
// passing with nothing to check.
TEST_F(ViewModes, HandlelessFrontsHideEveryHandle) {
    SceneObject* a = plantest::place(p, "U60D6", 100, 0);
    p.curSTRECKART = 6;
    views::PHOTOMODUS(p);
    int handles = 0;
    for (int i = 0; i < a->count(); ++i)
        if (a->child(i)->name.contains("GRIFF")) {
            ++handles;
            EXPECT_FALSE(a->child(i)->visible) << a->child(i)->name.toStdString();
        }
    EXPECT_GT(handles, 0);
}

// The pivot goes to W / 2, 170, D / 2 without rounding (451 and 333 give 225.5 and 166.5), and
// turn and pitch are reset to 0. Only slot camSLOT, stored at index camSLOT - 1, is overwritten;
// the other slots keep their position and turn.
TEST_F(ViewModes, CameraResetCentresThePivotAndStoresOnlyTheActiveSlot) {
    const struct {
        float W, D;
        int slot;
        glm::vec3 pivot;
    } cases[] = {{600, 300, 1, {300, 170, 150}}, {600, 300, 3, {300, 170, 150}}, {451, 333, 2, {225.5f, 170, 166.5f}}};
    for (const auto& c : cases) {
        p.raumBREITE = c.W;
        p.raumTIEFE = c.D;
        p.camSLOT = c.slot;
        // A copy of the slots taken before the reset, for comparing the slots that must stay as
        // they were.
        const auto before = p.camSLOTS;
        // The pivot is moved off centre and turned so that the reset has something visible to
        // undo.
        p.Blickfang->setPosition({10, 20, 30});
        p.Blickfang->setTurnAngle(45);
        p.cam3D->setPitchAngle(-20);
        views::CustomItem6Click(p);
        EXPECT_EQ(p.Blickfang->position(), c.pivot);
        EXPECT_FLOAT_EQ(p.Blickfang->turnAngle(), 0);
        EXPECT_FLOAT_EQ(p.cam3D->pitchAngle(), 0);
        for (int s = 1; s <= 3; ++s) {
            const core::CamSlot& now = p.camSLOTS[static_cast<size_t>(s - 1)];
            const core::CamSlot& was = before[static_cast<size_t>(s - 1)];
            if (s == c.slot) {
                EXPECT_EQ(glm::vec3(now.X, now.Y, now.Z), c.pivot);
                EXPECT_FLOAT_EQ(now.turnAngle, 0);
                EXPECT_FLOAT_EQ(now.pitchAngle, 0);
            } else {
                EXPECT_EQ(glm::vec3(now.X, now.Y, now.Z), glm::vec3(was.X, was.Y, was.Z)) << s;
                EXPECT_FLOAT_EQ(now.turnAngle, was.turnAngle) << s;
            }
        }
    }
}

// In 3D, the first before-render hook moves the SPO1 spot under freeformSELFILUM while the cabinet
// stays under FreeForm1; a second render does not add the spot twice. The plan view puts the spot
// back and empties the group.
TEST_F(ViewModes, SelfIlluminatedArticlesLeaveTheShadowsUntilThePlanView) {
    SceneObject* spot = plantest::place(p, "SPO1", 100, 0, 0, 145);
    SceneObject* cabinet = plantest::place(p, "U60D6", 200, 0);
    views::button3DClick(p);
    views::viewer3DBeforeRender(p);
    EXPECT_EQ(spot->parent(), p.freeformSELFILUM);
    EXPECT_EQ(cabinet->parent(), p.FreeForm1);
    views::viewer3DBeforeRender(p);
    EXPECT_EQ(p.freeformSELFILUM->count(), 1);
    views::buttonPLANENClick(p);
    EXPECT_EQ(spot->parent(), p.FreeForm1);
    EXPECT_EQ(p.freeformSELFILUM->count(), 0);
}

// For fronts and handles, the first ARTNR in queryALIST that differs from the current value is
// chosen; after photo, sketch and the selector click, it is stored in curFRONT or curGRIFF. For
// fronts, flagNEUBERECHNEN cleared and front alpha 0 show that the photo look ran again.
TEST_F(ViewModes, ChoosingAFrontOrAHandleInTheThreeDView) {
    SceneObject* a = plantest::place(p, "U60D6", 100, 0);
    const struct {
        const char* kat;
        // A pointer to member that picks which planner field the row checks.
        QString core::PlannerState::*kept;
    } cases[] = {{"KFRONT", &core::PlannerState::curFRONT}, {"KNOPF", &core::PlannerState::curGRIFF}};
    for (const auto& c : cases) {
        views::buttonPLANENClick(p);
        p.curMATERIALKAT = c.kat;
        views::button3DClick(p);
        auto& rows = p.db().queryALIST;
        ASSERT_GT(rows.recordCount(), 1) << c.kat;
        rows.first();
        // The first row is skipped when it already holds the current value, so the choice is a
        // real change.
        if (rows.asText("ARTNR") == p.*c.kept)
            rows.next();
        const QString chosen = rows.asText("ARTNR");
        views::PHOTOMODUS(p);
        views::SKETCHMODUS(p); // the clicked follow-up must bring the photo look back
        views::selectorClick3D(p);
        EXPECT_EQ(p.*c.kept, chosen) << c.kat;
        if (c.kept == &core::PlannerState::curFRONT) {
            EXPECT_FALSE(p.flagNEUBERECHNEN) << "the photo look ran";
            EXPECT_FLOAT_EQ(a->material().own().front.diffuse.a, 0.0f);
        }
    }
}

} // namespace
