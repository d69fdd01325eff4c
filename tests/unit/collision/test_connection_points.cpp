// Connection points in the object-snap check: tall thin cylinders whose
// contact is decided in plan, whatever their heights, and their contact
// with the walls.
#include "kitchen_scene.h"

#include <gtest/gtest.h>

using namespace kitchen;

TEST(ConnectionPoints, PointsTouchWithinFourCentimetresInPlanAtAnyHeight) {
    // Base cabinet B at (100, 100): its right back point lies at (160, 100).
    // Cabinet W is placed so that its left back point lies at
    // (160 + dx, 100 + dd), at height z.
    const QString bw = "ARTIKEL_B.ANSCHLUSSUHR | ARTIKEL_W.ANSCHLUSSUHL";
    const QString wb = "ARTIKEL_W.ANSCHLUSSUHL | ARTIKEL_B.ANSCHLUSSUHR";
    const struct {
        float dx, dd, z;
        QString expected;
    } cases[] = {
        {4, 4, 140, bw},                    // wall unit above the base unit
        {4, 4, 0, bw},   {-4, -4, 140, wb}, // W's point has the smaller d
        {3, 0, 140, bw}, {4, 0, 900, bw},   {5, 0, 140, ""}, {0, 5, 140, ""}, {4.5f, 4, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dd) + " at " + std::to_string(c.z));
        KitchenScene scene;
        scene.addArticle("ARTIKEL_B", 100, 100);
        scene.addArticle("ARTIKEL_W", 160 + c.dx, 100 + c.dd, c.z, {60, 35, 72});
        const QStringList expected = c.expected.isEmpty() ? QStringList() : QStringList{c.expected};
        EXPECT_EQ(labels(collect(scene.manager2)), expected);
    }
}

TEST(ConnectionPoints, PointTouchesAWallWithinTwoCentimetresOfItsInsideFace) {
    // Room 450 x 450, a 60 wide cabinet with its back-left corner at (x, d).
    const QString l = "ARTIKEL_A.ANSCHLUSSUHL", r = "ARTIKEL_A.ANSCHLUSSUHR";
    const struct {
        float x, d;
        QStringList expected; // sorted
    } cases[] = {
        {2, 100, {"WANDLINKS | " + l}},
        {1, 100, {"WANDLINKS | " + l}},
        {-1, 100, {"WANDLINKS | " + l}}, // inside the wall
        {2.5f, 100, {}},
        {388, 100, {"WANDRECHTS | " + r}},
        {387.5f, 100, {}},
        {100, 2, {"WANDVORN | " + l, "WANDVORN | " + r}},
        {100, 2.5f, {}},
        {100, 448, {l + " | WANDHINTEN", r + " | WANDHINTEN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.d));
        KitchenScene scene;
        scene.addArticle("ARTIKEL_A", c.x, c.d);
        EXPECT_EQ(sortedLabels(scene.manager2), c.expected);
    }
}
