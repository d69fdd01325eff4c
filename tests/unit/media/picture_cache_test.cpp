// The decoded-picture cache: shared pictures, least recently used dropped
// once their bytes pass the budget.
#include "platform/media/picture_cache.h"

#include <gtest/gtest.h>

namespace platform::media {
namespace {

QImage picture(int side, QColor colour) {
    QImage image(side, side, QImage::Format_RGB32); // 4 bytes a pixel
    image.fill(colour);
    return image;
}

TEST(PictureCache, KeepsPicturesSharedAndDropsTheLeastRecentlyUsedBeyondItsBudget) {
    const std::size_t one = PictureCache::cost(picture(32, Qt::red));
    PictureCache cache(3 * one);
    const QImage red = picture(32, Qt::red);
    cache.insert("A", red);
    EXPECT_EQ(cache.find("A")->constBits(), red.constBits()) << "shared, not copied";
    cache.insert("B", picture(32, Qt::green));
    cache.insert("C", picture(32, Qt::blue));
    EXPECT_EQ(cache.bytes(), 3 * one);
    ASSERT_TRUE(cache.find("A")); // A is now the most recent, B the oldest
    cache.insert("D", picture(32, Qt::yellow));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_FALSE(cache.find("B"));
    for (const char* kept : {"A", "C", "D"})
        EXPECT_TRUE(cache.find(kept)) << kept;

    // A null picture (a row that did not decode) is remembered cheaply.
    cache.insert("broken", QImage());
    ASSERT_TRUE(cache.find("broken"));
    EXPECT_TRUE(cache.find("broken")->isNull());

    // Replacing a key counts its new bytes only; a picture beyond the whole
    // budget is still kept on its own (it is the one just asked for).
    cache.insert("A", picture(64, Qt::white));
    EXPECT_LE(cache.bytes(), cache.budget() + PictureCache::cost(picture(64, Qt::white)));
    EXPECT_EQ(cache.find("A")->width(), 64);
    cache.insert("huge", picture(128, Qt::black));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(cache.find("huge"));
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_FALSE(cache.find("huge"));
}

} // namespace
} // namespace platform::media
