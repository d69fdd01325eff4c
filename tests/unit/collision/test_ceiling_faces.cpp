// Collision boxes against the ceiling's faces in the collision-warning check.
#include "kitchen_scene.h"

#include <gtest/gtest.h>

using namespace kitchen;

TEST(CeilingFaces, ArticleTallerThanTheRoomCutsTheCeiling) {
    // Room 450 x 450 x roomHeight; the ceiling tile scaled to the room and
    // lifted to its height.  With one triangle the tile covers only the part
    // of the room where d <= x.
    const struct {
        float roomHeight;
        int triangles;
        float x, d, z, height;
        bool cuts;
    } cases[] = {
        {250, 2, 100, 100, 0, 260, true},
        {250, 2, 100, 100, 0, 250.3f, true},
        {250, 2, 100, 100, 0, 250, false}, // collision box 0.15 below the ceiling
        {250, 2, 100, 100, 0, 240, false},
        {250, 2, 100, 100, 200, 72, true}, // wall unit reaching 272
        {300, 2, 100, 100, 0, 260, false},
        {300, 2, 100, 100, 0, 310, true},
        {250, 1, 300, 20, 0, 260, true},
        {250, 1, 20, 300, 0, 260, false}, // under the missing half of the tile
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.roomHeight) + " room, " + std::to_string(c.height) + " article at (" +
                     std::to_string(c.x) + ", " + std::to_string(c.d) + ", " + std::to_string(c.z) + ")");
        KitchenScene scene(450, 450, c.roomHeight, c.triangles);
        scene.addArticle("ARTIKEL_A", c.x, c.d, c.z, {60, 60, c.height});
        const QStringList expected = c.cuts ? QStringList{"DECKE | ARTIKEL_A.COLBOX"} : QStringList();
        EXPECT_EQ(labels(collect(scene.manager3)), expected);
    }
}
