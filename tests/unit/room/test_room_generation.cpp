// Room generation on a real catalog (floor and ceiling tiles from its MESH
// table): the panel, reading and clamping, refusing non-numbers, the outside
// warning, room geometry and textures, camera, lights and sliders.
#include "designed_ui.h"
#include "articles/article_assembly.h"
#include "catalog/catalog_access.h"
#include "demo_catalog.h"
#include "selection/highlight.h"
#include "room/room_generation.h"
#include "room/room_numbers.h"
#include "room/room_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::scene;

namespace {

// Compares component by component within tol and names the axis that differs.
void expectVec(const glm::vec3& actual, const glm::vec3& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
    EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}

// Each test starts with the shared demo catalog opened into p, the floor and ceiling tiles loaded
// from its MESH table, and the room panel set up last.
class RoomGeneration : public ::testing::Test {
protected:
    void SetUp() override {
        plannertest::DemoCatalog::shared().open(p);
        catalog::loadMesh(p, *p.BODEN, "BODEN");
        catalog::loadMesh(p, *p.DECKE, "DECKE");
        room::setupRoomPanel(p);
    }
    // Fills the three edit fields and calls GENERIERERAUM directly, returning its result, which is
    // false when a field holds no number.
    bool generate(const QString& w, const QString& d, const QString& h) {
        ui["editRAUMBREITE"].text = w;
        ui["editRAUMTIEFE"].text = d;
        ui["editRAUMHOEHE"].text = h;
        return room::GENERIERERAUM(p);
    }
    // World corners of a floor or ceiling tile.
    static std::pair<glm::vec3, glm::vec3> worldBounds(const FreeForm* tile) {
        const glm::vec3 a = tile->localToAbsolute(tile->mesh()->min), b = tile->localToAbsolute(tile->mesh()->max);
        // Taking the componentwise min and max keeps the pair ordered even when the tile's
        // transform flips an axis.
        return {glm::min(a, b), glm::max(a, b)};
    }

    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

TEST_F(RoomGeneration, PanelOffersTheStepsAndShowsTheRoom) {
    EXPECT_FALSE(ui["panelRAUM"].visible);
    const auto& width = ui["editRAUMBREITE"];
    // Width and depth offer 180 to 900 in steps of 15, which is (900 − 180) / 15 + 1 = 49 entries.
    // Height offers 29 entries from 210 to 350.
    ASSERT_EQ(width.items.size(), 49);
    EXPECT_EQ(width.items.front(), "180");
    EXPECT_EQ(width.items[1], "195");
    EXPECT_EQ(width.items.back(), "900");
    EXPECT_EQ(width.text, "450");
    EXPECT_EQ(width.items.at(width.itemIndex), "450");
    EXPECT_EQ(width.pageSize, room::kRoomListRows);
    EXPECT_EQ(ui["editRAUMTIEFE"].items, width.items);
    const auto& height = ui["editRAUMHOEHE"];
    ASSERT_EQ(height.items.size(), 29);
    EXPECT_EQ(height.items.front(), "210");
    EXPECT_EQ(height.items.back(), "350");
    EXPECT_EQ(height.text, "250");
    EXPECT_EQ(ui["labelRAUMMASSE"].text, "Raummaße");
    EXPECT_EQ(ui["Label14"].text, "(210-350cm)");
    // Setting up the panel again after switching to English relabels it.
    p.curSPRACHE = "E";
    room::setupRoomPanel(p);
    EXPECT_EQ(ui["buttonGENERIERERAUM"].text, "Generate room");
}

TEST_F(RoomGeneration, ClampsAndWritesBackTheStoredSingles) {
    // Width and depth are clamped to 180–900 and height to 210–350 (209,5 → 210, 1000 → 900). Both
    // decimal separators and surrounding spaces are accepted in either language. The stored single
    // is written back with the language's separator and its float digits, so 457,3 shows as
    // 457,299987792969.
    const struct {
        const char* language;
        const char* in[3];
        float stored[3];
        const char* shown[3];
    } cases[] = {
        {"D", {"100", "450", "400"}, {180, 450, 350}, {"180", "450", "350"}},
        {"D", {"457", "1000", "209,5"}, {457, 900, 210}, {"457", "900", "210"}},
        {"D", {"457,3", " 180.0 ", "250"}, {457.3f, 180, 250}, {"457,299987792969", "180", "250"}},
        {"E", {"457.3", "450,5", "350"}, {457.3f, 450.5f, 350}, {"457.299987792969", "450.5", "350"}},
    };
    const char* fields[] = {"editRAUMBREITE", "editRAUMTIEFE", "editRAUMHOEHE"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in[0]);
        p.curSPRACHE = c.language;
        ui.repaints.clear();
        ASSERT_TRUE(generate(c.in[0], c.in[1], c.in[2]));
        EXPECT_EQ(p.raumBREITE, c.stored[0]);
        EXPECT_EQ(p.raumTIEFE, c.stored[1]);
        EXPECT_EQ(p.raumHOEHE, c.stored[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ui[fields[i]].text, c.shown[i]);
            // Every field is repainted, even one whose text stays the same.
            EXPECT_NE(std::find(ui.repaints.begin(), ui.repaints.end(), fields[i]), ui.repaints.end());
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RoomGeneration, NonNumberChangesNothing) {
    articles::LADEARTIKEL(p, "U60", true, 100, 100, 0, 0);
    ui["panelRAUM"].visible = true;
    ui["editRAUMBREITE"].text = "300";
    ui["editRAUMTIEFE"].text = "4x0";
    ui["editRAUMHOEHE"].text = "";
    ui.messages.clear();
    // The message names each field that holds no number, with its text in quotes, and leaves out
    // the valid width. Room, field texts and selection stay as they were.
    room::buttonGENERIERERAUMClick(p);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains("Tiefe \"4x0\"")) << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[0].contains("Höhe \"\""));
    EXPECT_FALSE(ui.messages[0].contains("Breite"));
    EXPECT_EQ(p.raumBREITE, 450);
    EXPECT_EQ(p.WANDVORN->width, 450);
    EXPECT_EQ(ui["editRAUMBREITE"].text, "300");
    EXPECT_NE(p.selARTIKEL.get(), nullptr); // not even the selection changed
    EXPECT_TRUE(ui["panelRAUM"].visible);   // left open for correcting
    p.curSPRACHE = "E";
    // In English the message opens with the English wording and field name.
    EXPECT_FALSE(generate("abc", "450", "250"));
    EXPECT_TRUE(ui.messages.back().startsWith("Not a valid number: width \"abc\""));
}

// The room size is part of the saved plan: the button marks the plan as
// changed when the room really got another size, not when it stayed or the
// panel held no number.
TEST_F(RoomGeneration, ButtonMarksThePlanChangedWhenTheSizeChanges) {
    // The panel's starting texts describe the room p already has, so the first case changes
    // nothing.
    const QString W = ui["editRAUMBREITE"].text, D = ui["editRAUMTIEFE"].text, H = ui["editRAUMHOEHE"].text;
    const struct {
        QString width, depth, height;
        bool changed;
    } cases[] = {
        {W, D, H, false},         // the same room again
        {"460", D, H, true},      // wider
        {"460", D, "251", true},  // higher
        {"4x0", D, H, false},     // no number: nothing happens
        {"460", D, "251", false}, // the size it already has
        {"100", D, "251", true},  // clamped to 180, still another size
    };
    // Cases run in order on one planner, so each compares with the room the previous one left. The
    // fifth repeats the third's 460 × 251 because the fourth failed, and the last clamps 100 to
    // 180, which still differs from 460.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.width + " " + c.height).toStdString());
        // The flag is cleared before each click, so only that click can set it.
        p.flagGEAENDERT = false;
        ui["editRAUMBREITE"].text = c.width;
        ui["editRAUMTIEFE"].text = c.depth;
        ui["editRAUMHOEHE"].text = c.height;
        room::buttonGENERIERERAUMClick(p);
        EXPECT_EQ(p.flagGEAENDERT, c.changed);
    }
}

TEST_F(RoomGeneration, WarnsOnceAboutArticlesOutsideAndLeavesThemThere) {
    const char* warning = "Achtung! Es befinden sich nun Artikel außerhalb des Raumes.\r"
                          "Es kann sein, daß diese nun nicht mehr sichtbar sind.";
    // Room points (x, d) of the articles' origins; the room becomes 300 x 450.
    const struct {
        std::vector<glm::vec2> articles;
        int messages;
    } cases[] = {
        {{{100, 100}, {300, 300}, {50, 450}}, 0}, // exactly on the right or back wall: inside
        {{{100, 100}, {300, 300}, {320, 200}, {380, 100}, {50, 451}}, 1},
        {{{50, 460}}, 1}, // reaching into the back wall
    };
    // Each case builds its own planner q, so articles from earlier cases do not count. Origins
    // exactly on x = 300 or d = 450 are inside, 451 or x 320 are outside, and several outside
    // articles still give one warning.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.articles.size());
        testsupport::DesignedUi ui2;
        core::Planner q(ui2);
        plannertest::DemoCatalog::shared().open(q);
        std::vector<FreeForm*> placed;
        for (const glm::vec2& at : c.articles)
            placed.push_back(articles::LADEARTIKEL(q, "U60", false, at.x, at.y, 0, 0));
        ui2["editRAUMBREITE"].text = "300";
        ui2["editRAUMTIEFE"].text = "450";
        ui2["editRAUMHOEHE"].text = "250";
        ui2.messages.clear();
        ASSERT_TRUE(room::GENERIERERAUM(q));
        ASSERT_EQ(static_cast<int>(ui2.messages.size()), c.messages);
        if (c.messages) {
            EXPECT_EQ(ui2.messages[0], warning);
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            // The room change moves no article: x stays, and position y stays the negated depth
            // coordinate.
            EXPECT_EQ(placed[i]->position().x, c.articles[i].x);
            EXPECT_EQ(placed[i]->position().y, -c.articles[i].y);
        }
        // The walls moved; an article now reaching into the right wall is
        // marked by the collision warning, one well inside is neutral.
        EXPECT_FLOAT_EQ(q.WANDRECHTS->position().x, 307.5f);
        // 307.5 is 300 plus half the 15-thick wall. placed[0] at (100, 100) stays neutral and
        // placed[1] at (300, 300) takes the collision colour.
        if (c.articles.size() > 1) {
            EXPECT_EQ(placed[0]->material().own().front.emission, selection::kNeutralColour);
            EXPECT_EQ(placed[1]->material().own().front.emission, selection::kCollisionColour);
        }
    }
    // Back on the fixture's planner in English: an article at x 500 lies outside a room 450 wide
    // and gives the English warning.
    p.curSPRACHE = "E";
    articles::LADEARTIKEL(p, "U60", false, 500, 100, 0, 0);
    ui.messages.clear();
    ASSERT_TRUE(generate("450", "450", "250"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Warning! There are objects outside the room.\rMay be they are no longer visible.");
}

TEST_F(RoomGeneration, WallsFloorAndCeilingCoverTheRoom) {
    const struct {
        float W, D, H;
    } rooms[] = {{450, 450, 250}, {300, 420, 280}, {900, 180, 210}};
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.W);
        ASSERT_TRUE(generate(QString::number(r.W), QString::number(r.D), QString::number(r.H)));
        // The drawn face of each wall lies on the room boundary.
        const struct {
            Box* wall;
            glm::vec3 size, centre;
        } walls[] = {
            {p.WANDVORN, {r.W, r.H, 15}, {r.W / 2, r.H / 2, -7.5f}},
            {p.WANDHINTEN, {r.W, r.H, 15}, {r.W / 2, r.H / 2, r.D + 7.5f}},
            {p.WANDLINKS, {15, r.H, r.D}, {-7.5f, r.H / 2, r.D / 2}},
            {p.WANDRECHTS, {15, r.H, r.D}, {r.W + 7.5f, r.H / 2, r.D / 2}},
        };
        // Walls are 15 thick and sit outside the room, so each centre lies 7.5 beyond its
        // boundary. For example, the back wall of the 300 × 420 room is centred at z 427.5.
        for (const auto& w : walls) {
            SCOPED_TRACE(w.wall->name.toStdString());
            expectVec({w.wall->width, w.wall->height, w.wall->depth}, w.size);
            expectVec(w.wall->absolutePosition(), w.centre);
        }
        // The floor tile spans 0..W by 0..D at height 0, and the ceiling spans the same at height
        // H.
        const auto [floorLo, floorHi] = worldBounds(p.BODEN);
        expectVec(floorLo, {0, 0, 0});
        expectVec(floorHi, {r.W, 0, r.D});
        const auto [ceilLo, ceilHi] = worldBounds(p.DECKE);
        expectVec(ceilLo, {0, r.H, 0});
        expectVec(ceilHi, {r.W, r.H, r.D});

        // Floor, grid and wall textures repeat once per 100, so a 300 × 420 room gives a scale of
        // 3 × 4.2. Floor and grid are shifted by D/100 in opposite directions. The walls keep 2.5
        // vertically whatever the height, and the ceiling stays at 2 × 2.
        const Texture& boden = p.matlibGLOBAL.find("BODEN")->texture;
        expectVec(boden.scale, {r.W / 100, r.D / 100, 1});
        EXPECT_FLOAT_EQ(boden.offset.y, r.D / 100);
        const Texture& raster = p.matlibGLOBAL.find("RASTER")->texture;
        expectVec(raster.scale, {r.W / 100, r.D / 100, 1});
        EXPECT_FLOAT_EQ(raster.offset.y, -r.D / 100);
        expectVec(p.matlibGLOBAL.find("WAND")->texture.scale, {r.W / 100, 2.5f, 1});
        expectVec(p.matlibGLOBAL.find("WAND2")->texture.scale, {r.D / 100, 2.5f, 1});
        expectVec(p.matlibGLOBAL.find("DECKE")->texture.scale, {2, 2, 1});
    }
}

TEST_F(RoomGeneration, CameraLightsAndSlidersFollowTheRoom) {
    // sceneScale is 450 divided by the larger of width and depth, minus 0.07: 450 / 900 − 0.07 =
    // 0.43. The light sits over the room middle, with each half rounded half to even.
    const struct {
        float W, D;
        float sceneScale;
        int midX, midZ; // halves rounded to even
    } cases[] = {
        {450, 450, 0.93f, 225, 225},
        {195, 225, 450.0f / 225 - 0.07f, 98, 112}, // 97.5 -> 98, 112.5 -> 112
        {197, 183, 450.0f / 197 - 0.07f, 98, 92},  // 98.5 -> 98, 91.5 -> 92
        {900, 300, 0.43f, 450, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.W);
        ASSERT_TRUE(generate(QString::number(c.W), QString::number(c.D), "250"));
        EXPECT_FLOAT_EQ(p.camAUF->sceneScale, c.sceneScale);
        EXPECT_FLOAT_EQ(p.aufSKALA, c.sceneScale);
        // The top camera looks down from 9000 above the unrounded room centre.
        expectVec(p.camAUF->absolutePosition(), {c.W / 2, 9000, c.D / 2});
        expectVec(p.SPOTLICHT01->absolutePosition(), {float(c.midX), 250, float(c.midZ)});
        expectVec(p.BlickfangSHADOW->absolutePosition(), {float(c.midX), 500, float(c.midZ)});
        EXPECT_FLOAT_EQ(p.BlickfangSHADOW->turnAngle(), 0);
        EXPECT_FLOAT_EQ(p.camSHADOW->pitchAngle(), -60);
        // Slider ranges are the rounded width and depth, and their positions are the rounded
        // halves, the same as the light's.
        EXPECT_EQ(ui["trackbarLICHTX"].maximum, room::roundHalfEven(c.W));
        EXPECT_EQ(ui["trackbarLICHTX"].position, c.midX);
        EXPECT_EQ(ui["trackbarLICHTZ"].maximum, room::roundHalfEven(c.D));
        EXPECT_EQ(ui["trackbarLICHTZ"].position, c.midZ);
    }
}

// roundHalfEven sends exact halves to the even neighbour, also below zero (−2.5 → −2), and rounds
// everything else to the nearest integer.
TEST(RoomNumbers, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in;
        int out;
    } cases[] = {{97.5, 98}, {112.5, 112}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-2.5, -2}, {225, 225}};
    for (const auto& c : cases)
        EXPECT_EQ(room::roundHalfEven(c.in), c.out) << c.in;
    // readDimension accepts a decimal comma but refuses thousands separators and "nan".
    EXPECT_FALSE(room::readDimension("1.000,5").has_value());
    EXPECT_FALSE(room::readDimension("nan").has_value());
    EXPECT_DOUBLE_EQ(*room::readDimension("12,25"), 12.25);
}

} // namespace
