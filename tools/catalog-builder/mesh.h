// Triangle meshes as the builder generates them: positions, texture
// coordinates and, per triangle, the smoothing surface it belongs to. The
// surfaces become 3DS smoothing groups, so that the reader's normals are
// flat across edges and smooth across curved surfaces.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace catalog_builder {

struct Mesh {
    struct Tri {
        uint32_t a, b, c;
        uint32_t surface;
    };
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<Tri> tris;
    // One 3DS smoothing-group bit mask per triangle, filled by assignSmoothing().
    std::vector<uint32_t> smoothing;

    glm::vec3 min() const;
    glm::vec3 max() const;
    // Gives every surface one of 32 group bits so that no two surfaces that
    // touch (share a vertex position) share a bit.
    void assignSmoothing();
    void append(const Mesh& other);
};

// How faces get texture coordinates: World repeats the texture every
// `uvScale` cm in the part's own frame, Fit stretches it once over the face.
// Panel maps a whole panel once: u and v run from 0 to 1 over the panel's
// box given with setPanel(), whatever face they are on.
enum class UvMode { World, Fit, Panel };

class MeshBuilder {
  public:
    MeshBuilder();

    // Transform applied to everything added from now on.
    void push();
    void pop();
    void translate(float x, float y, float z);
    void rotateX(float degrees);
    void rotateY(float degrees);
    void rotateZ(float degrees);
    void scale(float x, float y, float z);

    void setUv(UvMode mode, float uvScale = 100.0f) {
        uvMode_ = mode;
        uvScale_ = uvScale;
    }
    void setPanel(const glm::vec3& lo, const glm::vec3& hi) {
        uvMode_ = UvMode::Panel;
        panelLo_ = lo;
        panelSize_ = glm::max(hi - lo, glm::vec3(1e-4f));
    }

    uint32_t newSurface() { return surfaces_++; }
    uint32_t vertex(const glm::vec3& p, const glm::vec2& uv);
    void tri(uint32_t a, uint32_t b, uint32_t c, uint32_t surface);
    // Corners counter-clockwise as seen from outside.
    void quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3);
    void quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
              uint32_t surface);
    // A planar polygon (convex or not, counter-clockwise from outside).
    void polygon(const std::vector<glm::vec3>& points);

    // Axis-aligned box; faces: bit mask of -X +X -Y +Y -Z +Z (1,2,4,8,16,32).
    void box(const glm::vec3& lo, const glm::vec3& hi, unsigned faces = 63);
    // Box with every edge cut at 45 degrees by `bevel`.
    void bevelBox(const glm::vec3& lo, const glm::vec3& hi, float bevel);
    // Cylinder along Z from `base`, `segments` sides; smooth sides, flat caps.
    void cylinder(const glm::vec3& base, float radius, float height, int segments, bool bottom = true,
                  bool top = true);
    // Surface of revolution about the Z axis through `centre`; profile points
    // are (radius, z) from bottom to top. A radius of 0 closes the shape.
    // Smooth profiles keep creases where they turn by more than 40 degrees.
    void lathe(const glm::vec3& centre, const std::vector<glm::vec2>& profile, int segments,
               bool smooth = true);
    // Closed profile (y, z), counter-clockwise, extruded along X from x0 to x1.
    // Profile edges listed in `smoothEdges` are shaded smoothly with their
    // neighbours (curved parts of a moulding).
    void extrudeX(const std::vector<glm::vec2>& profile, float x0, float x1, bool caps = true,
                  const std::vector<bool>& smoothEdges = {});
    // Round tube of `radius` along a polyline.
    void tube(const std::vector<glm::vec3>& path, float radius, int segments, bool caps = true);
    void sphere(const glm::vec3& centre, float radius, int segments, int rings);

    Mesh finish();

  private:
    glm::vec3 apply(const glm::vec3& p) const;
    glm::vec2 planarUv(const glm::vec3& local, const glm::vec3& normal) const;

    Mesh mesh_;
    uint32_t surfaces_ = 0;
    std::vector<glm::mat4> stack_;
    glm::mat4 m_;
    UvMode uvMode_ = UvMode::World;
    float uvScale_ = 100.0f;
    glm::vec3 panelLo_{0.0f}, panelSize_{1.0f};
};

} // namespace catalog_builder
