// CPU picking: project each drawn triangle to the window and test it against
// the pick area, nearest hit per object.
#include "platform/pick/picker.h"

#include "platform/scene/tessellation.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::pick {

namespace scene = platform::scene;

namespace {

struct Area {
    float left, bottom, right, top;
};

struct Projector {
    glm::mat4 mvp;
    float halfW, halfH;
    glm::vec3 toWindow(const glm::vec4& clip) const {
        const float iw = 1.0f / clip.w;
        return {(clip.x * iw + 1.0f) * halfW, (clip.y * iw + 1.0f) * halfH, (clip.z * iw + 1.0f) * 0.5f};
    }
};

// Clips a triangle (clip-space) against the near and far planes.
int clipNearFar(const std::array<glm::vec4, 3>& in, std::array<glm::vec4, 5>& out) {
    // Sutherland–Hodgman clipping between two buffers. a holds the current polygon and b receives
    // the clipped one. Each plane adds at most one vertex to a triangle, so five slots are enough.
    // It writes the polygon to out and returns its vertex count, or 0 when fewer than three
    // vertices survive.
    glm::vec4 a[5], b[5];
    int n = 3;
    for (int i = 0; i < 3; ++i)
        a[i] = in[static_cast<size_t>(i)];
    // Plane 0 is near and plane 1 is far. Each pass keeps the vertices with non-negative distance
    // and adds the crossing point of every edge that changes side.
    for (int plane = 0; plane < 2; ++plane) {
        // near: z + w >= 0, far: w - z >= 0
        auto dist = [plane](const glm::vec4& v) { return plane == 0 ? v.z + v.w : v.w - v.z; };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const glm::vec4& p = a[i];
            const glm::vec4& q = a[(i + 1) % n];
            const float dp = dist(p), dq = dist(q);
            if (dp >= 0)
                b[m++] = p;
            if ((dp >= 0) != (dq >= 0) && m < 5)
                b[m++] = p + (q - p) * (dp / (dp - dq));
            // The m < 5 guards keep the fixed arrays from overflowing; any vertex past the fifth
            // is dropped.
            if (m >= 5)
                break;
        }
        n = m;
        for (int i = 0; i < n; ++i)
            a[i] = b[i];
        // The triangle is wholly outside a plane or reduced to a segment, so there is nothing to
        // pick.
        if (n < 3)
            return 0;
    }
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] = a[i];
    return n;
}

// Separating-axis test of a window-space triangle against the area; on
// overlap returns the triangle's depth at the area's centre, clamped to the
// triangle's depth range.
bool triangleHitsArea(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const Area& area,
                      float& depth) {
    // Bounding-box rejection comes first. It is cheap, and it also stands for the separating-axis
    // test on the rectangle's own two axes.
    const float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    if (maxX < area.left || minX > area.right || maxY < area.bottom || minY > area.top)
        return false;
    const glm::vec2 corners[4] = {
        {area.left, area.bottom}, {area.right, area.bottom}, {area.right, area.top}, {area.left, area.top}};
    const glm::vec2 t[3] = {{p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}};
    // For each triangle edge, n is its normal and side gives the sign of the opposite vertex. If
    // all four rectangle corners lie strictly on the other side, that edge separates the shapes. A
    // corner lying on the edge line counts as touching.
    for (int e = 0; e < 3; ++e) {
        const glm::vec2 a = t[e], b = t[(e + 1) % 3], c = t[(e + 2) % 3];
        const glm::vec2 n(-(b.y - a.y), b.x - a.x);
        const float side = glm::dot(n, c - a);
        // Zero side means the three points are collinear, and det below would also be zero.
        if (side == 0.0f)
            return false; // degenerate
        bool allOut = true;
        for (const auto& k : corners)
            if (glm::dot(n, k - a) * side >= 0.0f) {
                allOut = false;
                break;
            }
        if (allOut)
            return false;
    }
    // Depth plane through the three points.
    const glm::vec2 cx((area.left + area.right) / 2, (area.bottom + area.top) / 2);
    // Cramer's rule gives the barycentric weights of the area's centre: u for p1 and v for p2,
    // with det as twice the signed area. The centre may lie outside the triangle, so z can be
    // extrapolated; the clamp bounds it. For example, corner depths 0.2, 0.4 and 0.6 with an
    // extrapolated 0.7 give 0.6.
    const float det = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    const float u = ((cx.x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (cx.y - t[0].y)) / det;
    const float v = ((t[1].x - t[0].x) * (cx.y - t[0].y) - (cx.x - t[0].x) * (t[1].y - t[0].y)) / det;
    const float z = p0.z + u * (p1.z - p0.z) + v * (p2.z - p0.z);
    depth = std::clamp(z, std::min({p0.z, p1.z, p2.z}), std::max({p0.z, p1.z, p2.z}));
    return true;
}

// Walks the scene once per pick and records at most one Hit per drawn object, carrying the nearest
// depth of its triangles inside the area.
class AreaPicker {
public:
    // viewProj_ is computed once from the renderer's projection and view. ignored_ is a reference,
    // so the Ignored list must outlive the picker.
    AreaPicker(const Camera& camera, ViewSize view, const Area& area, const Ignored& ignored)
        : viewProj_(scene::projectionMatrix(camera, view) * scene::viewMatrix(camera)), area_(area),
          halfW_(static_cast<float>(view.width) / 2.0f), halfH_(static_cast<float>(view.height) / 2.0f),
          ignored_(ignored) {}

    void walk(SceneObject& object) {
        // Returning here skips the whole subtree, so an invisible or ignored object hides its
        // children too.
        if (!object.visible || std::find(ignored_.begin(), ignored_.end(), &object) != ignored_.end())
            return;
        // Zero diffuse alpha skips only this object's own test; the loop below still visits its
        // children.
        if (scene::hasGeometry(object) && object.material().effective().front.diffuse.a > 0.0f)
            test(object);
        for (int i = 0; i < object.count(); ++i)
            walk(*object.child(i));
    }

    std::vector<Hit> hits;

private:
    // Conservative cull: projects the eight corners of the local extent and returns false only
    // when their window box misses the area.
    bool boundsMayHit(const Projector& pr, const SceneObject& object) const {
        const auto e = object.localExtent();
        if (e.empty())
            return true;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 c = pr.mvp * glm::vec4(i & 1 ? e.max.x : e.min.x, i & 2 ? e.max.y : e.min.y,
                                                   i & 4 ? e.max.z : e.min.z, 1.0f);
            // A corner at or behind the eye makes the divide meaningless, so the object is not
            // rejected and its triangles are tested.
            if (c.w <= 1e-6f)
                return true; // crosses the eye plane: test the triangles
            const glm::vec3 w = pr.toWindow(c);
            minX = std::min(minX, w.x);
            maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y);
            maxY = std::max(maxY, w.y);
        }
        return !(maxX < area_.left || minX > area_.right || maxY < area_.bottom || minY > area_.top);
    }

    // Lowers best to the smallest window depth found in the area. clip_ is reused between meshes
    // and objects to keep its storage.
    void testTriangles(const Projector& pr, const platform::media::MeshObject& m, bool mirrored, float& best) {
        clip_.resize(m.positions.size());
        for (size_t i = 0; i < m.positions.size(); ++i)
            clip_[i] = pr.mvp * glm::vec4(m.positions[i], 1.0f);
        // Rounds down to whole triangles, so a trailing partial triple is ignored. Indices past
        // the positions are skipped below.
        const size_t n = m.indices.size() / 3 * 3;
        for (size_t i = 0; i < n; i += 3) {
            const uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
            if (ia >= clip_.size() || ib >= clip_.size() || ic >= clip_.size())
                continue;
            std::array<glm::vec4, 5> poly;
            const int count = clipNearFar({clip_[ia], clip_[ib], clip_[ic]}, poly);
            if (count < 3)
                continue;
            std::array<glm::vec3, 5> w;
            for (int k = 0; k < count; ++k)
                w[static_cast<size_t>(k)] = pr.toWindow(poly[static_cast<size_t>(k)]);
            // Front faces wind counter-clockwise in the window (y up).
            const float area2 = (w[1].x - w[0].x) * (w[2].y - w[0].y) - (w[2].x - w[0].x) * (w[1].y - w[0].y);
            // Clipping keeps the winding order, so the first three clipped vertices give the
            // facing. A mirroring model matrix flips the winding, so back faces then show positive
            // area2.
            if ((area2 <= 0.0f) != mirrored)
                continue;
            // Fans the 3 to 5 clipped vertices into triangles around w[0].
            for (int k = 1; k + 1 < count; ++k) {
                float d;
                if (triangleHitsArea(w[0], w[static_cast<size_t>(k)], w[static_cast<size_t>(k) + 1], area_, d))
                    best = std::min(best, d);
            }
        }
    }

    void test(SceneObject& object) {
        const glm::mat4 model = object.absoluteMatrix();
        const Projector pr{viewProj_ * model, halfW_, halfH_};
        if (!boundsMayHit(pr, object))
            return;
        // A negative determinant of the upper 3×3 means the model matrix mirrors, which flips the
        // window winding.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        // 2 lies above every window depth 0..1, so best <= 1 afterwards means at least one
        // triangle hit.
        float best = 2.0f;
        if (object.kind() == scene::Kind::FreeForm) {
            for (const auto& m : static_cast<const scene::FreeForm&>(object).mesh()->objects)
                testTriangles(pr, m, mirrored, best);
        } else {
            testTriangles(pr, scene::tessellate(object), mirrored, best);
        }
        if (best <= 1.0f)
            hits.push_back({&object, best});
    }

    glm::mat4 viewProj_;
    Area area_;
    float halfW_, halfH_;
    const Ignored& ignored_;
    std::vector<glm::vec4> clip_;
};

} // namespace

// Orders the edges so left <= right and bottom <= top, which the overlap tests need. stable_sort
// keeps traversal order among equal depths.
std::vector<Hit> pickArea(SceneObject& root, const Camera& camera, ViewSize view, float left, float bottom,
                          float right, float top, const Ignored& ignored) {
    AreaPicker picker(camera, view,
                      {std::min(left, right), std::min(bottom, top), std::max(left, right), std::max(bottom, top)},
                      ignored);
    picker.walk(root);
    std::stable_sort(picker.hits.begin(), picker.hits.end(),
                     [](const Hit& a, const Hit& b) { return a.depth < b.depth; });
    return std::move(picker.hits);
}

SceneObject* pickObject(SceneObject& root, const Camera& camera, ViewSize view, int x, int y,
                        const Ignored& ignored) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Pixel x covers [x, x+1], so for x=10 the area 9..12 spans pixels 9, 10 and 11.
    const auto hits = pickArea(root, camera, view, fx - 1.0f, fy - 1.0f, fx + 2.0f, fy + 2.0f, ignored);
    return hits.empty() ? nullptr : hits.front().object;
}

std::vector<SceneObject*> pickObjects(SceneObject& root, const Camera& camera, ViewSize view, int x1, int y1,
                                      int x2, int y2, const Ignored& ignored) {
    // The +1 on the larger corners makes both corner pixels inclusive: corners 3 and 5 give 3..6.
    const auto hits = pickArea(root, camera, view, static_cast<float>(std::min(x1, x2)),
                               static_cast<float>(std::min(y1, y2)), static_cast<float>(std::max(x1, x2) + 1),
                               static_cast<float>(std::max(y1, y2) + 1), ignored);
    std::vector<SceneObject*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.object);
    return out;
}

} // namespace platform::pick
