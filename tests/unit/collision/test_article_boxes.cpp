// Collision boxes of articles in the collision-warning check: neighbours
// and walls that only touch do not collide, turned articles are oriented
// boxes.
#include "kitchen_scene.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

using namespace kitchen;

namespace {

struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
};

// World bounds of a box object from its eight corners, computed here
// independently of the collision code.
Bounds worldBounds(const SceneObject* object) {
    const auto e = object->localExtent();
    Bounds b;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? e.max.x : e.min.x, i & 2 ? e.max.y : e.min.y,
                               i & 4 ? e.max.z : e.min.z);
        const glm::vec3 p = object->localToAbsolute(corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

bool overlap(const Bounds& a, const Bounds& b) {
    for (int i = 0; i < 3; ++i)
        if (a.min[i] >= b.max[i] || b.min[i] >= a.max[i])
            return false;
    return true;
}

} // namespace

TEST(ArticleBoxes, NeighboursCollideOnlyWhenOverlappingMoreThanTheBoxMargin) {
    // A 60 x 60 x 85 cabinet A at x 100, d 100; B beside, behind or above it.
    const QString ab = "ARTIKEL_A.COLBOX | ARTIKEL_B.COLBOX", ba = "ARTIKEL_B.COLBOX | ARTIKEL_A.COLBOX";
    const struct {
        char axis;
        float offset;
        QString expected;
    } cases[] = {
        {'x', 60, ""},     // side by side, exactly touching
        {'x', 59.7f, ""},  // the collision boxes touch
        {'x', 59.69f, ab}, // 0.01 overlap of the boxes
        {'x', 59, ab},     // 1 cm overlap
        {'x', -59, ab},    // from the left; same d, registration order
        {'x', -60, ""},    {'d', 60, ""}, {'d', 59.69f, ab},
        {'d', -59, ba},                                   // B in front: smaller d, reported first
        {'d', -60, ""},    {'z', 85, ""},                 // stacked
        {'z', 84.7f, ""},  {'z', 84, ab}, {'z', 140, ""}, // a wall unit above
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.axis) + " " + std::to_string(c.offset));
        KitchenScene scene;
        scene.addArticle("ARTIKEL_A", 100, 100);
        scene.addArticle("ARTIKEL_B", 100 + (c.axis == 'x' ? c.offset : 0),
                         100 + (c.axis == 'd' ? c.offset : 0), c.axis == 'z' ? c.offset : 0);
        const QStringList expected = c.expected.isEmpty() ? QStringList() : QStringList{c.expected};
        EXPECT_EQ(labels(collect(scene.manager3)), expected);
    }
}

TEST(ArticleBoxes, ArticleAgainstAWallCollidesOnlyWhenReachingIntoIt) {
    // Room 450 x 450; a 60 x 60 cabinet with its back-left corner at (x, d).
    const QString a = "ARTIKEL_A.COLBOX";
    const struct {
        float x, d;
        QStringList expected;
    } cases[] = {
        {0, 100, {}},      // exactly against WANDLINKS
        {-0.15f, 100, {}}, // collision box touches the wall
        {-0.16f, 100, {"WANDLINKS | " + a}},
        {-0.2f, 100, {"WANDLINKS | " + a}},
        {390, 100, {}}, // against WANDRECHTS
        {390.2f, 100, {"WANDRECHTS | " + a}},
        {100, 0, {}}, // back against WANDVORN
        {100, -0.2f, {"WANDVORN | " + a}},
        {100, 390, {}}, // front against WANDHINTEN
        {100, 390.2f, {a + " | WANDHINTEN"}},
        {-0.2f, -0.2f, {"WANDVORN | " + a, a + " | WANDLINKS"}}, // in the corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.d));
        KitchenScene scene;
        scene.addArticle("ARTIKEL_A", c.x, c.d);
        EXPECT_EQ(labels(collect(scene.manager3)), c.expected);
        // The wall-turning check sees the same contacts.
        EXPECT_EQ(labels(collect(scene.manager1)), c.expected);
    }
}

TEST(ArticleBoxes, QuarterTurnedArticleOccupiesItsTurnedFootprint) {
    // A 100 wide, 40 deep cabinet at (200, 300) turned by ±90 and a 20 x 20
    // probe cabinet.  Turned by 90 it covers x 200..240, d 200..300; by −90
    // x 160..200, d 300..400; unturned it would cover x 200..300, d 300..340.
    const struct {
        float roll, probeX, probeD;
        bool collides;
    } cases[] = {
        {90, 210, 260, true},   {90, 250, 310, false},  {90, 170, 350, false},
        {-90, 210, 260, false}, {-90, 250, 310, false}, {-90, 170, 350, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.roll) + ": " + std::to_string(c.probeX) + ", " +
                     std::to_string(c.probeD));
        KitchenScene scene;
        scene.addArticle("ARTIKEL_T", 200, 300, 0, {100, 40, 85}, c.roll);
        scene.addArticle("ARTIKEL_P", c.probeX, c.probeD, 0, {20, 20, 85});
        EXPECT_EQ(collect(scene.manager3).size(), c.collides ? 1u : 0u);
    }
}

TEST(ArticleBoxes, HalfTurnedArticlesAreOrientedBoxes) {
    // Two 60 x 60 cabinets turned by 45, B beside A along A's right vector
    // with a gap between the articles; their axis-aligned bounds overlap in
    // every case, the oriented boxes only when the articles overlap by more
    // than the 0.3 margin.
    const struct {
        float gap;
        bool collides;
    } cases[] = {{1, false}, {0, false}, {-0.3f, false}, {-0.31f, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        KitchenScene scene;
        SceneObject* a = scene.addArticle("ARTIKEL_A", 200, 200, 0, {}, 45);
        const glm::vec3 p = a->position() + a->rightVector() * (60 + c.gap);
        SceneObject* b = scene.addArticle("ARTIKEL_B", p.x, -p.y, 0, {}, 45);
        ASSERT_TRUE(overlap(worldBounds(KitchenScene::colbox(a)), worldBounds(KitchenScene::colbox(b))));
        EXPECT_EQ(collect(scene.manager3).size(), c.collides ? 1u : 0u);
    }
}
