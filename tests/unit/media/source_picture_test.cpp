// Pictures kept as their JPEG: the header's size without decoding, the same
// pixels on every decode, one key for all copies, and equality.
#include "platform/media/jpeg_codec.h"
#include "platform/scene/picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>

namespace platform::media {
namespace {

using scene::Picture;

QImage stripes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int x = 0; x < w; x += 8)
        p.fillRect(x, 0, 4, h, QColor(x * 3 % 256, 200 - x % 200, 90));
    p.fillRect(0, h / 2, w, h - h / 2, QColor(30, 60, 240));
    return image;
}

Picture sourcePicture(const QByteArray& jpeg) { return Picture::fromSource(jpeg, jpegSize(jpeg), &decodeJpegOrNull); }

TEST(SourcePicture, DecodesToTheSamePixelsEachTimeAndHoldsNone) {
    const QByteArray jpeg = encodeJpeg(stripes(96, 40), 85);
    const QImage decoded = decodeJpeg(jpeg);
    const Picture picture = sourcePicture(jpeg);
    EXPECT_FALSE(picture.isNull());
    EXPECT_FALSE(picture.holdsPixels());
    EXPECT_EQ(picture.size(), QSize(96, 40));
    EXPECT_EQ(picture.source(), jpeg);
    for (int i = 0; i < 2; ++i) {
        const QImage again = picture.image();
        EXPECT_EQ(again, decoded) << "decode " << i;
        EXPECT_EQ(again.format(), decoded.format());
    }
    EXPECT_EQ(picture.pixelColor(4, 30), decoded.pixelColor(4, 30));

    // Copies are the same picture; another picture of the same JPEG has a
    // key of its own but the same pixels; a picture of other pixels differs.
    const Picture copy = picture;
    EXPECT_EQ(copy.cacheKey(), picture.cacheKey());
    const Picture other = sourcePicture(jpeg);
    EXPECT_NE(other.cacheKey(), picture.cacheKey());
    EXPECT_TRUE(other == picture);
    EXPECT_TRUE(picture == decoded);
    EXPECT_TRUE(decoded == picture);
    EXPECT_FALSE(picture == sourcePicture(encodeJpeg(stripes(96, 40).mirrored(true, false), 85)));
    EXPECT_FALSE(picture == Picture());

    // Keys of source pictures never meet those of pictures held as pixels.
    const Picture held(decoded);
    EXPECT_TRUE(held.holdsPixels());
    EXPECT_EQ(held.cacheKey(), decoded.cacheKey());
    EXPECT_NE(held.cacheKey(), picture.cacheKey());
    EXPECT_TRUE(held.source().isEmpty());
}

TEST(SourcePicture, UnreadableBytesGiveANullPicture) {
    const QByteArray jpeg = encodeJpeg(stripes(32, 32), 90);
    // The scan data follow the start-of-scan marker and its header.
    const qsizetype scanStart = jpeg.indexOf("\xFF\xDA");
    ASSERT_GT(scanStart, 0);
    const struct {
        const char* what;
        QByteArray bytes;
        bool nullAtOnce; // the header already fails
    } cases[] = {
        {"no JPEG", QByteArray("neither a JPEG nor anything else"), true},
        {"cut in the header", jpeg.left(20), true},
        {"cut in the scan data", jpeg.left((scanStart + jpeg.size()) / 2), false},
    };
    for (const auto& c : cases) {
        const Picture picture = sourcePicture(c.bytes);
        EXPECT_EQ(picture.isNull(), c.nullAtOnce) << c.what;
        EXPECT_TRUE(picture.image().isNull()) << c.what << ": no pixels, not a half-grey picture";
        EXPECT_EQ(jpegSize(c.bytes).isEmpty(), c.nullAtOnce) << c.what;
    }
    // A header that promises another size than the scan data gives is no picture.
    EXPECT_TRUE(Picture::fromSource(jpeg, QSize(16, 16), &decodeJpegOrNull).image().isNull());
}

} // namespace
} // namespace platform::media
