// Article assembly on a real catalog file: names and serial numbers, the
// placeholder for unknown numbers, the collision box, the connection points,
// placement with and without the catalog height, measures.
#include "designed_ui.h"
#include "articles/article_assembly.h"
#include "articles/article_measures.h"
#include "demo_catalog.h"
#include "selection/highlight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform::scene;
using articles::LADEARTIKEL;

namespace {

// Compares each component within tol and labels a failure with its axis.
void expectVec(const glm::vec3& actual, const glm::vec3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
    EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}

// Every test gets a new planner on its own fake UI, with the shared catalog opened into it. ui is
// declared before p, so p{ui} receives an object that is already built.
class Assembly : public ::testing::Test {
protected:
    void SetUp() override { plannertest::DemoCatalog::shared().open(p); }

    // By default the article goes to room point (100, 50) at height 0, with no roll and with the
    // catalog height.
    FreeForm* load(const QString& artnr, bool catalogHeight = true, float x = 100, float y = 50, float z = 0,
                   float roll = 0) {
        return LADEARTIKEL(p, artnr, catalogHeight, x, y, z, roll);
    }
    // Searches direct children only and returns the first one with that name, or nullptr.
    static SceneObject* child(SceneObject* o, const QString& name) {
        for (int i = 0; i < o->count(); ++i)
            if (o->child(i)->name == name)
                return o->child(i);
        return nullptr;
    }

    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

TEST_F(Assembly, NamesCountOnAndTheLastArticleIsSelected) {
    // Both flags are cleared first, so the test shows that loading sets them again. The counter
    // numbers the articles 1001 and 1002, and each name is ARTIKEL_, the number and the counter.
    p.flagGEAENDERT = false;
    p.flagNEUBERECHNEN = false;
    FreeForm* first = load("U60");
    FreeForm* second = load("EHERD60");
    EXPECT_EQ(first->name, "ARTIKEL_U60_1001");
    EXPECT_EQ(second->name, "ARTIKEL_EHERD60_1002");
    EXPECT_EQ(p.cntARTIKEL, 1002);
    EXPECT_TRUE(p.flagGEAENDERT);
    EXPECT_TRUE(p.flagNEUBERECHNEN);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    // Only the new one is selected and highlighted; the previous one went neutral.
    EXPECT_EQ(p.selARTIKEL.get(), second);
    EXPECT_EQ(second->material().own().front.emission, selection::kSelectedColour);
    EXPECT_EQ(first->material().own().front.emission, selection::kNeutralColour);
    EXPECT_EQ(second->parent(), p.FreeForm1);
    EXPECT_TRUE(second->visible);
    // Own look: the MatGLSphere copy with the article's map and its shape mesh.
    const Material& m = first->material().own();
    EXPECT_FLOAT_EQ(m.front.diffuse.a, 0.75f);
    EXPECT_EQ(m.blending, BlendingMode::Transparency);
    EXPECT_EQ(m.texture.image.size(), plannertest::DemoCatalog::textureSize("MAP_U60"));
    EXPECT_EQ(first->tag, 1);
    ASSERT_NE(first->mesh(), nullptr);
    EXPECT_FLOAT_EQ(articles::MESHBREITE(first), 60);
    // The status line shows the last article's ARTNRNEU and German T1.
    EXPECT_EQ(ui["statuslabel"].text, "EHERD 60 Einbauherd");
}

TEST_F(Assembly, StatusLineIsEnglishInEnglishMode) {
    p.curSPRACHE = "E";
    load("U60");
    EXPECT_EQ(ui["statuslabel"].text, "U 60 Base unit 60");
}

TEST_F(Assembly, UnknownNumberBuildsThePlaceholderWithOneMessage) {
    p.curSPRACHE = "E";
    // An unknown number yields the FRAGEZEICHEN article, named after it, plus one message naming
    // the missing number.
    FreeForm* a = load("GIBTSNICHT");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "GIBTSNICHT no longer available!");
    EXPECT_EQ(a->name, "ARTIKEL_FRAGEZEICHEN_1001");
    ASSERT_NE(child(a, "KORPUS_BODEN"), nullptr); // the placeholder's own parts
}

TEST_F(Assembly, CollisionBoxBySizeKindAndName) {
    const struct {
        const char* artnr;
        bool hasBox;
        glm::vec3 size;   // width, height, depth
        glm::vec3 centre; // in the article frame
    } cases[] = {
        {"U60", true, {59.7f, 77.7f, 55.7f}, {30, -28, 39}},
        {"EHERD60", false, {}, {}},
        // from the shape mesh (x -50..40 -> 50, depth 30) and the catalog height 90, plus 5
        {"xxWANGE", true, {55, 95, 35}, {20, -15, 45}},
    };
    // U60's box is 0.3 smaller than its catalog 60 × 78 × 56 on each side and centred at half the
    // width, minus half the depth and half the height. EHERD60 (TYP EGERAET) gets no box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.artnr);
        FreeForm* a = load(c.artnr, false, 0, 0, 0);
        auto* box = dynamic_cast<Box*>(child(a, "COLBOX"));
        ASSERT_EQ(box != nullptr, c.hasBox);
        if (!box)
            continue;
        EXPECT_NEAR(box->width, c.size.x, 1e-4);
        EXPECT_NEAR(box->height, c.size.y, 1e-4);
        EXPECT_NEAR(box->depth, c.size.z, 1e-4);
        expectVec(box->position(), c.centre);
        EXPECT_FALSE(box->visible);
        // Height along the article's Z, depth along its Y.
        const auto e = box->localExtent();
        const glm::vec3 top = box->localToAbsolute({0, e.max.y, 0}) - box->localToAbsolute({0, 0, 0});
        EXPECT_NEAR(std::abs(top.y), c.size.y / 2, 1e-3);
        // The box is registered with managers 1 and 3 (in group 0) but not with 2, which holds the
        // connection points.
        ASSERT_NE(box->collisionIn(&p.CollisionManager1), nullptr);
        ASSERT_NE(box->collisionIn(&p.CollisionManager3), nullptr);
        EXPECT_EQ(box->collisionIn(&p.CollisionManager3)->group, 0);
        EXPECT_EQ(box->collisionIn(&p.CollisionManager2), nullptr);
    }
}

TEST_F(Assembly, ConnectionPointsFromMillimetreTexts) {
    const struct {
        const char* artnr;
        const char* point;
        bool present;
        glm::vec3 at;
        bool shown;
    } cases[] = {
        {"U60", "ANSCHLUSSUHL", true, {0, 0, 0}, false},
        {"U60", "ANSCHLUSSUHR", true, {60, 0, 0}, false},
        {"U60", "ANSCHLUSSUHM", false, {}, false},
        {"U60", "ANSCHLUSSUVL", false, {}, false},
        {"UP300", "ANSCHLUSSUHL", true, {30, -5, 0}, false},
        {"UP300", "ANSCHLUSSUHR", true, {60.05f, 0, 0}, false},
        {"UP300", "ANSCHLUSSUHM", true, {30, 0, 0}, false},
        {"yySBLENDE", "ANSCHLUSSUVL", true, {0, -30, 0}, true},
        {"yySBLENDE", "ANSCHLUSSUVR", true, {30, -30, 0}, true},
        {"yySBLENDE", "ANSCHLUSSUHL", true, {0, 0, 0}, false},
        {"WELE60", "ANSCHLUSSUVR", true, {60, -2, 0}, true},
    };
    // The texts are in millimetres and the second value measures into the article, so UP300's
    // "300;50" gives (30, -5, 0) and "600,5;0" gives x 60.05. U60's empty texts still give UHL at
    // 0 and UHR at its width of 60, but no UHM.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.artnr) + " " + c.point);
        FreeForm* a = load(c.artnr, false, 0, 0, 0);
        auto* point = dynamic_cast<Cylinder*>(child(a, c.point));
        ASSERT_EQ(point != nullptr, c.present);
        if (!point)
            continue;
        expectVec(point->position(), c.at);
        EXPECT_EQ(point->visible, c.shown);
        // Each point is a wireframe cylinder 2000 high with radius 2 and four sides, collidable in
        // manager 2.
        EXPECT_FLOAT_EQ(point->height, 2000);
        EXPECT_FLOAT_EQ(point->topRadius, 2);
        EXPECT_EQ(point->slices, 4);
        // Upright: the cylinder's axis is the world's vertical.
        expectVec(point->absoluteUp(), {0, -1, 0});
        EXPECT_EQ(point->material().own().polygonMode, PolygonMode::Lines);
        ASSERT_NE(point->collisionIn(&p.CollisionManager2), nullptr);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Assembly, UnreadableConnectionPointIsReportedAndDefaulted) {
    // DEFEKT's UHL "30050" has no separator: exactly one message mentions it, and the point falls
    // back to the article origin.
    FreeForm* a = load("DEFEKT", false, 0, 0, 0);
    const auto mentions = [&](const char* text) {
        return std::count_if(ui.messages.begin(), ui.messages.end(),
                             [&](const QString& m) { return m.contains(text); });
    };
    EXPECT_EQ(mentions("30050"), 1);
    ASSERT_NE(child(a, "ANSCHLUSSUHL"), nullptr);
    expectVec(child(a, "ANSCHLUSSUHL")->position(), {0, 0, 0});
}

TEST_F(Assembly, PlacementWithAndWithoutCatalogHeight) {
    const struct {
        bool catalogHeight;
        float z, roll;
        glm::vec3 position;
    } cases[] = {
        {true, 99, 0, {120, -35, 10}},   // ABSTANDBODEN 10, Z ignored
        {false, 99, 90, {120, -35, 99}}, // Z used, ABSTANDBODEN ignored
        {false, 0, -90, {120, -35, 0}},
    };
    for (const auto& c : cases) {
        // With the catalog height, U60's ABSTANDBODEN of 10 sets the height and z is ignored;
        // without it, z is used. The local y is the negated room depth, so 35 becomes -35.
        FreeForm* a = load("U60", c.catalogHeight, 120, 35, c.z, c.roll);
        expectVec(a->position(), c.position);
        EXPECT_FLOAT_EQ(a->rollAngle(), c.roll);
        // The plan frame: room point (120, d = 35) at height z.
        expectVec(a->absolutePosition(), {120, c.position.z, 35});
    }
}

TEST_F(Assembly, MeasuresFollowScaleAndCatalog) {
    FreeForm* a = load("xxWANGE", false, 10, 20, 0);
    a->setScale({2, 1, 0.5f});
    EXPECT_FLOAT_EQ(articles::MESHBREITE(a), 100); // max(|-50|, 40) * 2
    // The depth keeps its 30 under a y scale of 1, and the mesh height of 100 (z from 0 to 100)
    // halves to 50.
    EXPECT_FLOAT_EQ(articles::MESHTIEFE(a), 30);
    EXPECT_FLOAT_EQ(articles::MESHHOEHE(a), 50);
    EXPECT_FLOAT_EQ(articles::REALHOEHE(p, a), 45); // catalog 90 * 0.5

    // UP300 placed at room point (100, 50) and turned by 90.
    FreeForm* b = load("UP300", false, 100, 50, 0, 90);
    // Right back point (60.05, 0) turned by 90 in the plan: towards smaller d.
    expectVec(articles::ANSCHLUSSRECHTS(b), {100, 0, 50 - 60.05f}, 1e-3f);
}

} // namespace
