// HUD text rasterising and drawing.
#include "platform/render/hud_text.h"

#include "platform/render/scene_shaders.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {
constexpr size_t kMaxTexts = 128;

// Antialiasing is off and hinting is full, so glyphs come out as hard pixels. Sizes below 1 are
// raised to 1.
QFont hudFont(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(pixelSize, 1));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
} // namespace

QImage HudTextDrawer::rasterise(const QString& text, int pixelSize) {
    const QFont font = hudFont(pixelSize);
    const QFontMetrics fm(font);
    // At least 1×1, so text with no advance still yields a valid image and texture.
    const int w = std::max(fm.horizontalAdvance(text), 1);
    const int h = std::max(fm.height(), 1);
    QImage image(w, h, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::white);
    // Drawn at the ascent, so the tops of the tallest glyphs touch row 0.
    p.drawText(0, fm.ascent(), text);
    p.end();
    return image;
}

bool HudTextDrawer::initialize(GL& gl, QString& error) {
    tried_ = true;
    if (!program_.build(gl, shaders::hudVertex, shaders::hudFragment, error))
        return false;
    rectLoc_ = program_.location(gl, "uRect");
    targetLoc_ = program_.location(gl, "uTarget");
    colorLoc_ = program_.location(gl, "uColor");
    textureLoc_ = program_.location(gl, "uTexture");
    // Four vertices of 8 floats in the mesh layout, the corners of the unit square from (0,0) to
    // (1,1). Each texture coordinate equals its corner, and the normal slot, attribute 1, is left
    // disabled.
    const float quad[] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0,
                          1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1};
    gl.glGenVertexArrays(1, &vao_);
    gl.glBindVertexArray(vao_);
    gl.glGenBuffers(1, &vbo_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                             reinterpret_cast<const void*>(6 * sizeof(float)));
    gl.glBindVertexArray(0);
    return true;
}

// Textures are cached by pixel size and text, so one string at two sizes has two entries. Each
// draw stamps its entry with frame, and old entries are pruned afterwards.
void HudTextDrawer::draw(GL& gl, const std::vector<const scene::HudText*>& texts, int width, int height,
                         unsigned frame) {
    if (texts.empty() || !ready(gl))
        return;
    begin(gl, width, height);
    for (const scene::HudText* t : texts) {
        if (t->text.isEmpty())
            continue;
        // The separator keeps size 1 with "23" apart from size 12 with "3".
        const QString key = QString::number(t->pixelSize) + QLatin1Char('|') + t->text;
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            const QImage image = rasterise(t->text, t->pixelSize);
            Entry e;
            e.width = image.width();
            e.height = image.height();
            gl.glGenTextures(1, &e.texture);
            gl.glBindTexture(GL_TEXTURE_2D, e.texture);
            // Format_RGBA8888 rows are 4 bytes per pixel and thus always 4-byte aligned, so this
            // alignment matches the image's rows.
            gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            image.constBits());
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            it = entries_.emplace(key, e).first;
        }
        Entry& e = it->second;
        e.lastUsed = frame;
        // Centred on the position, on whole pixels so the glyphs stay crisp.
        const float x = std::round(t->position().x - static_cast<float>(e.width) / 2.0f);
        const float y = std::round(t->position().y - static_cast<float>(e.height) / 2.0f);
        gl.glBindTexture(GL_TEXTURE_2D, e.texture);
        gl.glUniform4f(rectLoc_, x, y, static_cast<float>(e.width), static_cast<float>(e.height));
        gl.glUniform4f(colorLoc_, t->color.r, t->color.g, t->color.b, t->color.a);
        gl.glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    gl.glBindVertexArray(0);
    // Only above kMaxTexts entries are textures pruned, and then every entry not drawn in this
    // frame goes. Texts drawn this frame all stay, even if more than the limit.
    if (entries_.size() > kMaxTexts) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.lastUsed != frame) {
                gl.glDeleteTextures(1, &it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// tried_ makes a failed build warn once instead of every frame. vao_ is set only by a successful
// initialize, so it marks readiness.
bool HudTextDrawer::ready(GL& gl) {
    if (!tried_) {
        QString error;
        if (!initialize(gl, error))
            qWarning("platform::render: HUD texts: %s", qPrintable(error));
    }
    return vao_ != 0;
}

// Shared by texts and rectangles: screen size, texture unit 0, alpha blending, and no depth test
// or culling, so overlays always land on top. The quad's array stays bound for the draws that
// follow.
void HudTextDrawer::begin(GL& gl, int width, int height) {
    gl.glUseProgram(program_.id());
    gl.glUniform2f(targetLoc_, static_cast<float>(width), static_cast<float>(height));
    gl.glUniform1i(textureLoc_, 0);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_CULL_FACE);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.glBindVertexArray(vao_);
}

void HudTextDrawer::drawRects(GL& gl, const std::vector<QRect>& rects, const scene::Color& color, int width,
                              int height) {
    if (rects.empty() || !ready(gl))
        return;
    begin(gl, width, height);
    // The white texture is made once, on the first call with rectangles, and kept until release.
    if (!white_) {
        // Sampled like a text's picture, so that a frame drawn with the texts
        // needs no other variant of the program.
        const unsigned char white[4] = {255, 255, 255, 255};
        gl.glGenTextures(1, &white_);
        gl.glBindTexture(GL_TEXTURE_2D, white_);
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl.glBindTexture(GL_TEXTURE_2D, white_);
    // The colour's alpha is ignored; rectangles are always opaque.
    gl.glUniform4f(colorLoc_, color.r, color.g, color.b, 1.0f);
    for (const QRect& r : rects) {
        gl.glUniform4f(rectLoc_, static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                       static_cast<float>(r.height()));
        gl.glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    gl.glBindVertexArray(0);
}

void HudTextDrawer::release(GL& gl) {
    for (auto& [key, e] : entries_)
        gl.glDeleteTextures(1, &e.texture);
    entries_.clear();
    if (white_)
        gl.glDeleteTextures(1, &white_);
    white_ = 0;
    if (vbo_)
        gl.glDeleteBuffers(1, &vbo_);
    if (vao_)
        gl.glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = 0;
    // Clearing tried_ lets the next draw build everything anew in whatever context is then
    // current.
    tried_ = false;
    program_.release(gl);
}

} // namespace platform::render
