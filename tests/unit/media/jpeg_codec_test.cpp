// JPEG encode/decode round trips and refusal of broken data.
#include "platform/media/blob_picture.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/media_error.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdlib>

namespace platform::media {
namespace {

// Four well-separated colours, one per quadrant, so a decoded sample shows which quadrant it came
// from.
const QRgb kQuadrants[4] = {qRgb(200, 30, 40), qRgb(20, 160, 60), qRgb(30, 50, 220), qRgb(240, 230, 200)};

// Odd sizes give the right and bottom parts the extra pixel: width 513 splits into 256 and 257.
QImage quadrantImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(kQuadrants[0]));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(kQuadrants[1]));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(kQuadrants[2]));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(kQuadrants[3]));
    return image;
}

// JPEG is lossy, so each channel may differ from the wanted value by up to tolerance.
void expectNear(QRgb got, QRgb want, int tolerance) {
    EXPECT_LE(std::abs(qRed(got) - qRed(want)), tolerance) << std::hex << got << " vs " << want;
    EXPECT_LE(std::abs(qGreen(got) - qGreen(want)), tolerance) << std::hex << got << " vs " << want;
    EXPECT_LE(std::abs(qBlue(got) - qBlue(want)), tolerance) << std::hex << got << " vs " << want;
}

// Higher quality goes with a smaller tolerance; 513x257 is not a multiple of 8 in either
// direction.
TEST(Jpeg, RoundTripKeepsSizeAndColours) {
    const struct {
        int w, h, quality, tolerance;
    } cases[] = {
        {64, 48, 90, 8},
        {513, 257, 75, 14},
        {130, 34, 100, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " q" << c.quality);
        const QByteArray jpeg = encodeJpeg(quadrantImage(c.w, c.h), c.quality);
        ASSERT_GE(jpeg.size(), 4);
        // Every encoded stream must begin with the JPEG start-of-image marker FF D8.
        EXPECT_EQ(static_cast<uchar>(jpeg[0]), 0xFF);
        EXPECT_EQ(static_cast<uchar>(jpeg[1]), 0xD8);
        const QImage back = decodeJpeg(jpeg);
        EXPECT_EQ(back.size(), QSize(c.w, c.h));
        EXPECT_EQ(back.format(), QImage::Format_RGB888);
        // Samples sit at the centre of each quadrant, away from the borders where compression
        // blends colours.
        expectNear(back.pixel(c.w / 4, c.h / 4), kQuadrants[0], c.tolerance);
        expectNear(back.pixel(3 * c.w / 4, c.h / 4), kQuadrants[1], c.tolerance);
        expectNear(back.pixel(c.w / 4, 3 * c.h / 4), kQuadrants[2], c.tolerance);
        expectNear(back.pixel(3 * c.w / 4, 3 * c.h / 4), kQuadrants[3], c.tolerance);
    }
}

// These sizes are smaller than, or not a multiple of, the 8x8 JPEG block. The bottom-right pixel,
// which lies in a partial block, must keep the colour.
TEST(Jpeg, TinyAndOddSizesSurvive) {
    for (const QSize size : {QSize(1, 1), QSize(7, 5), QSize(17, 1)}) {
        QImage solid(size, QImage::Format_RGB888);
        solid.fill(QColor(90, 140, 200));
        const QImage back = decodeJpeg(encodeJpeg(solid, 95));
        EXPECT_EQ(back.size(), size);
        expectNear(back.pixel(size.width() - 1, size.height() - 1), qRgb(90, 140, 200), 4);
    }
}

TEST(Jpeg, QualityTradesSizeForFidelity) {
    QImage noise(96, 96, QImage::Format_RGB888);
    // A fixed seed makes the noise, and so both encoded sizes, the same on every run.
    QRandomGenerator gen(7);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, gen.generate() | 0xff000000u);
    }
    EXPECT_LT(encodeJpeg(noise, 20).size(), encodeJpeg(noise, 95).size());
}

TEST(Jpeg, BrokenDataIsRefused) {
    const QByteArray good = encodeJpeg(quadrantImage(64, 64), 90);
    QByteArray noise(600, '\0');
    QRandomGenerator gen(3);
    for (char& b : noise)
        b = static_cast<char>(gen.bounded(256));
    // The noise starts with the start-of-image marker, so the decoder gets past that first check
    // before meeting random bytes.
    noise[0] = '\xFF';
    noise[1] = '\xD8';

    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("this is no picture")},
        {"only SOI", good.left(2)},
        {"header cut before the frame", good.left(20)},
        {"header cut inside the tables", good.left(100)},
        {"scan cut in half", good.left(good.size() / 2)},
        {"end marker missing", good.left(good.size() - 2)},
        {"SOI then noise", noise},
        {"PNG signature", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must throw MediaError rather than return a picture.
        EXPECT_THROW(decodeJpeg(c.data), MediaError);
    }
}

TEST(Jpeg, AbsurdHeaderSizeIsRefusedBeforeAllocating) {
    QByteArray jpeg = encodeJpeg(quadrantImage(16, 16), 90);
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    // SOF0: marker, length(2), precision(1), height(2), width(2)
    for (int i = 5; i < 9; ++i)
        jpeg[sof + i] = '\xFF';
    // With bytes 5 to 8 set to FF, height and width both read 65535. A 24-bit picture of that size
    // would need about 12.9 GB, so the decoder must refuse it.
    EXPECT_THROW(decodeJpeg(jpeg), MediaError);
}

// Quality 0 and 101 are refused, while the other tests encode at 20 to 100.
TEST(Jpeg, EncoderRefusesBadArguments) {
    EXPECT_THROW(encodeJpeg(QImage(), 90), MediaError);
    EXPECT_THROW(encodeJpeg(quadrantImage(8, 8), 0), MediaError);
    EXPECT_THROW(encodeJpeg(quadrantImage(8, 8), 101), MediaError);
}

// The target takes the decoded picture's size and 24-bit format whatever it held before, a null
// target included.
TEST(BlobToPicture, ReplacesTargetWith24BitPictureOfJpegSize) {
    QImage target(5, 5, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    blobToPicture(encodeJpeg(quadrantImage(40, 30), 90), target);
    EXPECT_EQ(target.size(), QSize(40, 30));
    EXPECT_EQ(target.format(), QImage::Format_RGB888);
    expectNear(target.pixel(5, 5), kQuadrants[0], 8);

    QImage empty;
    blobToPicture(encodeJpeg(quadrantImage(8, 6), 90), empty);
    EXPECT_EQ(empty.size(), QSize(8, 6));

    const QImage before = target;
    // SOI followed by a lone marker byte must throw and leave the target unchanged.
    EXPECT_THROW(blobToPicture(QByteArray("\xFF\xD8\xFF", 3), target), MediaError);
    EXPECT_EQ(target, before) << "a failed decode leaves the picture alone";
}

} // namespace
} // namespace platform::media
