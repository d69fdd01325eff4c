// A small z-buffer rasteriser for the thumbnails: orthographic view, smooth
// normals per smoothing surface, one directional light, textures sampled
// nearest, transparent parts blended after the opaque ones, outlines from
// depth and surface edges. Rendered at three times the size, then reduced.
#include "thumbnail_renderer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace catalog_builder {

namespace {

// Rendering at three times the target size and then reducing with smooth scaling antialiases the
// edges and thins the one-pixel outlines; a 68×80 thumbnail is rasterised at 204×240.
constexpr int kOversample = 3;

// A vertex after projection; the barycentric weights of a pixel interpolate all three fields:
// depth for the z-buffer, the world normal for lighting, uv for sampling.
struct ViewVertex {
    glm::vec3 p; // screen x, screen y (down), depth (larger = farther)
    glm::vec3 n; // world normal
    glm::vec2 uv;
};

// toView and kViewDirection are both built from these two angles, so the back-face test in
// renderParts stays consistent with the projection.
const float kAzimuth = glm::radians(-28.0f), kElevation = glm::radians(22.0f);
// world direction of the view (into the picture)
const glm::vec3 kViewDirection(std::sin(kAzimuth) * std::cos(kElevation),
                               std::cos(kAzimuth) * std::cos(kElevation), -std::sin(kElevation));

// Turns about world z by the azimuth, then tilts about x by the elevation. The tilted height z2 is
// negated into screen y because image rows run downward, and the tilted depth y2 becomes the
// z-buffer value. The projection is orthographic: nothing is divided by depth.
glm::vec3 toView(const glm::vec3& p) {
    const float a = kAzimuth, b = kElevation;
    float x1 = p.x * std::cos(a) - p.y * std::sin(a);
    float y1 = p.x * std::sin(a) + p.y * std::cos(a);
    float y2 = y1 * std::cos(b) - p.z * std::sin(b);
    float z2 = y1 * std::sin(b) + p.z * std::cos(b);
    return {x1, -z2, y2};
}

// Texture coordinates wrap through floor, so tiled coordinates repeat; v is flipped because image
// rows run top-down. Example: uv (1.25, -0.25) gives u 0.25 and v 0.75, so the row read lies a
// quarter of the way down. The clamps keep a coordinate that lands exactly on 1 inside the image.
QRgb sample(const QImage& tex, glm::vec2 uv) {
    float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    int x = std::clamp(static_cast<int>(u * tex.width()), 0, tex.width() - 1);
    int y = std::clamp(static_cast<int>((1.0f - v) * tex.height()), 0, tex.height() - 1);
    return reinterpret_cast<const QRgb*>(tex.constScanLine(y))[x];
}

} // namespace

// Keys combine the smoothing surface with the position rounded to hundredths. Vertices that are
// separate but share a position, for example split for different uvs, therefore get one averaged
// normal, while different surfaces meeting there keep a hard edge.
std::vector<glm::vec3> vertexNormals(const Mesh& m) {
    std::map<std::tuple<uint32_t, long long, long long, long long>, glm::vec3> acc;
    auto key = [&](uint32_t s, const glm::vec3& p) {
        return std::make_tuple(s, std::llround(p.x * 100.0), std::llround(p.y * 100.0),
                               std::llround(p.z * 100.0));
    };
    for (const Mesh::Tri& t : m.tris) {
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more in the average.
        glm::vec3 n = glm::cross(m.positions[t.b] - m.positions[t.a], m.positions[t.c] - m.positions[t.a]);
        for (uint32_t v : {t.a, t.b, t.c})
            acc[key(t.surface, m.positions[v])] += n;
    }
    // (0,0,1) remains for vertices that no triangle uses, or whose summed normal cancels to zero
    // length.
    std::vector<glm::vec3> normals(m.positions.size(), glm::vec3(0, 0, 1));
    for (const Mesh::Tri& t : m.tris)
        for (uint32_t v : {t.a, t.b, t.c}) {
            glm::vec3 n = acc[key(t.surface, m.positions[v])];
            float l = glm::length(n);
            if (l > 0)
                normals[v] = n / l;
        }
    return normals;
}

// Projects every part once and fits the screen bounds into the enlarged image. Opaque parts are
// drawn with a z-buffer, and outlines are then taken from that coverage and depth. Transparent
// parts are blended on top without writing depth, and the result is reduced. Parts with a null
// mesh are skipped.
QImage renderParts(const std::vector<DrawPart>& parts, int width, int height) {
    const int W = width * kOversample, H = height * kOversample;
    // project everything once, then fit into the picture
    struct Projected {
        std::vector<ViewVertex> v;
        std::vector<glm::vec3> world;
        const DrawPart* part;
        const Mesh* mesh;
    };
    std::vector<Projected> projected;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const DrawPart& dp : parts) {
        if (!dp.mesh)
            continue;
        Projected pr{{}, {}, &dp, dp.mesh};
        std::vector<glm::vec3> own;
        // Normals are computed here only when the caller supplied none; `own` must live through
        // the vertex loop because `normals` may refer to it.
        if (!dp.normals)
            own = vertexNormals(*dp.mesh);
        const std::vector<glm::vec3>& normals = dp.normals ? *dp.normals : own;
        for (size_t i = 0; i < dp.mesh->positions.size(); ++i) {
            glm::vec3 world = dp.mesh->positions[i] * dp.scale + dp.offset;
            // Expects normals and uvs to have at least as many entries as positions.
            ViewVertex vv{toView(world), normals[i], dp.mesh->uvs[i]};
            pr.world.push_back(world);
            // The bounds include every vertex, hidden or not, so the fit always frames the whole
            // geometry.
            lo = glm::min(lo, glm::vec2(vv.p));
            hi = glm::max(hi, glm::vec2(vv.p));
            pr.v.push_back(vv);
        }
        projected.push_back(std::move(pr));
    }
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(QColor(250, 250, 250));
    QRgb* pixels = reinterpret_cast<QRgb*>(img.bits());
    // Also taken when no part had vertices, since lo then stays at 1e30 above hi; the result is
    // only the background.
    if (projected.empty() || hi.x <= lo.x)
        return img.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A 12-pixel margin here becomes 4 pixels after reduction. The smaller per-axis fit keeps the
    // aspect ratio. For example, an extent of 2×1 in a 204×240 image gives min(180/2, 216/1) = 90.
    // The 1e-3 floor avoids dividing by zero on a flat extent.
    float margin = 4.0f * kOversample;
    float scale = std::min((W - 2 * margin) / std::max(hi.x - lo.x, 1e-3f),
                           (H - 2 * margin) / std::max(hi.y - lo.y, 1e-3f));
    glm::vec2 centre = (lo + hi) * 0.5f;
    glm::vec2 screenCentre(W / 2.0f, H / 2.0f);

    std::vector<float> depth(static_cast<size_t>(W * H), std::numeric_limits<float>::max());
    std::vector<int> surfaceId(static_cast<size_t>(W * H), -1);
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, -0.75f, 0.7f));
    // Offsets each part's surface numbers so ids stay distinct across parts; the outline pass here
    // reads only whether an id is set.
    int surfaceBase = 0;

    // Runs twice. surfaceBase is reset and also advanced for skipped parts, so each part gets the
    // same ids in both passes.
    auto rasterise = [&](bool transparentPass) {
        surfaceBase = 0;
        for (const Projected& pr : projected) {
            const DrawPart& dp = *pr.part;
            bool transparent = dp.opacity < 0.999f;
            int surfaces = 0;
            // A part's surface count is its highest surface index plus one.
            for (const Mesh::Tri& t : pr.mesh->tris)
                surfaces = std::max(surfaces, static_cast<int>(t.surface) + 1);
            if (transparent != transparentPass) {
                surfaceBase += surfaces;
                continue;
            }
            for (const Mesh::Tri& t : pr.mesh->tris) {
                const ViewVertex* vs[3] = {&pr.v[t.a], &pr.v[t.b], &pr.v[t.c]};
                // A world-space face normal pointing along the view direction faces away; this
                // relies on consistent winding. Transparent parts show both sides.
                if (!transparent) { // closed parts: skip faces turned away
                    glm::vec3 n = glm::cross(pr.world[t.b] - pr.world[t.a], pr.world[t.c] - pr.world[t.a]);
                    if (glm::dot(n, kViewDirection) > 0)
                        continue;
                }
                glm::vec2 s[3];
                for (int k = 0; k < 3; ++k)
                    s[k] = (glm::vec2(vs[k]->p) - centre) * scale + screenCentre;
                // Twice the signed screen area. Near-zero (edge-on) triangles are dropped, which
                // also keeps inv finite. Dividing by the signed area makes the inside weights
                // positive for either winding.
                float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
                if (std::fabs(area) < 1e-6f)
                    continue;
                int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
                int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
                int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
                int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
                // barycentric weights as linear functions of the pixel centre
                float inv = 1.0f / area;
                // The line through s[i] and s[j], divided by the area, evaluated at a point gives
                // that point's weight for the third vertex. Edge (1,2) yields w0 and edge (2,0)
                // yields w1; w2 is whatever remains.
                auto edge = [&](int i, int j, float& a, float& b, float& c) {
                    a = (s[i].y - s[j].y) * inv;
                    b = (s[j].x - s[i].x) * inv;
                    c = (s[i].x * s[j].y - s[i].y * s[j].x) * inv;
                };
                float a0, b0, c0, a1, b1, c1;
                edge(1, 2, a0, b0, c0);
                edge(2, 0, a1, b1, c1);
                for (int y = y0; y <= y1; ++y) {
                    float qy = static_cast<float>(y) + 0.5f;
                    for (int x = x0; x <= x1; ++x) {
                        float qx = static_cast<float>(x) + 0.5f;
                        float w0 = a0 * qx + b0 * qy + c0;
                        float w1 = a1 * qx + b1 * qy + c1;
                        float w2 = 1 - w0 - w1;
                        if (w0 < 0 || w1 < 0 || w2 < 0)
                            continue;
                        // Interpolating depth linearly in screen space is exact for an
                        // orthographic projection.
                        float z = w0 * vs[0]->p.z + w1 * vs[1]->p.z + w2 * vs[2]->p.z;
                        size_t at = static_cast<size_t>(y * W + x);
                        // A fragment must be nearer by more than 1e-3, so coplanar overlaps keep
                        // what was drawn first. The transparent pass tests against opaque depth
                        // only, so glass behind opaque faces is hidden while overlapping glass
                        // layers all blend.
                        if (z >= depth[at] - 1e-3f)
                            continue;
                        glm::vec3 n = glm::normalize(w0 * vs[0]->n + w1 * vs[1]->n + w2 * vs[2]->n);
                        QRgb base = dp.colour.rgb();
                        if (dp.texture && !dp.texture->isNull())
                            base = sample(*dp.texture, w0 * vs[0]->uv + w1 * vs[1]->uv + w2 * vs[2]->uv);
                        // 0.5 ambient, 0.62 diffuse and 0.08 for upward (world +z) normals. Facing
                        // the light fully (light.z ≈ 0.625) gives about 1.17, so a channel of 220
                        // reaches 257 and is clipped to 255.
                        float lit =
                            0.5f + 0.62f * std::max(0.0f, glm::dot(n, light)) + 0.08f * std::max(0.0f, n.z);
                        int r = std::min(255, static_cast<int>(qRed(base) * lit));
                        int g = std::min(255, static_cast<int>(qGreen(base) * lit));
                        int bl = std::min(255, static_cast<int>(qBlue(base) * lit));
                        // Blends over whatever is already in the image, including outlines and
                        // earlier transparent parts, so part order changes the result.
                        if (transparentPass) {
                            QRgb under = pixels[at];
                            float o = dp.opacity;
                            pixels[at] = qRgb(static_cast<int>(r * o + qRed(under) * (1 - o)),
                                              static_cast<int>(g * o + qGreen(under) * (1 - o)),
                                              static_cast<int>(bl * o + qBlue(under) * (1 - o)));
                            continue;
                        }
                        // Only the opaque pass writes depth and surface ids, which the outline
                        // pass then reads.
                        depth[at] = z;
                        surfaceId[at] = surfaceBase + static_cast<int>(t.surface);
                        pixels[at] = qRgb(r, g, bl);
                    }
                }
            }
            surfaceBase += surfaces;
        }
    };
    rasterise(false);
    // outlines: silhouettes, and depth steps that a plane cannot explain
    // (second differences), so that steep faces are not outlined all over
    QImage outlined = img;
    // The threshold is in depth units, which are world units because depth is not multiplied by
    // the fit scale. A plane has zero second difference at any slope, while a crease or a jump
    // does not. Depths 10, 10, 14 give ddx = 4, above 1.2, so the pixel is outlined.
    const float step = 1.2f;
    auto d = [&](int x, int y) { return depth[static_cast<size_t>(y * W + x)]; };
    auto covered = [&](int x, int y) { return surfaceId[static_cast<size_t>(y * W + x)] >= 0; };
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            bool c = covered(x, y);
            // A silhouette is a coverage change to the right or below; the pixel at (x, y) is
            // marked whether it is covered or background.
            bool edge = c != covered(x + 1, y) || c != covered(x, y + 1);
            // The second difference is tested only with all four neighbours covered, so the
            // background's maximal depth never triggers it.
            if (!edge && c && covered(x - 1, y) && covered(x + 1, y) && covered(x, y - 1) &&
                covered(x, y + 1)) {
                float ddx = d(x - 1, y) + d(x + 1, y) - 2 * d(x, y);
                float ddy = d(x, y - 1) + d(x, y + 1) - 2 * d(x, y);
                edge = std::fabs(ddx) > step || std::fabs(ddy) > step;
            }
            if (edge) {
                QColor col(outlined.pixel(x, y));
                // Outline pixels are darkened to 45 % of their colour.
                outlined.setPixel(
                    x, y, QColor(col.red() * 45 / 100, col.green() * 45 / 100, col.blue() * 45 / 100).rgb());
            }
        }
    img = outlined;
    // After the assignment img shares outlined's data; bits() detaches it into a new buffer, so
    // the pointer must be fetched again before the transparent pass writes through it.
    pixels = reinterpret_cast<QRgb*>(img.bits());
    // Transparent parts come after the outlines, so they are not outlined themselves but tint the
    // outlines beneath them.
    rasterise(true);
    return img.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The top-left square of the texture is stretched into a rectangle inset 4 pixels at the sides and
// 6 at top and bottom (60×68 at the default size). A gradient lightens the top-left and darkens
// the bottom-right, and a 1-pixel grey border is drawn around it.
QImage renderSwatch(const QImage& texture, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(250, 250, 250));
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(4, 6, width - 8, height - 12);
    // show a square part of the texture, as large as fits
    int side = std::min(texture.width(), texture.height());
    QImage crop = texture.copy(0, 0, side, side);
    p.drawImage(r, crop);
    QLinearGradient sheen(r.topLeft(), r.bottomRight());
    sheen.setColorAt(0, QColor(255, 255, 255, 60));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(r, sheen);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    return img;
}

} // namespace catalog_builder
