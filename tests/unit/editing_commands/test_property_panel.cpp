// updatePOS and the property panel's edits on real catalog articles.
#include "plan_fixture.h"

#include "catalog/catalog_access.h"
#include "selection/highlight.h"
#include "editing/property_panel.h"

#include <glm/vec2.hpp>

using plantest::PlannerTest;
using platform::scene::FreeForm;
using platform::scene::SceneObject;

namespace {

// Exercises updatePOS and the property panel's change handlers on a U60D6 placed at (100, 50)
// before each test. The helper type writes a number into a ui edit and calls that edit's handler,
// as a typed value would, and pos() locates the article's POS row and hands back the table. Tests
// compare the article's transform, its POS record, the panel controls and the worktop's texture
// coordinates against catalog values read with catalogValue. child returns the first child whose
// name starts with a prefix, and firstTexCoord the first texture coordinate that is not (0, 0), or
// (0, 0) when there is none.
class PropertyPanel : public PlannerTest {
  protected:
    void SetUp() override { article = plantest::place(p, "U60D6", 100, 50); }
    platform::db::Table& pos() {
        auto& t = p.db().tablePOS;
        t.locate("IDENT", article->name);
        return t;
    }
    void type(const char* edit, double value, void (*handler)(core::Planner&)) {
        ui[edit].value = value;
        handler(p);
    }
    FreeForm* child(const QString& prefix) const {
        for (int i = 0; i < article->count(); ++i)
            if (article->child(i)->name.startsWith(prefix))
                return static_cast<FreeForm*>(article->child(i));
        return nullptr;
    }
    static glm::vec2 firstTexCoord(const FreeForm* part) {
        // Zero pairs are skipped because scaling them leaves them zero, so they could not show a
        // scale.
        for (const auto& uv : part->mesh()->objects.front().texCoords)
            if (uv.x != 0 || uv.y != 0)
                return uv;
        return {};
    }
    FreeForm* article = nullptr;
};

// oneDecimal cuts toward zero: 123.456 gives 123.4, -12.99 gives -12.9 and -0.04 gives 0.
// truncateTo cuts to a multiple of its step the same way, for example 123.45678 to 123.4567, and
// with a step of 2.5 it takes 7 down to 5.
TEST(PropertyPanelNumbers, TruncatesTowardsZero) {
    EXPECT_EQ(editing::oneDecimal(123.456f), 123.4);
    EXPECT_EQ(editing::oneDecimal(-45.0f), -45.0);
    EXPECT_EQ(editing::oneDecimal(0.7f), 0.7);
    EXPECT_EQ(editing::oneDecimal(-12.99f), -12.9);
    EXPECT_EQ(editing::oneDecimal(-0.04f), 0.0);
    const std::pair<float, float> cut[] = {{123.456f, 123.456f},
                                           {123.45678f, 123.4567f},
                                           {-7.77777f, -7.7777f},
                                           {0.7f, 0.7f},
                                           {-0.00009f, 0.0f}};
    for (const auto& [value, expected] : cut)
        EXPECT_EQ(editing::truncateTo(value, 0.0001f), expected) << value;
    EXPECT_FLOAT_EQ(editing::truncateTo(7.0f, 2.5f), 5.0f);
}

// The panel shows X and Y cut to one decimal, with Y's sign flipped (-60.25 shows as 60.2), while
// POS keeps the full 123.456 and 60.25, the roll angle as WINKEL and the article's tag as
// ANSCHLAG.
TEST_F(PropertyPanel, UpdatePOSStoresThePlacementAndFillsThePanel) {
    article->setPositionX(123.456f);
    article->setPositionY(-60.25f);
    article->setRollAngle(-45);
    article->tag = 2;
    ui["panelOBJEKTAKTIV"].visible = false;
    editing::updatePOS(p);

    EXPECT_TRUE(ui["panelOBJEKTAKTIV"].visible);
    EXPECT_EQ(ui["editXPOS"].value, 123.4);
    EXPECT_EQ(ui["editYPOS"].value, 60.2);
    EXPECT_EQ(ui["editROLLANGLE"].value, -45.0);
    auto& row = pos();
    EXPECT_EQ(static_cast<float>(row.asDouble("X")), 123.456f);
    EXPECT_EQ(static_cast<float>(row.asDouble("Y")), 60.25f);
    EXPECT_EQ(row.asDouble("WINKEL"), -45.0);
    EXPECT_EQ(row.asInt("ANSCHLAG"), 2);

    // Width, height and both description lines are read from the article's catalog row.
    EXPECT_EQ(ui["editBREITE"].value, plantest::catalogValue(p, "U60D6", "BREITE").toDouble());
    EXPECT_EQ(ui["editHOEHE"].value, plantest::catalogValue(p, "U60D6", "HOEHE").toDouble());
    EXPECT_EQ(ui["labelT1T2"].text, plantest::catalogValue(p, "U60D6", "T1").toString() + "\n" +
                                        plantest::catalogValue(p, "U60D6", "T2").toString());
    // With language "E" the description lines come from the T1E and T2E columns.
    p.curSPRACHE = "E";
    editing::updatePOS(p);
    EXPECT_EQ(ui["labelT1T2"].text, plantest::catalogValue(p, "U60D6", "T1E").toString() + "\n" +
                                        plantest::catalogValue(p, "U60D6", "T2E").toString());
}

// A flag of 1 enables and checks the plinth and light-pelmet boxes, 0 enables them unchecked and
// -1 disables them; FRONTNR 2 puts front button 2 down, any other value front button 1.
TEST_F(PropertyPanel, AccessoryBoxesAndFrontButtonsFollowThePOSFlags) {
    struct Case {
        int flag;
        bool enabled, checked;
    };
    const Case cases[] = {{1, true, true}, {0, true, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        auto& row = pos();
        row.edit();
        row.setValue("SOCKEL", c.flag);
        row.setValue("LB", c.flag);
        row.setValue("FRONTNR", c.flag == 1 ? 2 : 1);
        row.post();
        editing::updatePOS(p);
        for (const char* control :
             {"cbSOCKEL", "editSOCKELHINTEN", "editSOCKELLINKS", "editSOCKELRECHTS", "cbLichtblende"})
            EXPECT_EQ(ui[control].enabled, c.enabled) << control;
        EXPECT_EQ(ui["cbSOCKEL"].checked, c.checked);
        EXPECT_EQ(ui["cbLichtblende"].checked, c.checked);
        EXPECT_EQ(ui["buttonFRONT2"].down, c.flag == 1);
        EXPECT_EQ(ui["buttonFRONT1"].down, c.flag != 1);
    }
    // A base unit has a worktop but no cornice in the catalog.
    EXPECT_TRUE(ui["cbAPL"].enabled);
    EXPECT_TRUE(ui["cbAPL"].checked);
    EXPECT_FALSE(ui["cbKRANZ"].enabled);
}

// X is cut to the EPSILON grid, Y is typed as a positive depth and ends as the negative scene y,
// and each edit sets flagGEAENDERT and writes the same values into POS.
TEST_F(PropertyPanel, PositionAndRotationEditsMoveTheArticleAndItsRecord) {
    p.flagGEAENDERT = false;
    type("editXPOS", 123.45678, editing::editXPOSChange);
    type("editYPOS", 80, editing::editYPOSChange);
    type("editZPOS", 10.5, editing::editZPOSChange);
    type("editROLLANGLE", 90, editing::editROLLANGLEChange);
    EXPECT_TRUE(p.flagGEAENDERT);
    const float x = editing::truncateTo(123.45678f, p.EPSILON);
    EXPECT_EQ(article->position().x, x);
    EXPECT_EQ(article->position().y, -80.0f);
    EXPECT_EQ(article->position().z, 10.5f);
    EXPECT_EQ(article->rollAngle(), 90.0f);
    auto& row = pos();
    EXPECT_EQ(row.asDouble("X"), static_cast<double>(x));
    EXPECT_EQ(row.asDouble("Y"), 80.0);
    EXPECT_EQ(row.asDouble("Z"), 10.5);
    EXPECT_EQ(row.asDouble("WINKEL"), 90.0);

    // Moved onto a second cabinet: both turn red (plan view shown).
    auto* other = plantest::place(p, "U60D6", 300, 100);
    p.selARTIKEL = article;
    article->setRollAngle(0);
    // Moved to (280, 100), the 60 cm wide article overlaps the second cabinet at x = 300, and both
    // take the collision colour.
    type("editXPOS", 280, editing::editXPOSChange);
    type("editYPOS", 100, editing::editYPOSChange);
    EXPECT_EQ(article->material().own().front.emission, selection::kCollisionColour);
    EXPECT_EQ(other->material().own().front.emission, selection::kCollisionColour);
}

// Typing 1.5 times the catalog width scales the article by 1.5 in x and its worktop's u
// coordinates by 1.5, so the texture keeps its density; v stays as it was.
TEST_F(PropertyPanel, SizeEditsScaleAndKeepTheTextureDensity) {
    FreeForm* worktop = child("A_");
    ASSERT_TRUE(worktop);
    const glm::vec2 uv = firstTexCoord(worktop);
    const double width = plantest::catalogValue(p, "U60D6", "BREITE").toDouble();

    type("editBREITE", width * 1.5, editing::editBREITEChange);
    EXPECT_FLOAT_EQ(article->scale().x, 1.5f);
    EXPECT_FLOAT_EQ(firstTexCoord(worktop).x, uv.x * 1.5f);
    EXPECT_FLOAT_EQ(firstTexCoord(worktop).y, uv.y);
    EXPECT_EQ(pos().asDouble("BREITE"), width * 1.5);
    editing::updatePOS(p);
    EXPECT_DOUBLE_EQ(ui["editBREITE"].value, width * 1.5);

    // Back at the catalog width, the scale and the coordinates return to their start.
    type("editBREITE", width, editing::editBREITEChange);
    EXPECT_FLOAT_EQ(article->scale().x, 1.0f);
    EXPECT_NEAR(firstTexCoord(worktop).x, uv.x, 1e-5f);

    // A depth of 70 scales v by 70 over the catalog depth.
    type("editTIEFE", 70, editing::editTIEFEChange);
    EXPECT_NEAR(firstTexCoord(worktop).y, uv.y * 70 / plantest::catalogValue(p, "U60D6", "TIEFE").toFloat(),
                1e-5f);
    // A height above the edit's maximum is kept at 500.
    type("editHOEHE", 650, editing::editHOEHEChange);
    EXPECT_EQ(ui["editHOEHE"].value, 500.0);
    EXPECT_FLOAT_EQ(article->scale().z, 500 / plantest::catalogValue(p, "U60D6", "HOEHE").toFloat());
    EXPECT_EQ(pos().asDouble("HOEHE"), 500.0);

    // Factory sizes: scale 1, catalog sizes in POS, textures as loaded.
    p.flagGEAENDERT = false;
    // The factory-size button sets the scale back to 1, writes the catalog sizes into POS, brings
    // the texture coordinates back to their start and marks the plan changed.
    editing::buttonHERSTELLERMASSEClick(p);
    EXPECT_TRUE(p.flagGEAENDERT);
    EXPECT_EQ(article->scale(), glm::vec3(1.0f));
    for (const char* field : {"BREITE", "TIEFE", "HOEHE"})
        EXPECT_EQ(pos().asDouble(field), plantest::catalogValue(p, "U60D6", field).toDouble()) << field;
    EXPECT_NEAR(firstTexCoord(worktop).x, uv.x, 1e-5f);
    EXPECT_NEAR(firstTexCoord(worktop).y, uv.y, 1e-5f);
}

// The click handler reads the option's checked state, which the menu has already toggled: checked
// shows the panel and closes the light window with its option, unchecked hides the panel.
TEST_F(PropertyPanel, MenuOptionShowsThePanelAndClosesTheLightWindow) {
    ui["panelLICHT"].visible = true;
    ui["optionLICHTFENSTER"].checked = true;
    ui["optionOBJEKTEIGENSCHAFTEN"].checked = true; // the click toggled it
    editing::optionOBJEKTEIGENSCHAFTENClick(p);
    EXPECT_TRUE(ui["panelOBJEKTEIGENSCHAFTEN"].visible);
    EXPECT_FALSE(ui["panelLICHT"].visible);
    EXPECT_FALSE(ui["optionLICHTFENSTER"].checked);

    ui["optionOBJEKTEIGENSCHAFTEN"].checked = false;
    editing::optionOBJEKTEIGENSCHAFTENClick(p);
    EXPECT_FALSE(ui["panelOBJEKTEIGENSCHAFTEN"].visible);
}

} // namespace
