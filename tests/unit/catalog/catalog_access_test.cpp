// Texture loading through the current row, the mesh loader's begins-with
// match and messages, bitmap mirroring and INFO.
#include "catalog/catalog_access.h"

#include "test_catalog.h"

#include <QImage>

namespace catalog::testing {
namespace {

using platform::scene::FreeForm;

// Reuses the planner p and the ui from CatalogTest unchanged.
class CatalogAccess : public CatalogTest {};

// loadMesh takes the first row whose identifier begins with the requested text. BODEN2 stands
// first, so its mesh, with max.x 100, is the one loaded for BODEN.
TEST_F(CatalogAccess, MeshLoaderTakesTheFirstRowBeginningWithTheIdentifier) {
    FreeForm floor, again;
    loadMesh(p, floor, "BODEN");
    ASSERT_NE(floor.mesh(), nullptr);
    EXPECT_FLOAT_EQ(floor.mesh()->max.x, 100.0f) << "BODEN2 stands before BODEN and begins with BODEN";
    EXPECT_TRUE(ui.messages.empty());

    // A second load of the same identifier must hand back the same shared mesh object rather than
    // decoding the row again.
    loadMesh(p, again, "BODEN");
    EXPECT_EQ(again.sharedMesh(), floor.sharedMesh()) << "a row is decoded once and shared";
}

// The order of the two calls matters. The failed SCHRANK lookup reports a message and then loads
// the row left current by the DECKE call, with max.x 30.
TEST_F(CatalogAccess, MeshNotFoundReportsAndLoadsTheCurrentRow) {
    FreeForm ceiling, unknown;
    loadMesh(p, ceiling, "DECKE");
    loadMesh(p, unknown, "SCHRANK");
    EXPECT_EQ(ui.messages, (std::vector<QString>{"SCHRANK not found!"}));
    ASSERT_NE(unknown.mesh(), nullptr);
    EXPECT_FLOAT_EQ(unknown.mesh()->max.x, 30.0f) << "the row that was current (DECKE) is loaded";
}

// When the blob cannot be read, the message is "Stream not readable" and the FreeForm keeps the
// mesh it had before.
TEST_F(CatalogAccess, UnreadableMeshBlobKeepsTheMesh) {
    FreeForm mesh;
    loadMesh(p, mesh, "DECKE");
    const auto before = mesh.sharedMesh();
    loadMesh(p, mesh, "KAPUTT");
    EXPECT_EQ(ui.messages, (std::vector<QString>{"Stream not readable"}));
    EXPECT_EQ(mesh.sharedMesh(), before);
}

// The found flag tells whether the identifier matched. A failed match leaves the previous row
// current, so the same picture comes back.
TEST_F(CatalogAccess, TextureLocateFailureKeepsThePreviousPicture) {
    bool found = false;
    const platform::scene::Picture red = loadTexture(p, "RED", &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(nearColour(meanColour(red), TestCatalog::textureColour("RED")));

    const platform::scene::Picture missing = loadTexture(p, "GIBTSNICHT", &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(missing.cacheKey(), red.cacheKey()) << "the RED row stays current, decoded once";

    // Unlike loadMesh, texture lookup needs the whole identifier, so a prefix such as gree does
    // not match.
    EXPECT_FALSE(locateTexture(p, "gree")) << "exact match only";
    const platform::scene::Picture green = loadTexture(p, "GREEN", &found);
    EXPECT_TRUE(nearColour(meanColour(green), TestCatalog::textureColour("GREEN")));

    // KAPUTT is found but cannot be decoded. The call gives a null picture while found stays true.
    EXPECT_TRUE(loadTexture(p, "KAPUTT", &found).isNull()) << "an undecodable row gives no picture";
    EXPECT_TRUE(found);
}

// A good THUMB blob becomes an 8x8 RGB888 image. A broken one throws and leaves the target bitmap
// as it was.
TEST_F(CatalogAccess, BlobToPictureDecodesTheCurrentRowAndKeepsTheBitmapOnFailure) {
    auto& thumbs = p.db().queryTHUMB;
    ASSERT_TRUE(thumbs.locate("IDENT", "TW60"));
    QImage bitmap;
    blobToPicture(bitmap, thumbs, "THUMB");
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    EXPECT_EQ(bitmap.size(), QSize(8, 8));
    EXPECT_TRUE(nearColour(meanColour(bitmap), TestCatalog::thumbColour(2)));

    ASSERT_TRUE(thumbs.locate("IDENT", "TBROKEN"));
    // A copy taken before the failing call. QImage equality compares the pixels, so any partial
    // write would show.
    const QImage kept = bitmap;
    EXPECT_ANY_THROW(blobToPicture(bitmap, thumbs, "THUMB"));
    EXPECT_EQ(bitmap, kept);
}

// Covers widths 1 to 4, both odd and even, on two rows each, so every row must be mirrored and not
// just the first.
TEST(BitmapMirror, SwapsPixelsAcrossTheMiddle) {
    const QColor a(255, 0, 0), b(0, 255, 0), c(0, 0, 255), d(50, 60, 70);
    const struct {
        std::vector<QColor> row;
        std::vector<QColor> mirrored;
    } cases[] = {
        {{a}, {a}},
        {{a, b}, {b, a}},
        {{a, b, c}, {c, b, a}}, // the middle pixel stays
        {{a, b, c, d}, {d, c, b, a}},
    };
    for (const auto& t : cases) {
        QImage image(static_cast<int>(t.row.size()), 2, QImage::Format_RGB888);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, t.row[static_cast<size_t>(x)]);
        bitmapMirror(image);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < image.width(); ++x)
                EXPECT_EQ(image.pixelColor(x, y), t.mirrored[static_cast<size_t>(x)])
                    << "width " << image.width() << " x " << x << " y " << y;
    }
}

// With fewer than two underscores, or with nothing between them, the result is empty. Trailing
// blanks are cut.
TEST(ArticleNumber, IsTheTextBetweenTheFirstTwoUnderscores) {
    const struct {
        QString name;
        QString number;
    } cases[] = {
        {"ARTIKEL_U4565_1001", "U4565"},
        {"ARTIKEL_U4565", ""}, // one underscore: no article number
        {"ARTIKEL", ""},
        {"ARTIKEL_U45  _7", "U45"}, // trailing blanks dropped
        {"ARTIKEL__7", ""},
        {"ARTIKEL_" + QString(120, 'X') + "_1", ""}, // only 100 characters are looked at
        {"ARTIKEL_" + QString(99, 'X') + "_1", QString(99, 'X')},
    };
    for (const auto& t : cases)
        EXPECT_EQ(articleNumberOf(t.name), t.number) << t.name.toStdString();
}

// INFO reads field T1 of the object's article row and returns an empty value for a null object. A
// name with only one underscore yields no article number, so the row from the previous call
// answers. The call order therefore matters.
TEST_F(CatalogAccess, INFOReadsTheArticleRowOfAnObject) {
    FreeForm article, oneUnderscore;
    article.name = "ARTIKEL_W60_1001";
    oneUnderscore.name = "ARTIKEL_U4565A";
    EXPECT_EQ(INFO(p, &article, "T1").toString(), "Wange 60\" hoch");
    EXPECT_EQ(INFO(p, nullptr, "T1").toString(), "");
    EXPECT_EQ(INFO(p, &oneUnderscore, "T1").toString(), "Wange 60\" hoch")
        << "an empty article number matches no row; the previous row answers";
}

} // namespace
} // namespace catalog::testing
