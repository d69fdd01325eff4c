// Mesh building: transforms, faces with texture coordinates, primitives and
// the smoothing-group assignment.
#include "mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace catalog_builder {

namespace {

constexpr float kPi = 3.14159265358979f;

// Newell's method: summing edge cross terms gives a normal that follows the right-hand rule of the
// vertex order and stays stable for concave or slightly non-planar polygons. E.g. (0,0,0),
// (1,0,0), (1,1,0), (0,1,0) gives (0,0,1). A degenerate polygon of zero length falls back to +z.
glm::vec3 newellNormal(const std::vector<glm::vec3>& p) {
    glm::vec3 n(0.0f);
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec3& a = p[i];
        const glm::vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    float len = glm::length(n);
    return len > 0 ? n / len : glm::vec3(0, 0, 1);
}

// Ear clipping of a simple polygon given in 2D, counter-clockwise.
std::vector<int> triangulate2d(const std::vector<glm::vec2>& p) {
    // idx holds the vertices not yet clipped, in polygon order.
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i)
        idx[i] = static_cast<int>(i);
    std::vector<int> out;
    // Twice the signed area of a, b, c: positive when they turn counter-clockwise.
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    auto inside = [&](glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        // The tests are strict, so a vertex lying on an edge of the candidate ear does not block
        // it.
        return cross(a, b, q) > 1e-7f && cross(b, c, q) > 1e-7f && cross(c, a, q) > 1e-7f;
    };
    int guard = 0;
    // Each pass clips one ear; the guard bounds the number of passes.
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // Reflex and collinear corners cannot be ears.
            if (cross(p[a], p[b], p[c]) <= 1e-9f)
                continue;
            bool ear = true;
            for (int j : idx)
                if (j != a && j != b && j != c && inside(p[j], p[a], p[b], p[c])) {
                    ear = false;
                    break;
                }
            if (!ear)
                continue;
            out.insert(out.end(), {a, b, c});
            // Removing the tip b leaves a smaller polygon still in order.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) // degenerate rest: fan it
            break;
    }
    // Fans the rest from idx[0]: one triangle when three vertices remain, more when clipping
    // stopped early; fewer than three input points give no triangles. The result is index triples
    // into p.
    for (size_t i = 1; i + 1 < idx.size(); ++i)
        out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

} // namespace

// An empty mesh reports the origin instead of the 1e30 sentinel.
glm::vec3 Mesh::min() const {
    glm::vec3 m(1e30f);
    for (const glm::vec3& p : positions)
        m = glm::min(m, p);
    return positions.empty() ? glm::vec3(0.0f) : m;
}

glm::vec3 Mesh::max() const {
    glm::vec3 m(-1e30f);
    for (const glm::vec3& p : positions)
        m = glm::max(m, p);
    return positions.empty() ? glm::vec3(0.0f) : m;
}

// Indices of other are offset by the current vertex count, and its surfaces by one past the
// highest surface used here, so the two meshes' surfaces stay apart; e.g. with 8 vertices and
// surfaces 0..2, other's (0, 1, 2, surface 0) becomes (8, 9, 10, surface 3). smoothing is cleared
// because it no longer matches tris, so assignSmoothing must run again.
void Mesh::append(const Mesh& other) {
    uint32_t base = static_cast<uint32_t>(positions.size());
    uint32_t surfBase = 0;
    for (const Tri& t : tris)
        surfBase = std::max(surfBase, t.surface + 1);
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (const Tri& t : other.tris)
        tris.push_back(Tri{t.a + base, t.b + base, t.c + base, t.surface + surfBase});
    smoothing.clear();
}

// Gives each surface one of 32 bits, chosen by the bits of the surfaces it touches, so touching
// surfaces get different smoothing groups where possible and shade with a hard edge between them,
// while all triangles of one surface share a group.
void Mesh::assignSmoothing() {
    // Quantised vertex positions → surfaces meeting there.
    auto key = [](const glm::vec3& p) {
        // Rounding to steps of 0.005 lets the separate vertices that faces keep at a shared corner
        // meet under one key.
        auto q = [](float v) { return static_cast<long long>(std::llround(v * 200.0)); };
        return std::make_tuple(q(p.x), q(p.y), q(p.z));
    };
    std::map<std::tuple<long long, long long, long long>, std::set<uint32_t>> at;
    uint32_t count = 0;
    for (const Tri& t : tris) {
        // The surface count is the highest index used plus one.
        count = std::max(count, t.surface + 1);
        for (uint32_t v : {t.a, t.b, t.c})
            at[key(positions[v])].insert(t.surface);
    }
    std::vector<std::set<uint32_t>> neighbours(count);
    for (const auto& [k, surfaces] : at)
        for (uint32_t a : surfaces)
            for (uint32_t b : surfaces)
                if (a != b)
                    neighbours[a].insert(b);
    std::vector<int> bit(count, -1);
    // Surfaces are taken in index order, so only neighbours already given a bit count; the bit
    // least used among them wins, ties going to the lowest. E.g. neighbours holding bits 0, 0 and
    // 1 give bit 2; with all 32 taken, the least used one is shared.
    for (uint32_t s = 0; s < count; ++s) {
        int use[32] = {};
        for (uint32_t n : neighbours[s])
            if (bit[n] >= 0)
                ++use[bit[n]];
        int best = 0;
        for (int b = 0; b < 32; ++b)
            if (use[b] < use[best])
                best = b;
        bit[s] = best;
    }
    smoothing.resize(tris.size());
    for (size_t i = 0; i < tris.size(); ++i)
        smoothing[i] = 1u << bit[tris[i].surface];
}

// Starts at the identity transform.
MeshBuilder::MeshBuilder() : m_(1.0f) {}

// push and pop save and restore the current transform, bracketing local placements.
void MeshBuilder::push() {
    stack_.push_back(m_);
}
void MeshBuilder::pop() {
    m_ = stack_.back();
    stack_.pop_back();
}
// Each call multiplies on the right, so it acts in the frame set by earlier calls: translate(x, 0,
// 0) then rotateX(90) rotates a shape about its own origin, then moves it to x.
void MeshBuilder::translate(float x, float y, float z) {
    m_ = glm::translate(m_, glm::vec3(x, y, z));
}
// Angles are in degrees.
void MeshBuilder::rotateX(float d) {
    m_ = glm::rotate(m_, glm::radians(d), glm::vec3(1, 0, 0));
}
void MeshBuilder::rotateY(float d) {
    m_ = glm::rotate(m_, glm::radians(d), glm::vec3(0, 1, 0));
}
void MeshBuilder::rotateZ(float d) {
    m_ = glm::rotate(m_, glm::radians(d), glm::vec3(0, 0, 1));
}
void MeshBuilder::scale(float x, float y, float z) {
    m_ = glm::scale(m_, glm::vec3(x, y, z));
}

glm::vec3 MeshBuilder::apply(const glm::vec3& p) const {
    // w = 1 so the translation applies.
    return glm::vec3(m_ * glm::vec4(p, 1.0f));
}

// The transform is applied now; later changes do not move vertices already made. Returns the new
// vertex's index.
uint32_t MeshBuilder::vertex(const glm::vec3& p, const glm::vec2& uv) {
    mesh_.positions.push_back(apply(p));
    mesh_.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::tri(uint32_t a, uint32_t b, uint32_t c, uint32_t surface) {
    // A mirroring transform turns the winding; keep faces pointing outwards.
    if (glm::determinant(glm::mat3(m_)) < 0)
        std::swap(b, c);
    mesh_.tris.push_back(Mesh::Tri{a, b, c, surface});
}

// Projects a local point along the dominant axis of the face normal n, flipping the horizontal
// axis by facing so a texture reads unmirrored from outside. Panel mode gives the position
// relative to the panel box, so 0..1 spans the whole panel; other modes divide raw coordinates by
// uvScale_. E.g. a front face (n.y < 0) point at x 50, z 20 with scale 100 gives (0.5, 0.2); on a
// back face it gives (-0.5, 0.2).
glm::vec2 MeshBuilder::planarUv(const glm::vec3& p, const glm::vec3& n) const {
    glm::vec3 a = glm::abs(n);
    if (uvMode_ == UvMode::Panel) {
        glm::vec3 r = (p - panelLo_) / panelSize_;
        if (a.y >= a.x && a.y >= a.z)
            return {n.y < 0 ? r.x : 1 - r.x, r.z};
        if (a.x >= a.z)
            return {n.x > 0 ? r.y : 1 - r.y, r.z};
        return {r.x, n.z > 0 ? r.y : 1 - r.y};
    }
    glm::vec2 uv;
    if (a.y >= a.x && a.y >= a.z)
        uv = glm::vec2(n.y < 0 ? p.x : -p.x, p.z);
    else if (a.x >= a.z)
        uv = glm::vec2(n.x > 0 ? p.y : -p.y, p.z);
    else
        uv = glm::vec2(p.x, n.z > 0 ? p.y : -p.y);
    return uv / uvScale_;
}

void MeshBuilder::quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) {
    // A quad without a given surface gets its own, so it shades with hard edges to its neighbours.
    quad(p0, p1, p2, p3, newSurface());
}

void MeshBuilder::quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                       uint32_t surface) {
    glm::vec3 n = newellNormal({p0, p1, p2, p3});
    glm::vec2 t[4];
    if (uvMode_ == UvMode::Fit) {
        // Fit projects each corner onto the edges p0→p1 and p0→p3, mapping a parallelogram onto
        // the unit square: p2 of a rectangle comes out (1, 1). A zero-length edge yields 0 along
        // it.
        glm::vec3 u = p1 - p0, v = p3 - p0;
        float lu = glm::dot(u, u), lv = glm::dot(v, v);
        const glm::vec3* ps[4] = {&p0, &p1, &p2, &p3};
        for (int i = 0; i < 4; ++i) {
            glm::vec3 d = *ps[i] - p0;
            t[i] = glm::vec2(lu > 0 ? glm::dot(d, u) / lu : 0, lv > 0 ? glm::dot(d, v) / lv : 0);
        }
    } else {
        t[0] = planarUv(p0, n);
        t[1] = planarUv(p1, n);
        t[2] = planarUv(p2, n);
        t[3] = planarUv(p3, n);
    }
    uint32_t a = vertex(p0, t[0]), b = vertex(p1, t[1]), c = vertex(p2, t[2]), d = vertex(p3, t[3]);
    // Split along the p0–p2 diagonal, keeping the winding of the corner order.
    tri(a, b, c, surface);
    tri(a, c, d, surface);
}

void MeshBuilder::polygon(const std::vector<glm::vec3>& pts) {
    if (pts.size() < 3)
        return;
    glm::vec3 n = newellNormal(pts);
    // project on the plane's dominant axes, keeping counter-clockwise order
    glm::vec3 a = glm::abs(n);
    std::vector<glm::vec2> p2;
    for (const glm::vec3& p : pts) {
        // For normal +z, (x, y) is kept; for -z, y is negated, which turns the projected order
        // back to counter-clockwise as triangulate2d needs.
        if (a.z >= a.x && a.z >= a.y)
            p2.emplace_back(p.x, n.z > 0 ? p.y : -p.y);
        else if (a.x >= a.y)
            p2.emplace_back(p.y, n.x > 0 ? p.z : -p.z);
        else
            p2.emplace_back(p.z, n.y > 0 ? p.x : -p.x);
    }
    // Bounding box of the points, used only by Fit mode.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The whole polygon is one surface.
    uint32_t surface = newSurface();
    std::vector<uint32_t> v;
    for (const glm::vec3& p : pts) {
        glm::vec2 uv = planarUv(p, n);
        if (uvMode_ == UvMode::Fit) {
            // Fit maps the position within the bounding box to 0..1, on the same axes and with the
            // same flips as Panel mode; the 1e-6 floor keeps a flat extent from dividing by zero.
            glm::vec3 e = glm::max(hi - lo, glm::vec3(1e-6f));
            glm::vec3 r = (p - lo) / e;
            uv = a.y >= a.x && a.y >= a.z ? glm::vec2(n.y < 0 ? r.x : 1 - r.x, r.z)
                 : a.x >= a.z             ? glm::vec2(n.x > 0 ? r.y : 1 - r.y, r.z)
                                          : glm::vec2(r.x, n.z > 0 ? r.y : 1 - r.y);
        }
        v.push_back(vertex(p, uv));
    }
    // Triangle indices refer to the order of pts, which v keeps.
    std::vector<int> t = triangulate2d(p2);
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        tri(v[t[i]], v[t[i + 1]], v[t[i + 2]], surface);
}

// Bits of faces pick the sides: 1 -x, 2 +x, 4 -y, 8 +y, 16 -z, 32 +z; each side is its own quad
// and surface.
void MeshBuilder::box(const glm::vec3& lo, const glm::vec3& hi, unsigned faces) {
    float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    if (faces & 1)
        quad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1});
    if (faces & 2)
        quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});
    if (faces & 4)
        quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
    if (faces & 8)
        quad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1});
    if (faces & 16)
        quad({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0});
    if (faces & 32)
        quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
}

void MeshBuilder::bevelBox(const glm::vec3& lo, const glm::vec3& hi, float b) {
    glm::vec3 size = hi - lo;
    // The bevel is clamped to 45% of the smallest extent so opposite bevels never meet; e.g. a box
    // 2 high with b = 1 uses 0.9. At almost zero a plain box is drawn instead.
    b = std::min({b, size.x * 0.45f, size.y * 0.45f, size.z * 0.45f});
    if (b <= 1e-4f) {
        box(lo, hi);
        return;
    }
    glm::vec3 c = (lo + hi) * 0.5f;
    // the point of corner (sx,sy,sz) that lies on the face of axis `axis`
    auto pt = [&](int sx, int sy, int sz, int axis) {
        // E.g. lo 0, hi 10, b 1: corner (1, 1, 1) on axis 0 is (10, 9, 9), the x face being inset
        // on y and z.
        glm::vec3 p(sx ? hi.x : lo.x, sy ? hi.y : lo.y, sz ? hi.z : lo.z);
        glm::vec3 in(sx ? -b : b, sy ? -b : b, sz ? -b : b);
        for (int i = 0; i < 3; ++i)
            if (i != axis)
                p[i] += in[i];
        return p;
    };
    auto outward = [&](std::vector<glm::vec3> p) {
        // Orients each piece outward by comparing its normal with the direction from the box
        // centre, so the loops below need not care about corner order; every piece gets its own
        // surface.
        glm::vec3 n = newellNormal(p);
        glm::vec3 m(0.0f);
        for (const glm::vec3& q : p)
            m += q;
        m /= static_cast<float>(p.size());
        if (glm::dot(n, m - c) < 0)
            std::reverse(p.begin(), p.end());
        if (p.size() == 4)
            quad(p[0], p[1], p[2], p[3]);
        else
            polygon(p);
    };
    // six faces
    for (int axis = 0; axis < 3; ++axis)
        for (int s = 0; s < 2; ++s) {
            // u and v are the two other axes in cyclic order.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<glm::vec3> p;
            int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (auto& cu : corners) {
                int sc[3];
                sc[axis] = s;
                sc[u] = cu[0];
                sc[v] = cu[1];
                p.push_back(pt(sc[0], sc[1], sc[2], axis));
            }
            outward(p);
        }
    // twelve edges: along axis e, at signs of the two other axes
    for (int e = 0; e < 3; ++e) {
        int a1 = (e + 1) % 3, a2 = (e + 2) % 3;
        for (int s1 = 0; s1 < 2; ++s1)
            for (int s2 = 0; s2 < 2; ++s2) {
                int c0[3], c1[3];
                c0[e] = 0;
                c1[e] = 1;
                c0[a1] = c1[a1] = s1;
                c0[a2] = c1[a2] = s2;
                // The strip joins the edge's point on the a1 face to the one on the a2 face at
                // both ends, forming the chamfer.
                outward({pt(c0[0], c0[1], c0[2], a1), pt(c1[0], c1[1], c1[2], a1),
                         pt(c1[0], c1[1], c1[2], a2), pt(c0[0], c0[1], c0[2], a2)});
            }
    }
    // eight corners
    for (int sx = 0; sx < 2; ++sx)
        for (int sy = 0; sy < 2; ++sy)
            for (int sz = 0; sz < 2; ++sz)
                outward({pt(sx, sy, sz, 0), pt(sx, sy, sz, 1), pt(sx, sy, sz, 2)});
}

void MeshBuilder::cylinder(const glm::vec3& base, float r, float h, int seg, bool bottom, bool top) {
    // The side is one surface, so it shades smooth; caps built by polygon get their own and stay
    // hard-edged. The shape runs along local +z from base.
    uint32_t side = newSurface();
    float circumference = 2 * kPi * r;
    std::vector<uint32_t> lo, hi;
    // seg + 1 vertices per ring: the last repeats the first position with u at its end value, so
    // the texture wraps without jumping back.
    for (int i = 0; i <= seg; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        glm::vec3 d(std::cos(a) * r, std::sin(a) * r, 0);
        float u = uvMode_ == UvMode::Fit
                      ? static_cast<float>(i) / static_cast<float>(seg)
                      : circumference * static_cast<float>(i) / static_cast<float>(seg) / uvScale_;
        float v1 = uvMode_ == UvMode::Fit ? 1.0f : h / uvScale_;
        lo.push_back(vertex(base + d, {u, 0}));
        hi.push_back(vertex(base + d + glm::vec3(0, 0, h), {u, v1}));
    }
    for (int i = 0; i < seg; ++i) {
        // lo[i], lo[i+1], hi[i+1] turn counter-clockwise seen from outside, so the side faces
        // outward.
        tri(lo[i], lo[i + 1], hi[i + 1], side);
        tri(lo[i], hi[i + 1], hi[i], side);
    }
    std::vector<glm::vec3> capLo, capHi;
    for (int i = 0; i < seg; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        glm::vec3 d(std::cos(a) * r, std::sin(a) * r, 0);
        capHi.push_back(base + d + glm::vec3(0, 0, h));
        // Inserting at the front reverses the bottom ring so that cap faces -z while the top faces
        // +z.
        capLo.insert(capLo.begin(), base + d);
    }
    if (top)
        polygon(capHi);
    if (bottom)
        polygon(capLo);
}

// Spins prof, pairs of (radius, height), about the z axis through centre; along holds the
// cumulative arc length used for v.
void MeshBuilder::lathe(const glm::vec3& centre, const std::vector<glm::vec2>& prof, int seg, bool smooth) {
    uint32_t surface = newSurface();
    float total = 0;
    std::vector<float> along(prof.size(), 0.0f);
    for (size_t i = 1; i < prof.size(); ++i) {
        total += glm::length(prof[i] - prof[i - 1]);
        along[i] = total;
    }
    std::vector<std::vector<uint32_t>> rings;
    for (size_t j = 0; j < prof.size(); ++j) {
        std::vector<uint32_t> ring;
        for (int i = 0; i <= seg; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
            glm::vec3 p = centre + glm::vec3(std::cos(a) * prof[j].x, std::sin(a) * prof[j].x, prof[j].y);
            glm::vec2 uv =
                uvMode_ == UvMode::Fit
                    ? glm::vec2(static_cast<float>(i) / static_cast<float>(seg),
                                total > 0 ? along[j] / total : 0)
                    : glm::vec2(static_cast<float>(i) / static_cast<float>(seg) * 2 * kPi * 5.0f / uvScale_,
                                along[j] / uvScale_);
            ring.push_back(vertex(p, uv));
        }
        rings.push_back(ring);
    }
    uint32_t s = surface;
    // Consecutive segments share a surface when smooth and the turn is at most about 40 degrees
    // (cos 40° ≈ 0.766); e.g. a right angle gives cos 0 and a crease. With smooth false every
    // segment after the first starts a new surface.
    for (size_t j = 0; j + 1 < prof.size(); ++j) {
        // a smooth profile still keeps creases where it turns by more than 40°
        if (j > 0) {
            glm::vec2 d0 = prof[j] - prof[j - 1], d1 = prof[j + 1] - prof[j];
            float l0 = glm::length(d0), l1 = glm::length(d1);
            bool crease = l0 > 0 && l1 > 0 && glm::dot(d0, d1) / (l0 * l1) < 0.766f;
            if (!smooth || crease)
                s = newSurface();
        }
        for (int i = 0; i < seg; ++i) {
            uint32_t a = rings[j][i], b = rings[j][i + 1], c = rings[j + 1][i + 1], d = rings[j + 1][i];
            // Triangles touching the axis collapse to lines there, so those halves are skipped.
            // The winding puts the outside to the right of the profile's direction in the
            // radius–height plane.
            if (prof[j].x > 1e-6f)
                tri(a, b, c, s);
            if (prof[j + 1].x > 1e-6f)
                tri(a, c, d, s);
        }
    }
}

void MeshBuilder::extrudeX(const std::vector<glm::vec2>& profileIn, float x0, float x1, bool caps,
                           const std::vector<bool>& smoothEdges) {
    // Profile points are (y, z); copies are taken because a clockwise profile gets reversed.
    std::vector<glm::vec2> prof = profileIn;
    std::vector<bool> smooth = smoothEdges;
    smooth.resize(prof.size(), false);
    float area = 0;
    for (size_t i = 0; i < prof.size(); ++i) {
        const glm::vec2& a = prof[i];
        const glm::vec2& b = prof[(i + 1) % prof.size()];
        // Shoelace sum: negative for a clockwise profile, which is then reversed so the sides face
        // outward.
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) {
        std::reverse(prof.begin(), prof.end());
        // edge i (i → i+1) of the reversed profile is edge n-2-i of the original
        std::vector<bool> s2(prof.size(), false);
        for (size_t i = 0; i < prof.size(); ++i)
            s2[i] = smooth[(2 * prof.size() - 2 - i) % prof.size()];
        smooth = s2;
    }
    // Edges marked smooth share this one surface; every other edge gets its own and shades flat.
    uint32_t smoothSurface = newSurface();
    float run = 0;
    for (size_t i = 0; i < prof.size(); ++i) {
        const glm::vec2& a = prof[i];
        const glm::vec2& b = prof[(i + 1) % prof.size()];
        float len = glm::length(b - a);
        // Zero-length edges from repeated points are skipped and do not advance run.
        if (len < 1e-6f)
            continue;
        uint32_t s = smooth[i] ? smoothSurface : newSurface();
        // World UVs: u from x, v from the length run along the profile; Fit stretches each side
        // over 0..1.
        float u0 = x0 / uvScale_, u1 = x1 / uvScale_;
        float v0 = run / uvScale_, v1 = (run + len) / uvScale_;
        if (uvMode_ == UvMode::Fit) {
            u0 = 0;
            u1 = 1;
            v0 = 0;
            v1 = 1;
        }
        run += len;
        uint32_t p0 = vertex({x0, a.x, a.y}, {u0, v0}), p1 = vertex({x0, b.x, b.y}, {u0, v1}),
                 p2 = vertex({x1, b.x, b.y}, {u1, v1}), p3 = vertex({x1, a.x, a.y}, {u1, v0});
        tri(p0, p1, p2, s);
        tri(p0, p2, p3, s);
    }
    if (!caps)
        return;
    std::vector<glm::vec3> c1, c0;
    for (const glm::vec2& p : prof) {
        c1.emplace_back(x1, p.x, p.y);
        // The x1 cap keeps the counter-clockwise order and faces +x; the x0 cap is reversed and
        // faces -x.
        c0.insert(c0.begin(), glm::vec3(x0, p.x, p.y));
    }
    polygon(c1);
    polygon(c0);
}

void MeshBuilder::tube(const std::vector<glm::vec3>& path, float r, int seg, bool caps) {
    // Fewer than two points make no tube.
    if (path.size() < 2)
        return;
    uint32_t surface = newSurface();
    std::vector<std::vector<uint32_t>> rings;
    glm::vec3 prevNormal(0.0f);
    float along = 0;
    std::vector<std::vector<glm::vec3>> ringPoints;
    for (size_t j = 0; j < path.size(); ++j) {
        // Interior tangents are the sum of the unit incoming and outgoing directions, bisecting
        // the bend.
        glm::vec3 t = j == 0 ? path[1] - path[0]
                      : j + 1 == path.size()
                          ? path[j] - path[j - 1]
                          : glm::normalize(path[j + 1] - path[j]) + glm::normalize(path[j] - path[j - 1]);
        t = glm::normalize(t);
        glm::vec3 n;
        if (j == 0) {
            // The first normal is perpendicular to the tangent and to z, or to x when the path
            // runs nearly along z.
            glm::vec3 ref = std::fabs(t.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
            n = glm::normalize(glm::cross(t, ref));
        } else {
            n = prevNormal - t * glm::dot(prevNormal, t); // parallel transport
            n = glm::normalize(n);
        }
        prevNormal = n;
        glm::vec3 bn = glm::cross(t, n);
        if (j > 0)
            along += glm::length(path[j] - path[j - 1]);
        // widen the ring at bends so that the tube keeps its thickness
        float widen = 1.0f;
        if (j > 0 && j + 1 < path.size()) {
            float c = glm::dot(glm::normalize(path[j] - path[j - 1]), t);
            // widen = 1 / cos of half the bend; e.g. a 90° bend gives c ≈ 0.707 and widen ≈ 1.41,
            // and very sharp bends (c ≤ 0.2) are capped at 5.
            widen = c > 0.2f ? 1.0f / c : 5.0f;
        }
        std::vector<uint32_t> ring;
        std::vector<glm::vec3> pts;
        for (int i = 0; i <= seg; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
            glm::vec3 d = n * std::cos(a) + bn * std::sin(a);
            // stretch only the component in the bend plane
            glm::vec3 p = path[j] + d * r;
            if (widen != 1.0f && j > 0 && j + 1 < path.size()) {
                // The difference of outgoing and incoming directions points into the bend; the
                // 1e-7 keeps normalize off a zero vector.
                glm::vec3 bendAxis = glm::normalize(glm::normalize(path[j + 1] - path[j]) -
                                                    glm::normalize(path[j] - path[j - 1]) + glm::vec3(1e-7f));
                float along2 = glm::dot(d, bendAxis);
                p += bendAxis * along2 * r * (widen - 1.0f);
            }
            pts.push_back(p);
            // u goes round the ring and v is arc length over uvScale_; Fit mode gets no separate
            // treatment here.
            ring.push_back(vertex(p, {static_cast<float>(i) / static_cast<float>(seg), along / uvScale_}));
        }
        rings.push_back(ring);
        ringPoints.push_back(pts);
    }
    for (size_t j = 0; j + 1 < rings.size(); ++j)
        for (int i = 0; i < seg; ++i) {
            tri(rings[j][i], rings[j + 1][i], rings[j + 1][i + 1], surface);
            tri(rings[j][i], rings[j + 1][i + 1], rings[j][i + 1], surface);
        }
    if (!caps)
        return;
    // Caps drop the repeated seam point.
    std::vector<glm::vec3> first(ringPoints.front().begin(), ringPoints.front().end() - 1);
    std::vector<glm::vec3> last(ringPoints.back().begin(), ringPoints.back().end() - 1);
    std::reverse(last.begin(), last.end());
    // orientation: the first cap looks backwards along the path
    glm::vec3 t0 = path[1] - path[0];
    if (glm::dot(newellNormal(first), t0) > 0)
        std::reverse(first.begin(), first.end());
    glm::vec3 t1 = path.back() - path[path.size() - 2];
    // The last cap looks forward along the path.
    if (glm::dot(newellNormal(last), t1) < 0)
        std::reverse(last.begin(), last.end());
    polygon(first);
    polygon(last);
}

void MeshBuilder::sphere(const glm::vec3& centre, float r, int seg, int rings) {
    std::vector<glm::vec2> prof;
    for (int j = 0; j <= rings; ++j) {
        // Profile from the south pole to the north pole, rings + 1 points.
        float a = -kPi / 2 + kPi * static_cast<float>(j) / static_cast<float>(rings);
        prof.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    // Puts the pole points exactly on the axis, where lathe skips the collapsed triangles.
    prof.front().x = 0;
    prof.back().x = 0;
    // Smooth lathe: each step turns by 180 / rings degrees, so 6 rings (30°) make one smooth
    // surface, while 4 rings (45°) crease at every ring.
    lathe(centre, prof, seg, true);
}

// Hands the mesh over with smoothing assigned and resets the mesh and surface counter for reuse;
// the transform, its stack and the UV settings are left as they are.
Mesh MeshBuilder::finish() {
    Mesh m = std::move(mesh_);
    mesh_ = Mesh{};
    surfaces_ = 0;
    m.assignSmoothing();
    return m;
}

} // namespace catalog_builder
