// HUD texts: each text is rasterised once (a crisp, bitmap-like font, no
// smoothing) into a small texture and drawn as a screen quad centred on the
// text's position (pixels from the top left), tinted with its colour.
#pragma once

#include "platform/render/gl_api.h"
#include "platform/render/shader_program.h"
#include "platform/scene/kinds.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <unordered_map>
#include <vector>

namespace platform::render {

class HudTextDrawer {
public:
    // Builds the program and the quad; draw does it on its first text, so a
    // view without texts never holds them.
    bool initialize(GL& gl, QString& error);
    void draw(GL& gl, const std::vector<const scene::HudText*>& texts, int width, int height, unsigned frame);
    // Filled rectangles (pixels from the top left) in one colour, drawn like
    // texts; leaves blending on.
    void drawRects(GL& gl, const std::vector<QRect>& rects, const scene::Color& color, int width, int height);
    void release(GL& gl);

    // The rasterised text: white glyphs on transparent.
    static QImage rasterise(const QString& text, int pixelSize);

private:
    struct Entry {
        GLuint texture = 0;
        int width = 0, height = 0;
        unsigned lastUsed = 0;
    };
    ShaderProgram program_;
    GLint rectLoc_ = -1, targetLoc_ = -1, colorLoc_ = -1, textureLoc_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    bool tried_ = false;
    GLuint white_ = 0; // 1 × 1, for rectangles
    bool ready(GL& gl);
    void begin(GL& gl, int width, int height);
    std::unordered_map<QString, Entry> entries_;
};

} // namespace platform::render
