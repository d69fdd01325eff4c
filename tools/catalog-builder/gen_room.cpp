// Generators of room parts and wall fittings: floor and ceiling tiles,
// windows, doors, picture planes, wall elements, rails, lights.
#include "mesh_generators.h"

#include <algorithm>
#include <cmath>

namespace catalog_builder {

namespace {

using glm::vec2;
using glm::vec3;

// Reads a recipe number as float; the overload below passes d as the value used when the key is
// absent.
float f(const GeneratorCall& c, const char* k) {
    return static_cast<float>(c.num(k));
}
float f(const GeneratorCall& c, const char* k, double d) {
    return static_cast<float>(c.num(k, d));
}

// 100 x 100 tile in the plan frame, subdivided for smoother vertex lighting.
Mesh floortile(const GeneratorCall& c) {
    float z = f(c, "z", 0);
    bool up = c.num("up", 1) != 0;
    MeshBuilder b;
    // All 200 triangles share this one surface, so assignSmoothing gives them a single smoothing
    // group and the lighting blends across the subdivisions.
    uint32_t s = b.newSurface();
    // n = 10 cells per side: an 11 x 11 vertex grid with cells 10 units wide, covering x 0..100
    // and y -100..0.
    const int n = 10;
    std::vector<uint32_t> v;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, t = static_cast<float>(j) / n;
            // Row j, column i is stored at j * (n + 1) + i; e.g. i = 2, j = 3 is vertex 35. UVs
            // run 0..1 across the tile.
            v.push_back(b.vertex({100 * u, -100 + 100 * t, z}, {u, t}));
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            uint32_t a = v[j * (n + 1) + i], bb = v[j * (n + 1) + i + 1], cc = v[(j + 1) * (n + 1) + i + 1],
                     d = v[(j + 1) * (n + 1) + i];
            // a, bb, cc, d go round a cell counter-clockwise seen from +z, so with up the tile
            // faces +z; up = 0 reverses both triangles so it faces -z.
            if (up) {
                b.tri(a, bb, cc, s);
                b.tri(a, cc, d, s);
            } else {
                b.tri(a, cc, bb, s);
                b.tri(a, d, cc, s);
            }
        }
    return b.finish();
}

// Window: outer frame, casements with sashes, glazing bars for wide lights.
Mesh windowframe(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h"), d = f(c, "d", 5);
    int wings = static_cast<int>(c.num("wings", 1));
    // Frame members are 6 wide and sash members 5, both set back from the wall face at y 0 into
    // the depth d.
    float fr = 6, sash = 5;
    MeshBuilder b;
    b.bevelBox({0, -d, 0}, {fr, 0, h}, 0.4f);
    b.bevelBox({w - fr, -d, 0}, {w, 0, h}, 0.4f);
    b.bevelBox({fr, -d, 0}, {w - fr, 0, fr}, 0.4f);
    b.bevelBox({fr, -d, h - fr}, {w - fr, 0, h}, 0.4f);
    float inner = w - 2 * fr;
    for (int i = 0; i < wings; ++i) {
        // The inner opening is split evenly among the wings; e.g. w = 120, wings = 2: inner = 108,
        // wings span x 6..60 and 60..114.
        float x0 = fr + inner * static_cast<float>(i) / static_cast<float>(wings);
        float x1 = fr + inner * static_cast<float>(i + 1) / static_cast<float>(wings);
        // Sashes sit inside the frame depth: with the default d = 5 they run from y -4.5 to -1.5.
        float y0 = -d + 0.5f, y1 = -1.5f;
        b.bevelBox({x0, y0, fr}, {x0 + sash, y1, h - fr}, 0.3f);
        b.bevelBox({x1 - sash, y0, fr}, {x1, y1, h - fr}, 0.3f);
        b.bevelBox({x0 + sash, y0, fr}, {x1 - sash, y1, fr + sash}, 0.3f);
        b.bevelBox({x0 + sash, y0, h - fr - sash}, {x1 - sash, y1, h - fr}, 0.3f);
        if (h > 100) { // handle on the casement
            // Even wings carry the handle on their right stile and odd ones on their left, so each
            // pair of neighbouring wings has its handles at the shared edge.
            float hx = i % 2 == 0 ? x1 - sash / 2 : x0 + sash / 2;
            // A 1.6 x 2 rosette on the sash front at mid-height, then a lever from 9 below to 1
            // above the middle, standing 1 further out.
            b.bevelBox({hx - 0.8f, y0 - 1.2f, h * 0.5f - 1}, {hx + 0.8f, y0, h * 0.5f + 1}, 0.3f);
            b.bevelBox({hx - 0.6f, y0 - 2.2f, h * 0.5f - 9}, {hx + 0.6f, y0 - 1.2f, h * 0.5f + 1}, 0.3f);
        }
    }
    return b.finish();
}

// Picture plane (window view, passage, painting): x 0..w, z 0..h, facing front.
Mesh picture(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h");
    MeshBuilder b;
    // Fit maps the whole image once onto the quad; the corners run counter-clockwise seen from -y,
    // so it faces the front.
    b.setUv(UvMode::Fit);
    b.quad({0, 0, 0}, {w, 0, 0}, {w, 0, h}, {0, 0, h});
    return b.finish();
}

Mesh sill(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d");
    MeshBuilder b;
    // A slab 2 high reaching d out from the wall face.
    b.bevelBox({0, -d, 0}, {w, 0, 2}, 0.4f);
    return b.finish();
}

Mesh doorframe(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h"), d = f(c, "d", 8);
    MeshBuilder b;
    // Jambs and head are 4 wide and stop 1.5 short of the room side, where the architrave strips
    // lie.
    float j = 4;
    b.bevelBox({0, -d + 1.5f, 0}, {j, 0, h}, 0.3f);
    b.bevelBox({w - j, -d + 1.5f, 0}, {w, 0, h}, 0.3f);
    b.bevelBox({j, -d + 1.5f, h - j}, {w - j, 0, h}, 0.3f);
    // architrave on the room side
    b.bevelBox({-3, -d, 0}, {j, -d + 1.5f, h + 3}, 0.5f);
    // Architrave strips overlap the jambs and stand 3 past the opening on the outer sides and
    // above the head.
    b.bevelBox({w - j, -d, 0}, {w + 3, -d + 1.5f, h + 3}, 0.5f);
    b.bevelBox({j, -d, h - j}, {w - j, -d + 1.5f, h + 3}, 0.5f);
    return b.finish();
}

Mesh doorleaf(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h");
    int panels = static_cast<int>(c.num("panels", 1));
    MeshBuilder b;
    // Panel UVs are taken relative to the leaf's box, so the texture spans the whole leaf on every
    // face.
    b.setPanel({0, -4, 0}, {w, 0, h});
    b.bevelBox({0, -4, 0}, {w, 0, h}, 0.3f);
    float m = 10, gap = 10;
    // Panel height is what remains after margins of 10 at top and bottom and gaps of 10 between
    // panels; e.g. h = 200, panels = 2 gives 85, at z 10 and 105.
    float ph = (h - 2 * m - (panels - 1) * gap) / static_cast<float>(panels);
    for (int i = 0; i < panels; ++i) {
        float z0 = m + i * (ph + gap);
        // Each panel stands 0.6 proud of the leaf front at y -4.
        b.bevelBox({m, -4.6f, z0}, {w - m, -4, z0 + ph}, 0.5f);
    }
    return b.finish();
}

Mesh block(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d"), h = f(c, "h");
    MeshBuilder b;
    // World UVs with one repeat per uv units, 100 unless given.
    b.setUv(UvMode::World, f(c, "uv", 100));
    b.box({0, -d, 0}, {w, 0, h});
    return b.finish();
}

// Sloping ceiling: the wedge between the slope and the ceiling, from the
// knee wall (the article's underside at the wall) up to its top at the
// front edge.
Mesh slope(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d"), h = f(c, "h");
    MeshBuilder b;
    b.setUv(UvMode::World, 100);
    // Profile in (y, z): the wall edge from z 0 to h, the ceiling edge reaching d forward, and the
    // slope between; it is clockwise, so extrudeX reverses it.
    b.extrudeX({{0, 0}, {-d, h}, {0, h}}, 0, w);
    return b.finish();
}

Mesh rail(const GeneratorCall& c) {
    float w = f(c, "w");
    int holders = static_cast<int>(c.num("holders", 2));
    MeshBuilder b;
    b.push();
    // The bar runs at y -4, z 2; rotateY(90) turns the cylinder's local z onto +x so it spans x
    // 0..w.
    b.translate(0, -4, 2);
    b.rotateY(90);
    b.cylinder({0, 0, 0}, 0.8f, w, 14);
    b.pop();
    b.sphere({0, -4, 2}, 0.9f, 12, 6);
    b.sphere({w, -4, 2}, 0.9f, 12, 6);
    for (int i = 0; i < holders; ++i) {
        // Holders spread evenly from x 3 to w - 3; e.g. w = 60, holders = 3 gives 3, 30, 57. The
        // max keeps a single holder from dividing by zero and places it at x 3.
        float x = 3 + (w - 6) * static_cast<float>(i) / static_cast<float>(std::max(1, holders - 1));
        b.push();
        b.translate(x, 0, 2);
        // rotateX(90) points local z towards -y: a rosette 0.6 deep on the wall and a post 4 long
        // out to the bar.
        b.rotateX(90);
        b.cylinder({0, 0, 0}, 1.6f, 0.6f, 14);
        b.cylinder({0, 0, 0}, 0.6f, 4, 10);
        b.pop();
    }
    return b.finish();
}

Mesh systemrail(const GeneratorCall& c) {
    float w = f(c, "w");
    MeshBuilder b;
    b.bevelBox({0, -1.2f, 0}, {w, 0, 2.5f}, 0.3f);
    // A hook every 20 from x 10 while more than 5 short of the end; e.g. w = 60 gives hooks at 10,
    // 30, 50.
    for (float x = 10; x < w - 5; x += 20) { // S hooks
        std::vector<vec3> path;
        for (int i = 0; i <= 10; ++i) {
            float a = 3.14159265f * static_cast<float>(i) / 10.0f;
            // A half circle of radius 1.2 in the y-z plane, from the rail front at y -1.2 down to
            // z 0.1 and back up to y -3.6, both ends at z 1.3.
            path.push_back({x, -1.2f - 1.2f + 1.2f * std::cos(a), 2.5f - 1.2f * std::sin(a) - 1.2f});
        }
        b.tube(path, 0.2f, 6);
    }
    return b.finish();
}

Mesh hookrail(const GeneratorCall& c) {
    float w = f(c, "w");
    int hooks = static_cast<int>(c.num("hooks", 5));
    MeshBuilder b;
    b.bevelBox({0, -1.5f, 3}, {w, 0, 8}, 0.4f);
    for (int i = 0; i < hooks; ++i) {
        // Hooks sit in the middle of equal slots; e.g. w = 50, hooks = 5 gives x 5, 15, ..., 45.
        float x = w * (static_cast<float>(i) + 0.5f) / static_cast<float>(hooks);
        // Each hook leaves the board at z 5, runs 3 forward, bends down and curls back towards the
        // board.
        std::vector<vec3> path = {
            {x, -1.5f, 5}, {x, -3.5f, 5}, {x, -4.5f, 4}, {x, -4.5f, 2.5f}, {x, -3.8f, 1.8f}};
        b.tube(path, 0.3f, 8);
    }
    return b.finish();
}

Mesh wallrails(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h");
    MeshBuilder b;
    // Two uprights 2 wide, at x 8 and w - 10, each with brackets at z 8 and h - 6 reaching from y
    // -1 out to -23.
    for (float x : {8.0f, w - 10.0f}) {
        b.bevelBox({x, -1, 0}, {x + 2, 0, h}, 0.2f);
        for (float z : {8.0f, h - 6.0f}) {
            b.bevelBox({x + 0.6f, -23, z - 2.5f}, {x + 1.4f, -1, z}, 0.2f);
        }
    }
    return b.finish();
}

// Centre of slot i of n equal slots; e.g. w = 90, n = 3 gives 15, 45, 75. spots, spotlenses and
// spotflares share it, so lenses and flares line up with the housings.
float spotX(float w, int n, int i) {
    return w * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
}

Mesh spots(const GeneratorCall& c) {
    float w = f(c, "w");
    int n = static_cast<int>(c.num("n", 1));
    MeshBuilder b;
    // Only more than one spot gets a connecting bar along the full width.
    if (n > 1)
        b.bevelBox({0, -6, 1.2f}, {w, -2, 2}, 0.3f);
    for (int i = 0; i < n; ++i)
        b.lathe({spotX(w, n, i), -4, 0}, {{3.6f, 0}, {3.8f, 0.4f}, {3.8f, 2.0f}, {0, 2.0f}}, 20, false);
    return b.finish();
}

Mesh spotlenses(const GeneratorCall& c) {
    float w = f(c, "w");
    int n = static_cast<int>(c.num("n", 1));
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    for (int i = 0; i < n; ++i) {
        std::vector<vec3> disc;
        for (int k = 0; k < 20; ++k) {
            float a = -2 * 3.14159265f * static_cast<float>(k) / 20.0f; // clockwise: faces down
            // Lens discs of radius 3 at z 0, centred under each can.
            disc.push_back({spotX(w, n, i) + 3.0f * std::cos(a), -4 + 3.0f * std::sin(a), 0});
        }
        b.polygon(disc);
    }
    return b.finish();
}

Mesh spotflares(const GeneratorCall& c) {
    float w = f(c, "w");
    int n = static_cast<int>(c.num("n", 1));
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    for (int i = 0; i < n; ++i) {
        float x = spotX(w, n, i);
        // A 16 x 16 quad per spot from y 4 to -12, wound clockwise seen from +z so it faces down.
        b.quad({x - 8, 4, 0}, {x + 8, 4, 0}, {x + 8, -12, 0}, {x - 8, -12, 0});
    }
    return b.finish();
}

Mesh ledprofile(const GeneratorCall& c) {
    float w = f(c, "w");
    MeshBuilder b;
    // Housing 3 deep and 1.5 high from the wall face at y 0.
    b.bevelBox({0, -3, 0}, {w, 0, 1.5f}, 0.2f);
    return b.finish();
}

// Light-emitting strip facing down.
Mesh ledstrip(const GeneratorCall& c) {
    float w = f(c, "w");
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    // Spans y 0 to -1.5 at z 0, wound clockwise seen from +z.
    b.quad({0, 0, 0}, {w, 0, 0}, {w, -1.5f, 0}, {0, -1.5f, 0});
    return b.finish();
}

Mesh flarequad(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d");
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    // Same downward winding as ledstrip, d deep, with Fit UVs spanning the quad.
    b.quad({0, 0, 0}, {w, 0, 0}, {w, -d, 0}, {0, -d, 0});
    return b.finish();
}

} // namespace

// Registers each generator in the table under its name.
void addRoomGenerators(GeneratorTable& t) {
    t["floortile"] = floortile;
    t["windowframe"] = windowframe;
    t["picture"] = picture;
    t["sill"] = sill;
    t["doorframe"] = doorframe;
    t["doorleaf"] = doorleaf;
    t["block"] = block;
    t["slope"] = slope;
    t["rail"] = rail;
    t["systemrail"] = systemrail;
    t["hookrail"] = hookrail;
    t["wallrails"] = wallrails;
    t["spots"] = spots;
    t["spotlenses"] = spotlenses;
    t["spotflares"] = spotflares;
    t["ledprofile"] = ledprofile;
    t["ledstrip"] = ledstrip;
    t["flarequad"] = flarequad;
}

} // namespace catalog_builder
