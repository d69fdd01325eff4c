// Bitmap mirror: rows reversed pixel by pixel, odd middles kept, 24-bit result.
#include "platform/media/bitmap_mirror.h"

#include <gtest/gtest.h>

#include <QColor>

namespace platform::media {
namespace {

// Gives each position its own colour so that a wrong swap shows: (0,0) is (20,200,0) and (2,1) is
// (100,170,27).
QRgb pixelColour(int x, int y) {
    return qRgb(20 + 40 * x, 200 - 30 * y, (7 * x + 13 * y) % 256);
}

// With an odd width, pixels 0 and 2 change places and the middle pixel 1 stays.
TEST(BitmapMirror, ThreePixelRowSwapsTheEndsAndKeepsTheMiddle) {
    QImage row(3, 1, QImage::Format_RGB888);
    row.setPixel(0, 0, qRgb(255, 0, 0));
    row.setPixel(1, 0, qRgb(0, 255, 0));
    row.setPixel(2, 0, qRgb(0, 0, 255));
    mirrorBitmap(row);
    EXPECT_EQ(row.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(row.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(row.pixel(2, 0), qRgb(255, 0, 0));
}

// Width 1 has nothing to swap, and widths 2 and 6 have no middle pixel. The 32-bit inputs must
// come back as RGB888 of unchanged size.
TEST(BitmapMirror, EveryRowIsReversedForAnyWidthAndFormat) {
    const struct {
        int width;
        int height;
        QImage::Format format;
    } cases[] = {
        {1, 2, QImage::Format_RGB888}, {2, 3, QImage::Format_RGB888}, {5, 3, QImage::Format_RGB888},
        {6, 2, QImage::Format_RGB32},  {7, 4, QImage::Format_ARGB32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QImage image(c.width, c.height, c.format);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x)
                image.setPixel(x, y, pixelColour(x, y));
        }
        mirrorBitmap(image);
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        // Example: at width 5, pixel x=0 must hold the colour first painted at x=4.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(image.pixel(x, y), pixelColour(c.width - 1 - x, y)) << x << "," << y;
        }
    }
}

// A null image passes through without becoming a real image.
TEST(BitmapMirror, NullImageStaysNull) {
    QImage none;
    mirrorBitmap(none);
    EXPECT_TRUE(none.isNull());
}

} // namespace
} // namespace platform::media
