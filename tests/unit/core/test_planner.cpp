// The Planner context before the set-up: named scene objects in their
// places, collision registrations, references that forget destroyed objects.
#include "designed_ui.h"
#include "core/planner.h"

#include <gtest/gtest.h>

using namespace core;
using namespace platform::scene;

TEST(Planner, SceneHasItsNamedObjectsInPlace) {
    testsupport::DesignedUi ui;
    Planner p(ui);
    EXPECT_EQ(p.Raum->parent(), p.GLShadowVolume1);
    EXPECT_EQ(p.FreeForm1->parent(), p.Raum);
    EXPECT_EQ(p.freeformSELFILUM->parent(), &p.GLScene1); // outside the shadow volume
    // Walls lie with their drawn face on the room boundary.
    const struct {
        Box* wall;
        glm::vec3 face;
    } walls[] = {{p.WANDVORN, {225, 125, 0}},
                 {p.WANDHINTEN, {225, 125, 450}},
                 {p.WANDLINKS, {0, 125, 225}},
                 {p.WANDRECHTS, {450, 125, 225}}};
    for (const auto& w : walls) {
        const glm::vec3 c = w.wall->absolutePosition();
        const glm::vec3 half(w.wall->width / 2, w.wall->height / 2, w.wall->depth / 2);
        const glm::vec3 towardsRoom = glm::vec3(225, 125, 225) - c;
        // The face centre is the box centre moved by its half thickness towards the room.
        glm::vec3 face = c;
        if (std::abs(towardsRoom.z) > std::abs(towardsRoom.x))
            face.z += towardsRoom.z > 0 ? half.z : -half.z;
        else
            face.x += towardsRoom.x > 0 ? half.x : -half.x;
        EXPECT_NEAR(face.x, w.face.x, 1e-4) << w.wall->name.toStdString();
        EXPECT_NEAR(face.z, w.face.z, 1e-4) << w.wall->name.toStdString();
    }
    // The 3D camera looks from (500, 170, 500) towards the corner at the origin.
    const glm::vec3 look = p.cam3D->absoluteDirection();
    EXPECT_LT(look.x, -0.7f);
    EXPECT_LT(look.z, -0.7f);
    // Children inherit the pivot's scale (0.1, 2.5, 3).
    EXPECT_NEAR(p.Headlight->absolutePosition().y, 170 + 50 * 2.5f, 1e-3);
    // The templates: by name, library references where the slot is shared.
    ASSERT_NE(p.templateCube("KORPUS"), nullptr);
    EXPECT_TRUE(p.templateCube("KORPUS")->material().refersToLibrary());
    EXPECT_FALSE(p.templateCube("GLAS")->material().refersToLibrary());
    EXPECT_EQ(p.matlibGLOBAL.nameAt(0), "BODEN");
    EXPECT_EQ(p.matlibGLOBAL.nameAt(p.matlibGLOBAL.count() - 1), "MILCHGLAS");
    EXPECT_EQ(p.matlibGLOBAL.count(), 36);
}

TEST(Planner, CollisionParticipantsAndGroups) {
    testsupport::DesignedUi ui;
    Planner p(ui);
    EXPECT_EQ(p.CollisionManager1.participants().size(), 5u); // template + 4 walls
    EXPECT_EQ(p.CollisionManager2.participants().size(), 5u);
    EXPECT_EQ(p.CollisionManager3.participants().size(), 6u); // + ceiling faces
    EXPECT_EQ(p.collision1->collisionIn(&p.CollisionManager1)->group, 1);
    // An article's collision box copies the template without its group.
    auto* colbox = p.FreeForm1->add<Box>();
    colbox->copyCollisionsFrom(*p.collision1);
    ASSERT_NE(colbox->collisionIn(&p.CollisionManager3), nullptr);
    EXPECT_EQ(colbox->collisionIn(&p.CollisionManager3)->group, 0);
    EXPECT_EQ(colbox->collisionIn(&p.CollisionManager2), nullptr);
    colbox->destroy();
    EXPECT_EQ(p.CollisionManager3.participants().size(), 6u);
}

TEST(Planner, SelectionForgetsDestroyedArticles) {
    testsupport::DesignedUi ui;
    Planner p(ui, {"eng"});
    EXPECT_EQ(p.firstArgument(), "ENG");
    auto* a = p.FreeForm1->add<FreeForm>();
    p.selARTIKEL = a;
    p.selGRUPPE.emplace();
    p.selGRUPPE->push_back(a);
    EXPECT_EQ(p.selARTIKEL.get(), a);
    a->destroy();
    EXPECT_EQ(p.selARTIKEL.get(), nullptr);
    ASSERT_TRUE(p.selGRUPPE.has_value());
    EXPECT_EQ(p.selGRUPPE->front().get(), nullptr);
    EXPECT_EQ(p.text("Ja", "Yes"), "Ja");
    p.curSPRACHE = "E";
    EXPECT_EQ(p.text("Ja", "Yes"), "Yes");
}

TEST(ScriptedUi, AnswersFromItsQueues) {
    testsupport::DesignedUi ui;
    ui.answers = {Answer::No};
    ui.inputs = {QString("wuz")};
    EXPECT_EQ(ui.question("Planung speichern?", "Bestätigung"), Answer::No);
    EXPECT_EQ(ui.question("again?", "t"), Answer::Cancel); // queue empty
    EXPECT_EQ(ui.input("Passwort eingeben", "Passwort", ""), QString("wuz"));
    EXPECT_FALSE(ui.input("Passwort eingeben", "Passwort", "").has_value());
    ui["editRAUMBREITE"].text = "450";
    EXPECT_EQ(ui.controls.find("editRAUMBREITE")->text, "450");
}

// The set of controls is the form design's: a declared name works, an
// unknown one throws while strict (tests) and, for a user's session, is made
// with defaults instead of ending the program.
TEST(Controls, OnlyDesignedNamesWhileStrict) {
    testsupport::DesignedUi ui;
    EXPECT_TRUE(ui.controls.strict());
    EXPECT_NO_THROW(ui["editRAUMBREITE"].value = 450);
    EXPECT_NO_THROW(ui["ActiveControl"].text = "viewerAUF");
    EXPECT_THROW(ui["editRAUMBRIETE"], UnknownControl);
    EXPECT_FALSE(ui.controls.contains("editRAUMBRIETE"));
    const auto before = ui.controls.stamp();

    ui.controls.setStrict(false);
    ControlState& phantom = ui["editRAUMBRIETE"];
    EXPECT_EQ(phantom.name, "editRAUMBRIETE");
    EXPECT_EQ(&ui["editRAUMBRIETE"], &phantom);
    EXPECT_NE(ui.controls.stamp(), before);
}

TEST(Controls, StrictFromTheEnvironment) {
    const QByteArray old = qgetenv("QPL_STRICT_CONTROLS");
    for (const auto& [value, strict] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"", false}}) {
        qputenv("QPL_STRICT_CONTROLS", value);
        Controls controls;
        EXPECT_EQ(controls.strict(), strict) << value;
        controls.declare("buttonSTART");
        EXPECT_NO_THROW(controls["buttonSTART"]);
    }
    qputenv("QPL_STRICT_CONTROLS", old);
}
