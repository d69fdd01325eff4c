// Screen-space edge smoothing for pictures drawn without multisampling (a
// software rasteriser cannot afford the samples): the finished picture is
// copied into a texture and every pixel on a contrasted edge is redrawn as a
// blend with its neighbour across the edge, weighted by where the edge
// crosses it (found by walking along the edge a few steps each way).  Lone
// pixels that stand out of their surroundings, the sparkling dots of
// sub-pixel joints, are pulled towards them; the ends of faint dashes below
// the edge contrast fade into their surroundings.  Other pixels off edges are left
// exactly as they were and cost one neighbourhood test.
#pragma once

#include "platform/render/gl_api.h"
#include "platform/render/shader_program.h"

#include <QSize>
#include <QString>

namespace platform::render {

class EdgeSmoother {
public:
    // False with a message when the driver cannot run it; apply() then
    // leaves pictures as they are.
    bool initialize(GL& gl, QString& error);
    bool available() const { return program_.id() != 0; }
    // Smooths the colour of framebuffer (size pixels, single-sampled) in
    // place; depth and alpha stay untouched, the stencil (when there is one)
    // is overwritten.  Leaves depth test,
    // blending and culling off and framebuffer bound.
    void apply(GL& gl, GLuint framebuffer, QSize size);
    void release(GL& gl);

private:
    void ensureCopy(GL& gl, QSize size);

    ShaderProgram program_, mark_;
    GLint texelLoc_ = -1, pictureLoc_ = -1, markPictureLoc_ = -1;
    GLuint vao_ = 0, copyFbo_ = 0, copyTexture_ = 0;
    QSize copySize_;
};

} // namespace platform::render
