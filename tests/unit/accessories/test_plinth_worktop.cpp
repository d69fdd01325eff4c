// Plinth and worktop: the switches and overhang fields of the property
// panel on the selected article, and the photo look's passes.
#include "plan_fixture.h"

#include "accessories/plinth_worktop.h"
#include "editing/property_panel.h"
#include "plans/opening/plan_open.h"
#include "plans/plan_commands.h"
#include "views/photo_mode.h"

#include <QTemporaryDir>

using plantest::PlannerTest;
using platform::scene::SceneObject;

namespace {

// Fixture for the plinth and worktop tests. Its helpers find a named part of a placed article,
// drive the overhang edit handlers, read the article's stored record and select an article so that
// the property panel is refreshed from that record.
class PlinthWorktop : public PlannerTest {
  protected:
    // Looks up a direct child of the article by name. On a miss it records a test failure and
    // returns the article itself, so the caller still gets a non-null object and the test goes on
    // to report its other checks.
    SceneObject* child(SceneObject* article, const QString& name) {
        for (int i = 0; i < article->count(); ++i)
            if (article->child(i)->name == name)
                return article->child(i);
        ADD_FAILURE() << "no child " << name.toStdString();
        return article;
    }
    // Writes the value into the named edit field and calls the change handler for its group. One
    // handler serves both the left and the right field of the plinth, and one serves both of the
    // worktop; each back field has its own handler.
    void type(const char* edit, double value) {
        ui[edit].value = value;
        // editSOCKELHINTEN must be tested before the shorter editSOCKEL prefix, which it also
        // matches; with the two swapped, the plinth's back field would reach the left/right
        // handler. Fields matching none of the first three (editAPLLINKS and editAPLRECHTS) fall
        // through to the last branch.
        if (QByteArray(edit).startsWith("editSOCKELHINTEN"))
            accessories::editSOCKELHINTENChange(p);
        else if (QByteArray(edit).startsWith("editSOCKEL"))
            accessories::editSOCKELLINKSChange(p);
        else if (QByteArray(edit).startsWith("editAPLHINTEN"))
            accessories::editAPLHINTENChange(p);
        else
            accessories::editAPLLINKSChange(p);
    }
    // Reads one field of the article's record in tablePOS, found through the IDENT column that
    // holds the article's name; a failed locate is reported as a test failure.
    double pos(SceneObject* article, const char* field) {
        auto& t = p.db().tablePOS;
        EXPECT_TRUE(t.locate("IDENT", article->name));
        return t.asDouble(field);
    }
    // Makes the article the selection, then lets the property panel reload its switches and fields
    // from that article's record.
    void select(SceneObject* article) {
        p.selARTIKEL = article;
        editing::updatePOS(p);
    }
};

// U60D6: B = 60, T = 60; the plinth S_60x49x17 is 49 deep, the worktop
// A_60x60 60 deep.
TEST_F(PlinthWorktop, OverhangFieldsStretchTheFirstPartAndAreStored) {
    // Each case types one value and checks the part it stretches. The cases run in order on the
    // same article, so every expected scale and position includes the overhangs of the cases
    // before it.
    const struct {
        const char* edit;
        double value;
        const char* part;
        glm::vec3 scale, position; // position x, y (z stays)
        const char* field;
    } cases[] = {
        {"editAPLLINKS", 2, "A_60x60", {62.f / 60, 1, 1}, {-2, 0, 0}, "APLLINKS"},
        {"editAPLRECHTS", 3, "A_60x60", {65.f / 60, 1, 1}, {-2, 0, 0}, "APLRECHTS"},
        {"editAPLHINTEN", 4, "A_60x60", {65.f / 60, 64.f / 60, 1}, {-2, 4, 0}, "APLHINTEN"},
        {"editSOCKELHINTEN", 5, "S_60x49x17", {1, 54.f / 49, 1}, {0, 5, 0}, "SOCKELHINTEN"},
        {"editSOCKELLINKS", -1.5, "S_60x49x17", {58.5f / 60, 54.f / 49, 1}, {1.5, 5, 0}, "SOCKELLINKS"},
        {"editSOCKELRECHTS", 150, "S_60x49x17", {208.5f / 60, 54.f / 49, 1}, {1.5, 5, 0}, "SOCKELRECHTS"},
        // back to 0: scale 1 and position 0 at once on that axis
        {"editSOCKELHINTEN", 0, "S_60x49x17", {208.5f / 60, 1, 1}, {1.5, 0, 0}, "SOCKELHINTEN"},
        {"editAPLLINKS", 0, "A_60x60", {63.f / 60, 64.f / 60, 1}, {0, 4, 0}, "APLLINKS"},
        {"editAPLRECHTS", 0, "A_60x60", {1, 64.f / 60, 1}, {0, 4, 0}, "APLRECHTS"},
        // beyond the field's range: brought into it
        {"editAPLHINTEN", 250, "A_60x60", {1, 160.f / 60, 1}, {0, 100, 0}, "APLHINTEN"},
    };
    SceneObject* a = plantest::place(p, "U60D6", 100, 0);
    // The worktop's height is kept so the check at the end can show that no overhang moved it up
    // or down.
    const float worktopZ = child(a, "A_60x60")->position().z;
    // The worktop's texture keeps its density: its texture coordinates are
    // the catalog's times its scale.
    auto texCoords = [](SceneObject* part) {
        // The cast treats the worktop part as a FreeForm, and the texture coordinates of the first
        // object of its mesh are compared vertex by vertex.
        return static_cast<platform::scene::FreeForm*>(part)->mesh()->objects.front().texCoords;
    };
    const auto catalogTexCoords = texCoords(child(a, "A_60x60"));
    ASSERT_FALSE(catalogTexCoords.empty());
    // Traced for the 60-wide worktop: left 2 gives 62/60 and x -2; right 3 then gives (60 + 2 + 3)
    // / 60 = 65/60 with x still -2; back 4 gives 64/60 in depth and y 4. The plinth is 49 deep, so
    // back 5 gives (49 + 5) / 49 = 54/49, and left -1.5 then right 150 give (60 - 1.5 + 150) / 60
    // = 208.5/60.
    for (const auto& c : cases) {
        const std::string what = std::string(c.edit) + " " + std::to_string(c.value);
        type(c.edit, c.value);
        SceneObject* part = child(a, c.part);
        EXPECT_NEAR(part->scale().x, c.scale.x, 1e-5) << what;
        EXPECT_NEAR(part->scale().y, c.scale.y, 1e-5) << what;
        EXPECT_FLOAT_EQ(part->scale().z, 1) << what;
        EXPECT_FLOAT_EQ(part->position().x, c.position.x) << what;
        EXPECT_FLOAT_EQ(part->position().y, c.position.y) << what;
        // The record is compared with the edit field after the handler ran, not with the typed
        // value, so a value the handler brought into range (250 to 100 in the last case) must be
        // stored that way too.
        EXPECT_FLOAT_EQ(pos(a, c.field), ui[c.edit].value) << what;
        // Only the worktop has its texture coordinates checked, each axis scaled by the same
        // factor as the geometry.
        if (QString(c.part).startsWith("A_")) {
            const auto now = texCoords(part);
            ASSERT_EQ(now.size(), catalogTexCoords.size());
            for (size_t i = 0; i < now.size(); ++i) {
                ASSERT_NEAR(now[i].x, catalogTexCoords[i].x * c.scale.x, 1e-4) << what << " vertex " << i;
                ASSERT_NEAR(now[i].y, catalogTexCoords[i].y * c.scale.y, 1e-4) << what << " vertex " << i;
            }
        }
    }
    // The field keeps the value that was brought into range: 250 was stored as 100, giving a depth
    // of (60 + 100) / 60 = 160/60 and y 100.
    EXPECT_FLOAT_EQ(ui["editAPLHINTEN"].value, 100);
    EXPECT_FLOAT_EQ(child(a, "A_60x60")->position().z, worktopZ) << "the worktop stays on the carcase";
    // The edits on the selected article mark the plan as changed.
    EXPECT_TRUE(p.flagGEAENDERT);
}

// The overhangs are written straight into article a's record, bypassing the edit fields, so the
// photo look has to take them from the stored record. Article b is identical, sits beside a and
// has no overhangs, which shows that the values are applied per article.
TEST_F(PlinthWorktop, PhotoLookAppliesTheStoredOverhangs) {
    SceneObject* a = plantest::place(p, "U60D6", 100, 0);
    SceneObject* b = plantest::place(p, "U60D6", 160, 0);
    auto& t = p.db().tablePOS;
    ASSERT_TRUE(t.locate("IDENT", a->name));
    // The record is put into edit mode and posted, so the three values are stored before the photo
    // look reads them.
    t.edit();
    t.setValue("APLLINKS", 2.0);
    t.setValue("APLRECHTS", 3.0);
    t.setValue("SOCKELHINTEN", 5.0);
    t.post();
    views::PHOTOMODUS(p);
    // Left 2 plus right 3 stretch the 60-wide worktop to 65/60 and shift it by the left overhang;
    // back 5 deepens the 49-deep plinth to 54/49 and moves it by 5 in y.
    EXPECT_FLOAT_EQ(child(a, "A_60x60")->scale().x, 65.f / 60);
    EXPECT_FLOAT_EQ(child(a, "A_60x60")->position().x, -2);
    EXPECT_FLOAT_EQ(child(a, "S_60x49x17")->scale().y, 54.f / 49);
    EXPECT_FLOAT_EQ(child(a, "S_60x49x17")->position().y, 5);
    for (const char* part : {"A_60x60", "S_60x49x17"}) {
        EXPECT_EQ(child(b, part)->scale(), glm::vec3(1)) << "the neighbour keeps its " << part;
        EXPECT_EQ(child(b, part)->position().x, 0) << part;
    }
}

// Article a has a plinth with a glass front part and a worktop; the corner article's plinth switch
// also covers the ZV1016 part. Each case switches its accessory off through switchAccessory,
// checks the stored field and the hidden parts, runs the photo look, and then switches the
// accessory on again through the box's own handler.
TEST_F(PlinthWorktop, SwitchesHideAndShowTheirPartsAndPhotoLookKeepsThemOff) {
    SceneObject* a = plantest::place(p, "U60SD6LS", 100, 0);
    SceneObject* corner = plantest::place(p, "UE110L6", 200, 0);
    const struct {
        SceneObject* article;
        const char* box;
        const char* field;
        QStringList parts;     // hidden by the box
        QStringList keptByPhoto; // shown again by the photo look although switched off
    } cases[] = {
        {a, "cbSOCKEL", "SOCKEL", {"S_60x49x17", "S_FRONTGLAS60"}, {"S_FRONTGLAS60"}},
        {a, "cbAPL", "APL", {"A_60x60"}, {}},
        {corner, "cbSOCKEL", "SOCKEL", {"S_110x49x17", "ZV1016"}, {}},
    };
    // The photo look is applied once before the cases, so switching off is checked on articles
    // already shown in it, and each later photo look is a repeat.
    views::PHOTOMODUS(p);
    for (const auto& c : cases) {
        select(c.article);
        // Both boxes must start enabled and ticked, because these articles carry the part and it
        // is switched on.
        ASSERT_TRUE(ui[c.box].enabled && ui[c.box].checked) << c.box;
        // Any box in the cases other than cbSOCKEL is the worktop's cbAPL.
        accessories::switchAccessory(p, c.box == QString("cbSOCKEL") ? accessories::Accessory::Plinth
                                                                     : accessories::Accessory::Worktop,
                                     false);
        // Switching off stores 0 in the record's switch field; switching on through the box's
        // handler below stores 1.
        EXPECT_EQ(pos(c.article, c.field), 0) << c.box;
        for (const QString& n : c.parts)
            EXPECT_FALSE(child(c.article, n)->visible) << c.box << " hides " << n.toStdString();
        // Running the photo look again must not bring back the switched-off parts, except those in
        // keptByPhoto, which here is only the plinth's glass front.
        views::PHOTOMODUS(p);
        for (const QString& n : c.parts)
            EXPECT_EQ(child(c.article, n)->visible, c.keptByPhoto.contains(n)) << "after the photo look: "
                                                                                 << n.toStdString();
        // Selecting again reloads the panel from the record, so the box must now read unticked.
        select(c.article);
        EXPECT_FALSE(ui[c.box].checked) << c.box;
        // the box's own press: ticked means it is being switched on again
        ui[c.box].checked = false;
        if (c.box == QString("cbSOCKEL"))
            accessories::cbSOCKELMouseDown(p);
        else
            accessories::cbAPLMouseDown(p);
        EXPECT_EQ(pos(c.article, c.field), 1) << c.box;
        for (const QString& n : c.parts)
            EXPECT_TRUE(child(c.article, n)->visible) << c.box << " shows " << n.toStdString();
    }
}

// On the lit article only S_60x49x17 is stretched: left 10 gives 70/60, while the glass front
// keeps a width scale below 1 and a depth scale of 1 despite back 4. On the corner article the
// plinth takes right 20 as (110 + 20) / 110, while ZV1016 keeps scale 1 and its position.
TEST_F(PlinthWorktop, OnlyTheFirstPlinthIsStretchedAndZV1016Never) {
    SceneObject* lit = plantest::place(p, "U60SD6LS", 100, 0);
    type("editSOCKELLINKS", 10);
    type("editSOCKELHINTEN", 4);
    EXPECT_FLOAT_EQ(child(lit, "S_60x49x17")->scale().x, 70.f / 60);
    const glm::vec3 glassScale = child(lit, "S_FRONTGLAS60")->scale();
    EXPECT_LT(glassScale.x, 1.0f) << "the glass keeps the front type's scale";
    EXPECT_FLOAT_EQ(glassScale.y, 1);

    // ZV1016's position is recorded before any overhang is typed, so the check at the end can show
    // that it never moved, even after the photo look.
    SceneObject* corner = plantest::place(p, "UE110L6", 200, 0);
    const glm::vec3 zvAt = child(corner, "ZV1016")->position();
    type("editSOCKELRECHTS", 20);
    type("editSOCKELHINTEN", 5);
    views::PHOTOMODUS(p);
    EXPECT_FLOAT_EQ(child(corner, "S_110x49x17")->scale().x, 130.f / 110);
    EXPECT_EQ(child(corner, "ZV1016")->scale(), glm::vec3(1));
    EXPECT_EQ(child(corner, "ZV1016")->position(), zvAt);
}

// H60D5 carries neither part: its box and overhang field are disabled, yet the left-overhang
// handler still writes 7 into the record. APL is expected to read -1, and no child of the article
// gets scaled.
TEST_F(PlinthWorktop, ArticleWithoutThePartKeepsItsPartsButTheRecordIsWritten) {
    SceneObject* wall = plantest::place(p, "H60D5", 100, 0);
    EXPECT_FALSE(ui["cbSOCKEL"].enabled);
    EXPECT_FALSE(ui["editAPLLINKS"].enabled);
    type("editAPLLINKS", 7);
    EXPECT_FLOAT_EQ(pos(wall, "APLLINKS"), 7);
    EXPECT_EQ(pos(wall, "APL"), -1);
    for (int i = 0; i < wall->count(); ++i)
        EXPECT_EQ(wall->child(i)->scale(), glm::vec3(1)) << wall->child(i)->name.toStdString();
}

// The plinth is switched off and a right overhang of 3 typed, then the plan is saved and opened
// again from a temporary folder. The reopened article must show the plinth hidden and the worktop
// at (60 + 3) / 60 = 63/60, and the panel must restore both switches and the overhang.
TEST_F(PlinthWorktop, SwitchedOffPlinthAndOverhangsComeBackWithTheOpenedPlan) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SceneObject* a = plantest::place(p, "U60D6", 100, 0);
    const QString name = a->name;
    accessories::switchAccessory(p, accessories::Accessory::Plinth, false);
    type("editAPLRECHTS", 3);
    const QString file = folder.filePath("SOCKEL.QPL");
    // A path is queued before each of the two calls: one for the save and one for the open.
    ui.files.push_back(file);
    ASSERT_TRUE(plans::Speichern1Click(p));
    ui.files.push_back(file);
    ASSERT_TRUE(plans::ffnen1Click(p));

    // The reopened article is looked up by the name taken before saving.
    SceneObject* opened = platform::scene::findByName(p.FreeForm1, name);
    ASSERT_NE(opened, nullptr);
    views::PHOTOMODUS(p);
    EXPECT_FALSE(child(opened, "S_60x49x17")->visible);
    EXPECT_TRUE(child(opened, "A_60x60")->visible);
    EXPECT_FLOAT_EQ(child(opened, "A_60x60")->scale().x, 63.f / 60);
    select(opened);
    EXPECT_TRUE(ui["cbSOCKEL"].enabled);
    EXPECT_FALSE(ui["cbSOCKEL"].checked);
    EXPECT_TRUE(ui["cbAPL"].checked);
    EXPECT_FLOAT_EQ(ui["editAPLRECHTS"].value, 3);
}

// With no article selected, neither the overhang handler nor the plinth box may change anything.
// This is checked through the plan's changed flag, which is cleared first so that placing the
// article does not count.
TEST_F(PlinthWorktop, NothingHappensWithoutASelection) {
    plantest::place(p, "U60D6", 100, 0);
    p.selARTIKEL = nullptr;
    p.flagGEAENDERT = false;
    type("editAPLLINKS", 7);
    accessories::cbSOCKELMouseDown(p);
    EXPECT_FALSE(p.flagGEAENDERT);
}

} // namespace
