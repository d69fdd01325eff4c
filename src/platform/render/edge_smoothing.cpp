// The edge test and search follow the usual fast approximate anti-aliasing
// scheme: luma contrast against the four neighbours decides whether a pixel
// is on an edge, the stronger of the horizontal and vertical second
// differences gives the edge's direction, and the ends of the edge are found
// where the luma along it leaves the edge's mid value.
#include "platform/render/edge_smoothing.h"

#include <string>

namespace platform::render {

namespace {

// One triangle that covers the whole target.
const char* const kVertex = R"(#version 330 core
void main() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";

// Compiled twice: with MARK defined it only discards non-edge pixels, without it it smooths. The
// search starts one texel off, then steps 1.5, 2, 4 and 12, so it reaches 20.5 texels each way.
// The offset towards the edge is 0.5 minus the nearer end's share of the total distance: ends at 2
// and 6 give 0.25. The sub-pixel term can only raise it. In the dot fade, tent minus own weighs
// sides 0.5 and corners 0.25, so dividing by 3 normalises the ring.
const char* const kFragment = R"(
uniform sampler2D uPicture;
uniform vec2 uTexel;
out vec4 fragColor;

// Contrast below max(kMinContrast, kContrast × brightest) is no edge: the
// grain of wood and stone textures stays as it is.
const float kContrast = 0.125;
const float kMinContrast = 0.0625;
// How strongly a lone pixel is pulled towards its surroundings (0-1).
const float kSubPixel = 0.75;
// A sub-pixel joint or edge in the distance hits a pixel here and there and
// leaves a dotted line of short dashes.  A pixel that stands out of both its
// neighbours across a line and of at least one along it by this much is the
// end of such a dash (or a dot of its own), even below the edge contrast;
// it is mostly given its surroundings' colour.  Unbroken lines keep theirs.
const float kDotContrast = 0.03;
const float kDotFade = 0.75;

bool isDot(float m, float n, float s, float e, float w) {
    bool brighter = (m - max(n, s) > kDotContrast && m - min(e, w) > kDotContrast) ||
                    (m - max(e, w) > kDotContrast && m - min(n, s) > kDotContrast);
    bool darker = (min(n, s) - m > kDotContrast && max(e, w) - m > kDotContrast) ||
                  (min(e, w) - m > kDotContrast && max(n, s) - m > kDotContrast);
    return brighter || darker;
}

float luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

float lumaAt(ivec2 p) {
    return luma(texelFetch(uPicture, clamp(p, ivec2(0), textureSize(uPicture, 0) - 1), 0).rgb);
}

// Between two pixels the filtered lookup averages them.
float lumaBetween(vec2 uv) {
    return luma(textureLod(uPicture, uv, 0.0).rgb);
}

#ifdef MARK
// The first pass only marks the pixels on edges (in the stencil): the
// second, dear one then runs on marked blocks of pixels only.
void main() {
    // Outside the picture the lookups give black: border pixels may be
    // marked needlessly, the second pass tests them again.
    ivec2 p = ivec2(gl_FragCoord.xy);
    float m = luma(texelFetch(uPicture, p, 0).rgb);
    float n = luma(texelFetchOffset(uPicture, p, 0, ivec2(0, 1)).rgb);
    float s = luma(texelFetchOffset(uPicture, p, 0, ivec2(0, -1)).rgb);
    float e = luma(texelFetchOffset(uPicture, p, 0, ivec2(1, 0)).rgb);
    float w = luma(texelFetchOffset(uPicture, p, 0, ivec2(-1, 0)).rgb);
    float hi = max(max(m, n), max(max(s, e), w));
    float lo = min(min(m, n), min(min(s, e), w));
    if (hi - lo < max(kMinContrast, hi * kContrast) && !isDot(m, n, s, e, w))
        discard;
    fragColor = vec4(0.0);
}
#else
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float m = lumaAt(p);
    float n = lumaAt(p + ivec2(0, 1));
    float s = lumaAt(p + ivec2(0, -1));
    float e = lumaAt(p + ivec2(1, 0));
    float w = lumaAt(p + ivec2(-1, 0));
    float hi = max(max(m, n), max(max(s, e), w));
    float lo = min(min(m, n), min(min(s, e), w));
    float range = hi - lo;
    // Off edges the picture keeps its pixel; a faint dot fades into the
    // eight pixels around it.
    if (range < max(kMinContrast, hi * kContrast)) {
        if (!isDot(m, n, s, e, w))
            discard;
        vec2 centre = (vec2(p) + 0.5) * uTexel;
        vec2 d = 0.5 * uTexel;
        // Four filtered lookups between the pixel and its diagonal
        // neighbours: their sum weighs the pixel 4, its sides 2 and its
        // corners 1 of 16; taking the pixel's share out leaves the ring.
        vec3 tent = textureLod(uPicture, centre + vec2(-d.x, -d.y), 0.0).rgb +
                    textureLod(uPicture, centre + vec2(d.x, -d.y), 0.0).rgb +
                    textureLod(uPicture, centre + vec2(-d.x, d.y), 0.0).rgb +
                    textureLod(uPicture, centre + vec2(d.x, d.y), 0.0).rgb;
        vec3 own = texelFetch(uPicture, p, 0).rgb;
        fragColor = vec4(mix(own, (tent - own) / 3.0, kDotFade), 1.0);
        return;
    }

    float nw = lumaAt(p + ivec2(-1, 1));
    float ne = lumaAt(p + ivec2(1, 1));
    float sw = lumaAt(p + ivec2(-1, -1));
    float se = lumaAt(p + ivec2(1, -1));

    float average = (2.0 * (n + s + e + w) + nw + ne + sw + se) / 12.0;
    float lone = smoothstep(0.0, 1.0, clamp(abs(average - m) / range, 0.0, 1.0));
    float subPixel = lone * lone * kSubPixel;

    // An edge along x changes the luma along y, and the other way round.
    float alongX = abs(nw + sw - 2.0 * w) + 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e);
    float alongY = abs(nw + ne - 2.0 * n) + 2.0 * abs(w + e - 2.0 * m) + abs(sw + se - 2.0 * s);
    bool horizontal = alongX >= alongY;
    float below = horizontal ? s : w;
    float above = horizontal ? n : e;
    float gradientBelow = abs(below - m);
    float gradientAbove = abs(above - m);
    bool towardsBelow = gradientBelow >= gradientAbove;
    float across = (horizontal ? uTexel.y : uTexel.x) * (towardsBelow ? -1.0 : 1.0);
    float edgeLuma = 0.5 * (m + (towardsBelow ? below : above));
    float endThreshold = 0.25 * max(gradientBelow, gradientAbove);

    vec2 uv = (vec2(p) + 0.5) * uTexel;
    vec2 onEdge = uv + (horizontal ? vec2(0.0, 0.5 * across) : vec2(0.5 * across, 0.0));
    vec2 along = horizontal ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
    vec2 uvN = onEdge - along;
    vec2 uvP = onEdge + along;
    float endN = lumaBetween(uvN) - edgeLuma;
    float endP = lumaBetween(uvP) - edgeLuma;
    bool doneN = abs(endN) >= endThreshold;
    bool doneP = abs(endP) >= endThreshold;
    const float kSteps[4] = float[4](1.5, 2.0, 4.0, 12.0);
    for (int i = 0; i < 4; ++i) {
        if (!doneN) {
            uvN -= along * kSteps[i];
            endN = lumaBetween(uvN) - edgeLuma;
            doneN = abs(endN) >= endThreshold;
        }
        if (!doneP) {
            uvP += along * kSteps[i];
            endP = lumaBetween(uvP) - edgeLuma;
            doneP = abs(endP) >= endThreshold;
        }
    }
    float distanceN = horizontal ? uv.x - uvN.x : uv.y - uvN.y;
    float distanceP = horizontal ? uvP.x - uv.x : uvP.y - uv.y;
    bool nearerN = distanceN < distanceP;
    // Only the half of the edge's step on the pixel's side moves it: the
    // nearer end must change the other way than the pixel does.
    bool pixelBelowEdge = m < edgeLuma;
    bool goodEnd = ((nearerN ? endN : endP) < 0.0) != pixelBelowEdge;
    float offset = goodEnd ? 0.5 - min(distanceN, distanceP) / (distanceN + distanceP) : 0.0;
    offset = max(offset, subPixel);
    vec2 blended = uv + (horizontal ? vec2(0.0, offset * across) : vec2(offset * across, 0.0));
    fragColor = vec4(textureLod(uPicture, blended, 0.0).rgb, 1.0);
}
#endif
)";

// Queries GL_FRAMEBUFFER, so the framebuffer passed in must already be bound there, as apply does.
// The default framebuffer names its stencil GL_STENCIL; others use GL_STENCIL_ATTACHMENT.
bool hasStencil(GL& gl, GLuint framebuffer) {
    const GLenum attachment = framebuffer == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint type = GL_NONE;
    gl.glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // Without an attachment the size query is not meaningful, so it stops here.
    if (type == GL_NONE)
        return false;
    GLint bits = 0;
    gl.glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    return bits > 0;
}

} // namespace

// Both programs share one fragment source. The version line is prefixed because #version must come
// first, and MARK is added for the marking pass. On failure both programs are released and false
// is returned.
bool EdgeSmoother::initialize(GL& gl, QString& error) {
    const std::string smooth = std::string("#version 330 core\n") + kFragment;
    const std::string mark = std::string("#version 330 core\n#define MARK\n") + kFragment;
    // Short-circuit evaluation builds mark_ only after program_ succeeds.
    if (!program_.build(gl, kVertex, smooth.c_str(), error) || !mark_.build(gl, kVertex, mark.c_str(), error)) {
        program_.release(gl);
        mark_.release(gl);
        return false;
    }
    texelLoc_ = program_.location(gl, "uTexel");
    pictureLoc_ = program_.location(gl, "uPicture");
    markPictureLoc_ = mark_.location(gl, "uPicture");
    // The vertex shader uses only gl_VertexID, so an empty vertex array object is enough for the
    // draw.
    gl.glGenVertexArrays(1, &vao_);
    return true;
}

// Creates the copy framebuffer and texture once. The RGBA8 storage is reallocated only when the
// size changes.
void EdgeSmoother::ensureCopy(GL& gl, QSize size) {
    if (copyFbo_ && copySize_ == size)
        return;
    if (!copyFbo_) {
        gl.glGenFramebuffers(1, &copyFbo_);
        gl.glGenTextures(1, &copyTexture_);
    }
    copySize_ = size;
    gl.glBindTexture(GL_TEXTURE_2D, copyTexture_);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear filtering lets one textureLod between texels average them, which lumaBetween and the
    // dot fade rely on. Clamp-to-edge keeps lookups past the border on the edge pixels.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    // Leaves copyFbo_ bound; apply binds its read and draw targets right after.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, copyFbo_);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copyTexture_, 0);
}

// Copies the picture first, because the shader reads it as a texture while writing to the same
// target. It then draws one full-screen triangle. It does nothing until initialize has built the
// program, or when size is empty.
void EdgeSmoother::apply(GL& gl, GLuint framebuffer, QSize size) {
    if (!program_.id() || size.isEmpty())
        return;
    ensureCopy(gl, size);
    const int w = size.width(), h = size.height();
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
    // A same-size blit with GL_NEAREST copies the pixels exactly.
    gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The target must be bound to GL_FRAMEBUFFER before hasStencil, which queries that binding.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glViewport(0, 0, w, h);
    // State for a full-screen pass: no depth test or depth writes, no blending, no culling.
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_CULL_FACE);
    gl.glDepthMask(GL_FALSE);
    // Alpha stays masked so the target keeps its own alpha; the shader writes 1.
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, copyTexture_);
    gl.glBindVertexArray(vao_);
    // With a stencil the edges are marked first, so that a software
    // rasteriser skips the search wherever a block of pixels has no edge;
    // without one each pixel tests itself and leaves off edges.
    const bool marked = hasStencil(gl, framebuffer);
    if (marked) {
        // Mark pass: colour writes are off, and each fragment the mark shader keeps sets stencil
        // to 1. With the depth test off, only the third op, REPLACE, ever applies.
        gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl.glEnable(GL_STENCIL_TEST);
        gl.glStencilMask(0xff);
        gl.glClearStencil(0);
        // The stencil is cleared to 0 first so only this frame's edge pixels are marked. The mask
        // must be 0xff for the clear to reach every bit.
        gl.glClear(GL_STENCIL_BUFFER_BIT);
        gl.glStencilFunc(GL_ALWAYS, 1, 0xff);
        gl.glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        gl.glUseProgram(mark_.id());
        gl.glUniform1i(markPictureLoc_, 0);
        gl.glDrawArrays(GL_TRIANGLES, 0, 3);
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        // The smoothing pass now runs only where the stencil is 1, and a zero mask leaves the
        // stencil unchanged.
        gl.glStencilFunc(GL_EQUAL, 1, 0xff);
        gl.glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        gl.glStencilMask(0);
    }
    gl.glUseProgram(program_.id());
    // One texel in texture coordinates, for example 1/800 by 1/600 for an 800×600 target.
    gl.glUniform2f(texelLoc_, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
    gl.glUniform1i(pictureLoc_, 0);
    gl.glDrawArrays(GL_TRIANGLES, 0, 3);
    // Switches the stencil test off again and restores a full write mask for later clears.
    if (marked) {
        gl.glDisable(GL_STENCIL_TEST);
        gl.glStencilMask(0xff);
    }
    // Depth writes and the full colour mask are restored. The depth test, blending, culling,
    // program and framebuffer stay as this pass left them.
    gl.glBindVertexArray(0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glDepthMask(GL_TRUE);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Deletes every GL object and zeroes the names and copySize_, so initialize and ensureCopy can
// create everything anew.
void EdgeSmoother::release(GL& gl) {
    program_.release(gl);
    mark_.release(gl);
    if (vao_)
        gl.glDeleteVertexArrays(1, &vao_);
    if (copyFbo_) {
        gl.glDeleteFramebuffers(1, &copyFbo_);
        gl.glDeleteTextures(1, &copyTexture_);
    }
    vao_ = copyFbo_ = copyTexture_ = 0;
    copySize_ = QSize();
}

} // namespace platform::render
