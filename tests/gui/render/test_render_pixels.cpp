// Off-screen renders checked pixel by pixel: placement through both camera
// kinds, background, textures with scale and offset, blending and invisible
// parents, the additive reflection layer, lights, line mode and HUD text.
#include "render_test_support.h"

#include "platform/media/jpeg_codec.h"
#include "platform/render/texture_cache.h"

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

using namespace rendertest;

namespace {

// Kept equal to kSize so that the window positions worldToWindow returns land on the pixels of a
// render of kSize.
const QSize kSize(320, 240);
const ViewSize kView{320, 240};

// Alpha is dropped, so a background colour is compared by its RGB channels only, as the rendered
// RGB pixels are.
QColor rgb(const Color& c) { return QColor::fromRgbF(c.r, c.g, c.b); }

// Four solid 32 × 32 quadrants make the expected colour at any texture coordinate known exactly,
// as long as it stays away from 0, 0.5 and 1, where filtering mixes two quadrants.
QImage quadrantPicture() {
    // Top left red, top right green, bottom left blue, bottom right yellow.
    QImage image(64, 64, QImage::Format_RGB32);
    // Row 0 is the top of a QImage, so y < 32 gives the top half (red and green).
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixelColor(x, y, y < 32 ? (x < 32 ? QColor(255, 0, 0) : QColor(0, 255, 0))
                                             : (x < 32 ? QColor(0, 0, 255) : QColor(255, 255, 0)));
    return image;
}

// A white panel 100 × 80 × 10 showing the picture (modulated) at the given
// scale and offset.
void picturePanel(Dummy& root, const Picture& picture, glm::vec2 scale, glm::vec2 offset = {0, 0}) {
    // Centred at the origin, the panel spans x −50..50 and y −40..40, and its front face lies at z
    // = 5. The texture test maps its u, v samples onto exactly this face.
    auto* panel = root.add<Box>();
    panel->width = 100;
    panel->height = 80;
    panel->depth = 10;
    // White, so Modulate multiplies each texel by 1 and the panel shows the picture's own colours.
    flat(*panel, {1, 1, 1, 1});
    Texture& t = panel->material().own().texture;
    t.setImage(picture);
    t.mode = TextureMode::Modulate;
    // Only s and t are scaled and shifted; the third component keeps scale 1 and offset 0.
    t.scale = {scale, 1};
    t.offset = {offset, 0};
}

} // namespace

// The first and third cases share a style, so the trace of the style alone cannot tell them apart.
// A failure there is told apart by the background it checks.
TEST(RenderPixels, BoxIsDrawnWhereTheProjectionPutsItOnTheViewersBackground) {
    const struct {
        Camera::Style style;
        Color background;
    } cases[] = {{Camera::Style::Perspective, {0.5f, 0.5f, 0.5f, 1}},
                 {Camera::Style::Orthogonal, {0.75f, 0.75f, 0.75f, 1}},
                 {Camera::Style::Perspective, {0, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Dummy root;
        auto* box = root.add<Box>();
        box->width = box->height = box->depth = 40;
        flat(*box, {1, 0, 0, 1});
        Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, c.style, c.style == Camera::Style::Orthogonal ? 0.5f : 50.0f);
        View view = flatView(root, *cam);
        view.settings.background = c.background;
        const QImage image = offscreen().render(view, kSize);
        ASSERT_EQ(image.size(), kSize);
        // (160, 120) is the middle of the 320 × 240 image, where the origin the camera looks at
        // projects in both styles.
        EXPECT_LE(difference(at(image, 160, 120), QColor(255, 0, 0)), 1);
        // Each corner is 2 pixels in from the edges (317 = 319 − 2, 237 = 239 − 2), far from the
        // 40-unit box, so it must show the background.
        for (const glm::vec2 corner : {glm::vec2(2, 2), glm::vec2(317, 2), glm::vec2(2, 237), glm::vec2(317, 237)})
            EXPECT_LE(difference(at(image, corner.x, corner.y), rgb(c.background)), 1);
        // The right edge of the front face, just inside and just outside.
        const glm::vec3 edge = worldToWindow(*cam, kView, {20, 0, 20});
        // Probing 2 pixels either side of the projected edge catches a placement off by more than
        // a pixel or two: one of the two probes would then see the wrong colour.
        EXPECT_LE(difference(at(image, edge.x - 2, edge.y), QColor(255, 0, 0)), 1);
        EXPECT_LE(difference(at(image, edge.x + 2, edge.y), rgb(c.background)), 1);
    }
}

TEST(RenderPixels, TextureShowsItsColoursScaledAndOffsetWithoutReupload) {
    const struct {
        glm::vec2 scale, offset;
    } cases[] = {{{1, 1}, {0, 0}}, {{2, 2}, {0, 0}}, {{1, 1}, {0.5f, 0}}, {{2, 1}, {0.25f, 0.5f}}};
    const QImage picture = quadrantPicture();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale.x << "," << c.scale.y << " + " << c.offset.x << "," << c.offset.y);
        Dummy root;
        picturePanel(root, picture, c.scale, c.offset);
        Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Orthogonal, 0.5f);
        const View view = flatView(root, *cam);
        const QImage image = offscreen().render(view, kSize);
        int checked = 0;
        // Ten samples per axis at 0.05, 0.15, …, 0.95, each at the centre of a tenth of the panel.
        for (float u = 0.05f; u < 1.0f; u += 0.1f)
            for (float v = 0.05f; v < 1.0f; v += 0.1f) {
                // Example: scale 2 and offset 0.25 with u = 0.45 gives su = 1.15 and fu = 0.15, so
                // the sample falls in the left half of the picture, column int(0.15 × 64) = 9.
                const float su = u * c.scale.x + c.offset.x, sv = v * c.scale.y + c.offset.y;
                // Keeping only the fractional part matches a texture that repeats, so su = 1.15
                // samples the same texel as 0.15.
                const float fu = su - std::floor(su), fv = sv - std::floor(sv);
                // Samples within 0.06 of 0, 0.5 or 1 sit on a quadrant border, where the filtered
                // colour is a mix and has no single expected value.
                auto nearBorder = [](float f) {
                    return std::fabs(f - 0.5f) < 0.06f || f < 0.06f || f > 0.94f;
                };
                if (nearBorder(fu) || nearBorder(fv))
                    continue;
                // t = 0 is the bottom row of the picture.
                const QColor expected = picture.pixelColor(static_cast<int>(fu * 64), static_cast<int>((1 - fv) * 64));
                // u and v run across the panel's front face at z = 5, from corner (−50, −40) to
                // (50, 40).
                const glm::vec3 w = worldToWindow(*cam, kView, {-50 + u * 100, -40 + v * 80, 5});
                EXPECT_LE(difference(at(image, w), expected), 2) << "u " << u << " v " << v;
                ++checked;
            }
        // With scale 1 and no offset, only 0.15, 0.25, 0.35, 0.65, 0.75 and 0.85 survive per axis,
        // giving 36 samples. The bound catches a case where nearly every sample was skipped and
        // nothing was really checked.
        EXPECT_GT(checked, 20);
    }

    // Drawing the same textured scene again uploads nothing.
    Dummy root;
    for (int i = 0; i < 3; ++i) {
        auto* box = root.add<Box>();
        box->setPosition({static_cast<float>(i * 30 - 30), 0, 0});
        box->material().own().texture.setImage(picture);
    }
    Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Perspective);
    const View view = flatView(root, *cam);
    // The first draw uploads the picture and the meshes; its counts are the baseline for the draws
    // that follow.
    offscreen().draw(view, kSize);
    const auto first = offscreen().renderer().lastFrame();
    for (int i = 0; i < 3; ++i)
        offscreen().draw(view, kSize);
    // Equal counts after three more draws of the same view mean none of them uploaded a texture or
    // mesh again, though all three boxes share one picture.
    EXPECT_EQ(offscreen().renderer().lastFrame().textureUploads, first.textureUploads);
    EXPECT_EQ(offscreen().renderer().lastFrame().meshUploads, first.meshUploads);
    // No box sets a blending mode, and each of the three is counted once among the opaque items.
    EXPECT_EQ(offscreen().renderer().lastFrame().opaqueItems, 3);
}

TEST(RenderPixels, PictureKeptAsItsJpegDrawsItsDecodedPixelsInEveryContext) {
    // The same picture held as decoded pixels and as its JPEG only (decoded
    // for the upload), drawn by this program's renderer and by one with a
    // context and caches of its own.
    const QByteArray jpeg = platform::media::encodeJpeg(quadrantPicture(), 90);
    const QImage decoded = platform::media::decodeJpeg(jpeg);
    // Built from the encoded bytes, their size and a decoder, this Picture holds no pixels, as the
    // assertion below requires.
    const Picture source =
        Picture::fromSource(jpeg, platform::media::jpegSize(jpeg), &platform::media::decodeJpegOrNull);
    ASSERT_FALSE(source.holdsPixels());
    auto scene = [](Dummy& root, const Picture& picture) {
        // Scale {2, 1} repeats the picture across the panel, and the off-axis camera position
        // makes the perspective sample it unevenly.
        picturePanel(root, picture, {2, 1});
        return lookAt(root, {40, 30, 300}, {0, 0, 0}, Camera::Style::Perspective);
    };
    Dummy heldRoot, sourceRoot;
    const View heldView = flatView(heldRoot, *scene(heldRoot, decoded));
    const View sourceView = flatView(sourceRoot, *scene(sourceRoot, source));
    const QImage held = offscreen().render(heldView, kSize);
    // Baseline taken after the decoded picture's frame; only the JPEG-held picture's upload should
    // add to it.
    const long long uploads = offscreen().renderer().lastFrame().textureUploads;
    const QImage drawn = offscreen().render(sourceView, kSize);
    // The two Pictures carry the same pixels yet are different objects, and the source one needs
    // exactly one upload of its own.
    EXPECT_EQ(offscreen().renderer().lastFrame().textureUploads, uploads + 1) << "a picture of its own";
    // Exact equality: the pixels decoded for the upload must be the very ones decodeJpeg gave for
    // the held picture.
    EXPECT_TRUE(drawn == held);
    // A renderer with its own context and caches must decode and upload the source picture itself,
    // and still draw the same image.
    OffscreenRenderer second;
    ASSERT_TRUE(second.isValid()) << second.errorString().toStdString();
    EXPECT_TRUE(second.render(sourceView, kSize) == held);
    // Drawing the JPEG-held picture again in the first renderer reuses its texture, so the upload
    // count stays at the baseline plus one.
    EXPECT_TRUE(offscreen().render(sourceView, kSize) == held);
    EXPECT_EQ(offscreen().renderer().lastFrame().textureUploads, uploads + 1) << "drawn again from the texture";
    // Decoding for the uploads did not leave the pixels in the Picture.
    EXPECT_FALSE(source.holdsPixels());
}

TEST(RenderPixels, UploadedPicturesHaveTheDriversMipmaps) {
    // Every level of an uploaded picture as glGenerateMipmap makes it from
    // the same picture, to the bit: sides that are powers of two (whose
    // levels the cache builds itself), long and thin ones, and others.
    using platform::render::GL;
    using platform::render::TextureCache;
    // The context must be current before its functions are fetched from
    // QOpenGLContext::currentContext().
    ASSERT_TRUE(offscreen().makeCurrent());
    GL* gl = QOpenGLVersionFunctionsFactory::get<GL>(QOpenGLContext::currentContext());
    ASSERT_NE(gl, nullptr);
    // Square and oblong powers of two, very thin sides (1 × 16, 512 × 2) and sides that are not
    // powers of two (400 × 300, 256 × 192).
    const QSize sizes[] = {{256, 256}, {64, 128}, {128, 32}, {1, 16}, {512, 2}, {400, 300}, {256, 192}};
    // A fixed seed makes the random pixels, and so any failure, the same on every run.
    QRandomGenerator random(21);
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QImage picture(size, QImage::Format_RGBA8888);
        for (int y = 0; y < size.height(); ++y) {
            // Each RGBA8888 pixel is 4 bytes, so a single quint32 write fills all four channels,
            // alpha included, with random bits.
            auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = random.generate();
        }
        // A fresh cache per size, so textureFor uploads the picture rather than finding it already
        // cached.
        TextureCache cache;
        const GLuint ours = cache.textureFor(*gl, picture, ImageAlpha::Default, 1);
        ASSERT_NE(ours, 0u);
        // The reference texture is built from prepare's output, so both textures start from the
        // same bytes. Only how their lower levels are made can differ.
        const QImage data = TextureCache::prepare(picture, ImageAlpha::Default);
        GLuint reference = 0;
        gl->glGenTextures(1, &reference);
        gl->glBindTexture(GL_TEXTURE_2D, reference);
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width(), data.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         data.constBits());
        gl->glGenerateMipmap(GL_TEXTURE_2D);
        // RGBA rows are always a multiple of 4 bytes, so with alignment 4 glGetTexImage writes
        // exactly w × h × 4 bytes into each buffer.
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        int levels = 0;
        // Each side is halved, rounding down, and kept at least 1. Example: 400 × 300 goes 200 ×
        // 150, 100 × 75, 50 × 37, 25 × 18, 12 × 9, 6 × 4, 3 × 2, 1 × 1, which makes 9 levels.
        for (int w = size.width(), h = size.height(), level = 0;; w = std::max(1, w / 2), h = std::max(1, h / 2), ++level) {
            std::vector<uchar> mine(static_cast<size_t>(w) * h * 4), theirs(mine.size());
            gl->glBindTexture(GL_TEXTURE_2D, ours);
            gl->glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, mine.data());
            gl->glBindTexture(GL_TEXTURE_2D, reference);
            gl->glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
            EXPECT_TRUE(mine == theirs) << "level " << level;
            ++levels;
            if (w == 1 && h == 1)
                break;
        }
        // One level plus one per halving of the longer side: 1 + floor(log2(400)) = 9, and 512 × 2
        // gives 1 + 9 = 10.
        EXPECT_EQ(levels, 1 + static_cast<int>(std::log2(std::max(size.width(), size.height()))));
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        gl->glDeleteTextures(1, &reference);
        // The cache deletes the textures it made through the same functions that made them.
        cache.release(*gl);
    }
}

TEST(RenderPixels, TransparencyBlendsAndAlphaZeroHidesOnlyTheObject) {
    // Alpha 0 checks that an invisible parent still lets its child be drawn.
    const float alphas[] = {0.75f, 0.3f, 0.0f};
    for (float alpha : alphas) {
        SCOPED_TRACE(alpha);
        Dummy root;
        auto* back = root.add<Box>();
        back->width = back->height = 200;
        back->depth = 2;
        back->setPosition({0, 0, -50});
        flat(*back, {1, 0, 0, 1});
        auto* front = root.add<Box>();
        front->width = front->height = 60;
        front->depth = 2;
        // The blue pane at z = 0 is in front of the red wall at z = −50, and only the pane blends.
        flat(*front, {0, 0, 1, alpha});
        front->material().own().blending = BlendingMode::Transparency;
        // The child belongs to the pane but sits at x = 60, beyond the pane's half-width of 30, so
        // it is seen on its own.
        auto* child = front->add<Box>();
        child->width = child->height = 20;
        child->setPosition({60, 0, 0});
        flat(*child, {0, 1, 0, 1});
        Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Orthogonal, 0.5f);
        const QImage image = offscreen().render(flatView(root, *cam), kSize);
        // Blue at weight alpha over red at weight 1 − alpha. Example: 0.3 gives (0.7, 0, 0.3),
        // about (179, 0, 77); alpha 0 leaves the wall's pure red.
        const QColor expected = QColor::fromRgbF(1 - alpha, 0, alpha);
        EXPECT_LE(difference(at(image, worldToWindow(*cam, kView, {0, 0, 1})), expected), 2);
        // The child stays fully green even when its parent has alpha 0: a parent's alpha hides
        // only the parent itself.
        EXPECT_LE(difference(at(image, worldToWindow(*cam, kView, {60, 0, 10})), QColor(0, 255, 0)), 1);
    }
}

TEST(RenderPixels, ObjectsWhoseMaterialsDrawAlikeShareADrawAndTheirPicture) {
    // Overlapping transparent panes, each with a material of its own, over
    // an opaque wall; the panes' materials are alike or differ only in what
    // draws nothing (the shininess of a material without highlights).
    auto scene = [](Dummy& root, bool alike) {
        auto* back = root.add<Box>();
        back->width = back->height = 200;
        back->depth = 2;
        back->setPosition({0, 0, -50});
        flat(*back, {1, 0, 0, 1});
        for (int i = 0; i < 6; ++i) {
            auto* pane = root.add<Box>();
            pane->width = pane->height = 60;
            pane->depth = 2;
            // Each pane is shifted along x, y and z, so the panes overlap one another at different
            // depths.
            pane->setPosition({static_cast<float>(i * 12 - 30), static_cast<float>(i * 5 - 15), static_cast<float>(i * 8)});
            flat(*pane, {0.2f, 0.4f, 1, 0.4f});
            Material& m = pane->material().own();
            m.blending = BlendingMode::Transparency;
            // No specular colour is set, so varying shininess changes nothing drawn. It only makes
            // the materials differ.
            m.front.shininess = alike ? 0.0f : static_cast<float>(i);
        }
        return lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Orthogonal, 0.5f);
    };
    Dummy alikeRoot, differentRoot;
    Camera* cam = scene(alikeRoot, true);
    const QImage alike = offscreen().render(flatView(alikeRoot, *cam), kSize);
    // Draw calls of the frame in which all six panes have alike materials.
    const int alikeDraws = offscreen().renderer().lastFrame().drawCalls;
    const QImage different = offscreen().render(flatView(differentRoot, *scene(differentRoot, false)), kSize);
    const int differentDraws = offscreen().renderer().lastFrame().drawCalls;
    // With alike materials the six panes need one draw; with differing ones they need six, five
    // more.
    EXPECT_EQ(differentDraws, alikeDraws + 5) << "one draw for the six panes instead of six";
    // Merging the panes into one draw must not change a single pixel, their blending order
    // included.
    EXPECT_TRUE(alike == different);
    // Where the first four panes lie over the wall, each is blended over
    // the ones behind it.
    float r = 1, g = 0, b = 0;
    // Each pass blends a pane of colour (0.2, 0.4, 1) and alpha 0.4 over what lies behind it.
    for (int i = 0; i < 4; ++i) {
        // Example: the first pass over red gives r = 0.08 + 0.6 = 0.68, g = 0.16 and b = 0.4.
        r = 0.4f * 0.2f + 0.6f * r;
        g = 0.4f * 0.4f + 0.6f * g;
        b = 0.4f * 1.0f + 0.6f * b;
    }
    EXPECT_LE(difference(at(alike, worldToWindow(*cam, kView, {-15, -5, 60})), QColor::fromRgbF(r, g, b)), 3);
}

TEST(RenderPixels, BlendingKinds) {
    QImage grey(8, 8, QImage::Format_RGB32);
    grey.fill(QColor(64, 64, 64));
    // The grey texel's intensity as alpha, about 0.251.
    const float a = 64.0f / 255.0f;
    // Expected colours over red. Additive adds green scaled by alpha 0.5, giving (255, 128, 0).
    // Transparency gives 0.75 red plus 0.25 blue, (191, 0, 64). Alpha from intensity makes the
    // modulated texel colour a with alpha a, so the result is a·a + (1 − a) red. Opaque draws
    // plain blue, whatever the alpha.
    const struct {
        const char* name;
        BlendingMode blending;
        Color colour;
        bool alphaFromIntensity;
        QColor expected; // over red
    } cases[] = {
        {"additive", BlendingMode::Additive, {0, 1, 0, 0.5f}, false, QColor(255, 128, 0)},
        {"transparency", BlendingMode::Transparency, {0, 0, 1, 0.25f}, false, QColor(191, 0, 64)},
        {"alpha from intensity", BlendingMode::Transparency, {1, 1, 1, 1}, true,
         QColor::fromRgbF(a * a + (1 - a), a * a, a * a)},
        {"opaque ignores alpha", BlendingMode::Opaque, {0, 0, 1, 0.5f}, false, QColor(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dummy root;
        auto* back = root.add<Box>();
        back->width = back->height = 200;
        back->depth = 2;
        back->setPosition({0, 0, -50});
        flat(*back, {1, 0, 0, 1});
        auto* front = root.add<Box>();
        front->width = front->height = 60;
        front->depth = 2;
        flat(*front, c.colour);
        Material& m = front->material().own();
        m.blending = c.blending;
        // Only the alpha-from-intensity case needs a texture. The others draw the front's flat
        // colour.
        if (c.alphaFromIntensity) {
            m.texture.setImage(grey);
            m.texture.mode = TextureMode::Modulate;
            m.texture.imageAlpha = ImageAlpha::AlphaFromIntensity;
        }
        Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Orthogonal, 0.5f);
        const QImage image = offscreen().render(flatView(root, *cam), kSize);
        // The front box is 2 deep, so z = 1 is its face toward the camera.
        EXPECT_LE(difference(at(image, worldToWindow(*cam, kView, {0, 0, 1})), c.expected), 2);
    }
}

TEST(RenderPixels, AdditiveReflectionLayerBrightens) {
    MaterialLibrary library;
    // Registered in upper case, yet the box below names it in lower case.
    Material& shine = library.add("FRONTREF");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(64, 64, 64));
    shine.texture.setImage(picture);
    // The picture is a single flat grey, so whatever sphere-map coordinates the renderer works
    // out, the layer adds the same 64 everywhere.
    shine.texture.mapping = TextureMapping::SphereMap;
    shine.blending = BlendingMode::Additive;

    Dummy root;
    auto* box = root.add<Box>();
    box->width = box->height = box->depth = 60;
    // 0.4 × 255 = 102, the lit grey the first assertion expects.
    flat(*box, {0.4f, 0.4f, 0.4f, 1});
    box->material().own().texture2Name = "frontref"; // found ignoring case
    Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Perspective);
    View view = flatView(root, *cam);
    const glm::vec3 centre = worldToWindow(*cam, kView, {0, 0, 30});
    // Without a library the box's second texture name resolves to nothing, so this render shows
    // the box without its layer.
    const QColor plain = at(offscreen().render(view, kSize), centre);
    view.settings.library = &library;
    const QColor layered = at(offscreen().render(view, kSize), centre);
    EXPECT_NEAR(plain.red(), 102, 1);
    // Additive blending adds the layer's 64 to each channel, red and blue alike.
    EXPECT_NEAR(layered.red() - plain.red(), 64, 2);
    EXPECT_NEAR(layered.blue() - plain.blue(), 64, 2);
}

TEST(RenderPixels, LightsShineByStyleAndRideOnTheirParents) {
    // A white floor (top face at y = 0) seen from straight above, no ambient.
    auto floorAt = [](Dummy& root) {
        auto* floor = root.add<Box>();
        floor->width = floor->depth = 400;
        floor->height = 10;
        floor->setPosition({0, -5, 0});
        Material& m = floor->material().own();
        m.front.ambient = {0, 0, 0, 1};
        m.front.diffuse = {1, 1, 1, 1};
    };
    // Light at (0, 100, 0). Aside: (−100, 100, 0)/√20000 against the up normal gives about 0.707.
    // Spot in cone: probe 30 away is atan(0.3) ≈ 16.7° inside the 30° cone, cos = 100/√10900 ≈
    // 0.958. An exponent of 2 multiplies that by cos² again, a cube. At 80 the angle is atan(0.8)
    // ≈ 38.7°, outside the cone, so 0. A parallel light's diffuse 0.5 lights every point 0.5.
    const struct {
        const char* name;
        Light::Style style;
        glm::vec3 parentAt, lightAt;
        float cutOff, exponent, specular;
        glm::vec3 probe;
        float expected; // grey level 0..1
    } cases[] = {
        {"omni below", Light::Style::Omni, {0, 0, 0}, {0, 100, 0}, 180, 0, 0, {0, 0, 0}, 1.0f},
        {"omni aside", Light::Style::Omni, {0, 0, 0}, {0, 100, 0}, 180, 0, 0, {100, 0, 0}, 100 / std::sqrt(20000.0f)},
        {"spot in cone", Light::Style::Spot, {0, 0, 0}, {0, 100, 0}, 30, 0, 0, {30, 0, 0}, 100 / std::sqrt(10900.0f)},
        {"spot exponent", Light::Style::Spot, {0, 0, 0}, {0, 100, 0}, 30, 2, 0, {30, 0, 0},
         std::pow(100 / std::sqrt(10900.0f), 3.0f)},
        {"spot outside", Light::Style::Spot, {0, 0, 0}, {0, 100, 0}, 30, 0, 0, {80, 0, 0}, 0.0f},
        {"parallel", Light::Style::Parallel, {0, 0, 0}, {0, 100, 0}, 180, 0, 0, {120, 0, 50}, 0.5f},
        {"parent moved", Light::Style::Omni, {100, 0, 0}, {0, 100, 0}, 180, 0, 0, {100, 0, 0}, 1.0f},
        {"specular highlight", Light::Style::Parallel, {0, 0, 0}, {0, 100, 0}, 180, 0, 0.3f, {0, 0, 0}, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dummy root;
        floorAt(root);
        auto* holder = root.add<Dummy>();
        // In "parent moved" the holder sits at x = 100, so the light rides to (100, 100, 0),
        // straight above its probe, and lights it fully.
        holder->setPosition(c.parentAt);
        auto* light = holder->add<Light>();
        light->style = c.style;
        light->setPosition(c.lightAt);
        light->spotCutOff = c.cutOff;
        light->spotExponent = c.exponent;
        light->spotDirection = {0, -1, 0};
        // Parallel lights get half diffuse, which gives the 0.5 and 0.8 expected in those cases.
        light->diffuse = c.style == Light::Style::Parallel ? Color(0.5f, 0.5f, 0.5f, 1) : Color(1, 1, 1, 1);
        light->specular = {c.specular, c.specular, c.specular, 1};
        if (c.specular > 0) {
            // The floor is root's first child, added by floorAt before the holder.
            Material& m = root.child(0)->material().own();
            m.front.specular = {1, 1, 1, 1};
            // Light and camera are both straight above, so the highlight peaks at the probe. Its
            // factor is 1 whatever the shininess, and 0.5 diffuse + 0.3 specular makes 0.8.
            m.front.shininess = 20;
        }
        Camera* cam = lookAt(root, {0, 500, 0}, {0, 0, 0}, Camera::Style::Orthogonal, 0.3f);
        View view = flatView(root, *cam);
        // No global ambient either, so each pixel is only the light's diffuse and specular terms.
        view.settings.ambient = {0, 0, 0, 1};
        const QImage image = offscreen().render(view, kSize);
        const QColor got = at(image, worldToWindow(*cam, kView, c.probe));
        EXPECT_NEAR(got.red(), c.expected * 255, 2);
        EXPECT_NEAR(got.blue(), c.expected * 255, 2);
    }
}

TEST(RenderPixels, ViewLightShowsTheFloorEvenlyWhateverTheSceneLightsDo) {
    // A white floor under a narrow spot: with the view light the spot's cone
    // and the dark outside are gone, both look the same bright grey.
    Dummy root;
    auto* floor = root.add<Box>();
    floor->width = floor->depth = 400;
    floor->height = 10;
    floor->setPosition({0, -5, 0});
    Material& m = floor->material().own();
    m.front.ambient = {0.2f, 0.2f, 0.2f, 1};
    m.front.diffuse = {0.8f, 0.8f, 0.8f, 1};
    auto* spot = root.add<Light>();
    spot->style = Light::Style::Spot;
    spot->setPosition({0, 100, 0});
    spot->spotCutOff = 20;
    spot->spotDirection = {0, -1, 0};
    Camera* cam = lookAt(root, {0, 500, 0}, {0, 0, 0}, Camera::Style::Orthogonal, 0.3f);
    View view = flatView(root, *cam);
    view.settings.ambient = {0.2f, 0.2f, 0.2f, 1};
    const QImage lit = offscreen().render(view, kSize);
    const QColor inCone = at(lit, worldToWindow(*cam, kView, {0, 0, 0}));
    const QColor outside = at(lit, worldToWindow(*cam, kView, {150, 0, 0}));
    // The 20° spot lights the centre, while (150, 0, 0) lies atan(1.5) ≈ 56° off its axis and
    // stays dark.
    EXPECT_GT(difference(inCone, outside), 100);

    view.settings.viewLight = 0.5f;
    const QImage drawing = offscreen().render(view, kSize);
    // 0.2 x 0.2 global ambient + 0.8 x 0.5 diffuse.
    const int grey = static_cast<int>(std::lround(0.44 * 255));
    // Probes in the cone, outside it, and off both axes must all show the same grey.
    for (const glm::vec3 probe : {glm::vec3(0, 0, 0), glm::vec3(150, 0, 0), glm::vec3(-100, 0, 100)})
        EXPECT_LE(difference(at(drawing, worldToWindow(*cam, kView, probe)), QColor(grey, grey, grey)), 2);
}

TEST(RenderPixels, LineModeBoxDrawsOnlyItsEdges) {
    Dummy root;
    auto* box = root.add<Box>();
    box->width = 120;
    box->height = 80;
    box->depth = 40;
    flat(*box, {0, 1, 0, 1});
    box->material().own().polygonMode = PolygonMode::Lines;
    Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Orthogonal, 0.5f);
    View view = flatView(root, *cam);
    view.settings.background = {0, 0, 0, 1};
    const QImage image = offscreen().render(view, kSize);
    // The brightest green in the 3 × 3 block around a point tolerates a rasterized line landing
    // one pixel off its projected position.
    auto greenNear = [&](const glm::vec3& w) {
        int best = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                best = std::max(best, at(image, w.x + static_cast<float>(dx), w.y + static_cast<float>(dy)).green());
        return best;
    };
    // Edges: the middle of the front face's top and left edges.
    EXPECT_GT(greenNear(worldToWindow(*cam, kView, {0, 40, 20})), 120);
    EXPECT_GT(greenNear(worldToWindow(*cam, kView, {-60, 0, 20})), 120);
    // Inside the face, on its diagonal too: nothing.
    EXPECT_EQ(at(image, worldToWindow(*cam, kView, {0, 0, 20})).green(), 0);
    // Both points lie on the diagonal from (−60, −40) to (60, 40), so the edge the face's
    // triangles share there would light them if it were drawn.
    EXPECT_EQ(greenNear(worldToWindow(*cam, kView, {-30, -20, 20})), 0);
    EXPECT_EQ(greenNear(worldToWindow(*cam, kView, {30, 20, 20})), 0);
}

TEST(RenderPixels, HudTextIsCentredOnItsPositionInItsColour) {
    const struct {
        glm::vec2 at;
        QString text;
    } cases[] = {{{160, 60}, "123.5cm"}, {{60, 200}, " 9.5cm"}};
    for (const auto& c : cases) {
        Dummy root;
        auto* hud = root.add<HudText>();
        hud->text = c.text;
        hud->color = {0, 0, 1, 1};
        hud->setPosition({c.at, 0});
        Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Perspective);
        View view = flatView(root, *cam);
        // On black, any pixel with blue above 0 belongs to the text.
        view.settings.background = {0, 0, 0, 1};
        const QImage image = offscreen().render(view, kSize);
        int minX = 10000, maxX = -1, minY = 10000, maxY = -1, count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p.blue() > 0) {
                    // Blue text on black can only mix blue with black, so red must stay 0 even on
                    // antialiased edges.
                    EXPECT_EQ(p.red(), 0);
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                    ++count;
                }
            }
        ASSERT_GT(count, 20);
        // The centre of the text's bounding box must be within 4 pixels of its position.
        EXPECT_NEAR((minX + maxX) / 2.0, c.at.x, 4);
        EXPECT_NEAR((minY + maxY) / 2.0, c.at.y, 4); // pixels from the top
        // Under 16 pixels tall: a single line of text.
        EXPECT_LT(maxY - minY, 16);
    }
}

TEST(RenderPixels, HighlightColoursKeepTheirHueUnderTheViewLight) {
    // Cabinets as the plan draws them: a translucent white body whose
    // emission carries the highlight, its beige texture modulated, seen from
    // above in the evenly lit drawing.  Selected, group and collision must
    // each stand out from the neutral one by their own hue.
    const struct {
        const char* what;
        Color emission;
        // Example: selected's emission peaks in green with red lowest, giving hue 60 × (2 + (0.576
        // − 0.439)/(0.859 − 0.439)) ≈ 140, within 20 of 135.
        int hue; // expected hue in degrees
    } cases[] = {{"selected", {0.439216f, 0.858824f, 0.576471f, 1}, 135},
                 {"group", {0, 0, 1, 1}, 240},
                 {"collision", {1, 0, 0, 1}, 0}};
    QImage beige(8, 8, QImage::Format_RGB32);
    beige.fill(QColor(204, 203, 200));
    Dummy root;
    // The body's diffuse alpha of 0.75 makes it translucent, and its emission carries the
    // highlight colour.
    const auto cabinet = [&](float x, const Color& emission) {
        auto* body = root.add<Box>();
        body->width = body->height = 60;
        body->depth = 60;
        body->setPosition({x, 0, 0});
        Material& m = body->material().own();
        m.front.diffuse = {1, 1, 1, 0.75f};
        m.front.emission = emission;
        m.blending = BlendingMode::Transparency;
        m.texture.setImage(beige);
        m.texture.mode = TextureMode::Modulate;
        return body;
    };
    // The neutral cabinet at x = −120 has white emission. The highlighted ones follow at −40, 40
    // and 120, in the order of cases.
    cabinet(-120, {1, 1, 1, 1});
    for (size_t i = 0; i < std::size(cases); ++i)
        cabinet(-40 + 80 * static_cast<float>(i), cases[i].emission);
    Camera* cam = lookAt(root, {0, 500, 0}, {0, 0, 0}, Camera::Style::Orthogonal, 0.3f);
    cam->setUp({0, 0, -1});
    View view = flatView(root, *cam);
    view.settings.ambient = {0.2f, 0.2f, 0.2f, 1};
    view.settings.background = {0.753f, 0.753f, 0.753f, 1};
    view.settings.viewLight = 0.5f;
    const QImage drawing = offscreen().render(view, kSize);

    // The cabinets are 60 high and centred at y = 0, so y = 30 is their top face, which the camera
    // sees from above.
    const QColor neutral = at(drawing, worldToWindow(*cam, kView, {-120, 30, 0}));
    // hslSaturation runs from 0 to 255, so 20 leaves the neutral cabinet close to grey.
    EXPECT_LE(neutral.hslSaturation(), 20) << "the neutral cabinet stays grey-beige";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QColor c = at(drawing, worldToWindow(*cam, kView, {-40 + 80 * static_cast<float>(i), 30, 0}));
        EXPECT_GE(c.hslSaturation(), 50) << c.red() << "," << c.green() << "," << c.blue();
        // Circular hue distance. Example: hue 350 against 0 gives (350 + 540) % 360 = 170, minus
        // 180 = −10, so 10.
        const int hueOff = std::abs(((c.hslHue() - cases[i].hue) % 360 + 540) % 360 - 180);
        EXPECT_LE(hueOff, 20) << c.hslHue();
        // Besides its hue, each highlight must differ clearly from the neutral cabinet.
        EXPECT_GE(difference(c, neutral), 40);
    }
}

// Each way a texture and a reflection layer combine with the lit colour has
// its own program: every one of them against the colour it must give.
TEST(RenderPixels, TextureAndLayerModesCombineAsTheirModeSays) {
    QImage texel(8, 8, QImage::Format_RGB32);
    texel.fill(QColor(128, 64, 192));
    const Color base{0.4f, 0.6f, 0.8f, 1};
    // Rounds a product to 0..255. Example: times(0.4, 128/255) = round(51.2) = 51.
    auto times = [](float a, float b) { return static_cast<int>(std::lround(a * b * 255.0f)); };
    // Decal and replace show the texel as it is, and modulate multiplies it with the base colour.
    // Blend's values are the base times 255 minus the texel: 127, 191 and 63.
    const struct {
        const char* name;
        TextureMode mode;
        QColor expected;
    } textureCases[] = {
        {"decal", TextureMode::Decal, QColor(128, 64, 192)},
        {"modulate", TextureMode::Modulate, QColor(times(0.4f, 128 / 255.0f), times(0.6f, 64 / 255.0f), times(0.8f, 192 / 255.0f))},
        {"blend", TextureMode::Blend, QColor(times(0.4f, 127 / 255.0f), times(0.6f, 191 / 255.0f), times(0.8f, 63 / 255.0f))},
        {"replace", TextureMode::Replace, QColor(128, 64, 192)},
    };
    for (const auto& c : textureCases) {
        SCOPED_TRACE(c.name);
        Dummy root;
        auto* box = root.add<Box>();
        box->width = box->height = box->depth = 60;
        flat(*box, base);
        box->material().own().texture.setImage(texel);
        box->material().own().texture.mode = c.mode;
        Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Perspective);
        const QImage image = offscreen().render(flatView(root, *cam), kSize);
        EXPECT_LE(difference(at(image, worldToWindow(*cam, kView, {0, 0, 30})), c.expected), 2);
    }

    QImage grey(8, 8, QImage::Format_RGB32);
    grey.fill(QColor(64, 64, 64));
    // Over the lit grey of 102: the additive layer adds 64, giving 166. Blend gives round(0.4 ×
    // 191) = 76, and modulate gives round(0.4 × 64) = 26.
    const struct {
        const char* name;
        TextureMode mode;
        BlendingMode blending;
        int expected; // over a lit grey of 102
    } layerCases[] = {
        {"added", TextureMode::Modulate, BlendingMode::Additive, 102 + 64},
        {"darkens", TextureMode::Blend, BlendingMode::Opaque, times(0.4f, 191 / 255.0f)},
        {"modulates", TextureMode::Modulate, BlendingMode::Opaque, times(0.4f, 64 / 255.0f)},
    };
    for (const auto& c : layerCases) {
        SCOPED_TRACE(c.name);
        MaterialLibrary library;
        Material& layer = library.add("LAYER");
        layer.texture.setImage(grey);
        layer.texture.mode = c.mode;
        layer.blending = c.blending;
        Dummy root;
        auto* box = root.add<Box>();
        box->width = box->height = box->depth = 60;
        flat(*box, {0.4f, 0.4f, 0.4f, 1});
        // Named exactly as in the library.
        box->material().own().texture2Name = "LAYER";
        Camera* cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Perspective);
        View view = flatView(root, *cam);
        // With the library set, the box's second texture name resolves to the layer material.
        view.settings.library = &library;
        const QColor seen = at(offscreen().render(view, kSize), worldToWindow(*cam, kView, {0, 0, 30}));
        EXPECT_LE(difference(seen, QColor(c.expected, c.expected, c.expected)), 2);
    }
}
