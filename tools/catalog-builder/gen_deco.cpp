// Generators of furniture and decoration: chairs, stools, table legs, clock,
// vessels, plant, crystal ball, books, fruit, bottles, question mark.
#include "mesh_generators.h"

#include <algorithm>
#include <cmath>

namespace catalog_builder {

namespace {

using glm::vec2;
using glm::vec3;

constexpr float kPi = 3.14159265f;

// The same float readers as in the other generator files; the three-argument form passes d to num
// as its fallback.
float f(const GeneratorCall& c, const char* k) {
    return static_cast<float>(c.num(k));
}
float f(const GeneratorCall& c, const char* k, double d) {
    return static_cast<float>(c.num(k, d));
}

// Chair 45 x 50 x 90: kind 1 wooden with slatted back, kind 2 modern with a
// tube frame and a moulded shell.
Mesh chair(const GeneratorCall& c) {
    // 1 is the default; any other value builds the tube-frame chair.
    int kind = static_cast<int>(c.num("kind", 1));
    MeshBuilder b;
    if (kind == 1) {
        // Front legs 3.5 square up to the seat at 45, at y -46. Back legs reach 90, at y -7.
        for (vec2 p : {vec2{3, -46}, vec2{39, -46}})
            b.bevelBox({p.x, p.y, 0}, {p.x + 3.5f, p.y + 3.5f, 45}, 0.3f);
        for (vec2 p : {vec2{3, -7}, vec2{39, -7}})
            b.bevelBox({p.x, p.y, 0}, {p.x + 3.5f, p.y + 3.5f, 90}, 0.3f);
        b.bevelBox({1, -48, 45}, {44.5f, -3, 48}, 0.6f); // seat
        for (int i = 0; i < 4; ++i)                      // back slats
            b.bevelBox({6.5f, -6.2f, 55.0f + i * 8.5f}, {39, -4.5f, 60.0f + i * 8.5f}, 0.4f);
        // Top rail above the slats, whose tops fall at 60, 68.5, 77 and 85.5.
        b.bevelBox({6.5f, -7, 87}, {39, -3.5f, 90}, 0.5f);
        b.bevelBox({6.5f, -45, 12}, {39, -43, 15}, 0.3f); // stretcher
    } else {
        // Each side frame runs from the front floor up to the seat, back along it and down to the
        // rear floor; the right frame copies the left at x 41.
        std::vector<vec3> frameL = {{4, -46, 0}, {4, -44, 44}, {4, -8, 44}, {4, -6, 0}};
        std::vector<vec3> frameR = frameL;
        for (vec3& p : frameR)
            p.x = 41;
        b.tube(frameL, 1.0f, 10);
        b.tube(frameR, 1.0f, 10);
        // seat shell: a profile extruded over the width
        std::vector<vec2> shell = {{-48, 45}, {-48, 47.5f}, {-10, 46.5f}, {-4, 52},
                                   {-3, 86},  {-5.5f, 86},  {-6.5f, 53},  {-11, 44}};
        // One flag per shell point, false at the seat's front, at the top of the back and at the
        // last point.
        std::vector<bool> smooth = {false, true, true, true, false, true, true, false};
        b.extrudeX(shell, 2, 43, true, smooth);
    }
    return b.finish();
}

Mesh stool(const GeneratorCall& c) {
    float h = f(c, "h", 78);
    MeshBuilder b;
    // Every part is turned about (20, -20), a 40 footprint from the origin: a seat 4 thick at h -
    // 4 with radius 18, a column from 8 up to the seat, a base of radius 20 rising 8, and a foot
    // ring at 24.
    b.lathe({20, -20, h - 4}, {{0, 0}, {17, 0}, {18, 1.5f}, {18, 3}, {16, 4}, {0, 4}}, 28, false);
    b.cylinder({20, -20, 8}, 2.2f, h - 12, 16);
    b.lathe({20, -20, 0}, {{0, 0}, {20, 0}, {20, 1.2f}, {15, 2.5f}, {3, 8}, {0, 8}}, 28, true);
    b.lathe({20, -20, 24}, {{11, 0}, {12, 0.8f}, {11, 1.6f}, {10, 0.8f}, {11, 0}}, 24, true);
    return b.finish();
}

Mesh tablelegs(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d"), h = f(c, "h");
    std::string kind = c.str("kind", "square");
    MeshBuilder b;
    float in = 4;
    // Legs 5 square, inset 4 from each edge; the back pair sits at y -in - 5, so they end 4 from
    // the wall.
    for (vec2 p :
         {vec2{in, -d + in}, vec2{w - in - 5, -d + in}, vec2{in, -in - 5}, vec2{w - in - 5, -in - 5}}) {
        if (kind == "turned") {
            // Turned legs are centred on the same squares, with radius 2.8 over the top 10 where
            // they meet the apron.
            b.lathe({p.x + 2.5f, p.y + 2.5f, 0},
                    {{0, 0},
                     {2.2f, 0},
                     {2.6f, 4},
                     {1.6f, 10},
                     {2.4f, 16},
                     {1.7f, 26},
                     {1.7f, h - 18},
                     {2.8f, h - 10},
                     {2.8f, h},
                     {0, h}},
                    16, true);
        } else {
            b.bevelBox({p.x, p.y, 0}, {p.x + 5, p.y + 5, h}, 0.3f);
        }
    }
    // apron under the top
    b.bevelBox({in + 5, -d + in + 1, h - 9}, {w - in - 5, -d + in + 3, h}, 0.3f);
    // Apron boards 2 thick and 9 tall run between the legs, set 1 in from the legs' outer faces.
    b.bevelBox({in + 5, -in - 4, h - 9}, {w - in - 5, -in - 2, h}, 0.3f);
    b.bevelBox({in + 1, -d + in + 5, h - 9}, {in + 3, -in - 5, h}, 0.3f);
    b.bevelBox({w - in - 3, -d + in + 5, h - 9}, {w - in - 1, -in - 5, h}, 0.3f);
    return b.finish();
}

// Ring of a wall clock, centred on the origin, facing the front.
Mesh ring(const GeneratorCall& c) {
    float r = f(c, "r"), t = f(c, "t", 2);
    MeshBuilder b;
    b.push();
    b.rotateX(90);
    // Section in (radius, depth): a band t wide inward from r, 4 deep at the rounded front lip.
    b.lathe({0, 0, 0}, {{r - t, 0}, {r - t, 3}, {r - t * 0.4f, 4}, {r, 3}, {r, 0}}, 40, true);
    b.pop();
    return b.finish();
}

Mesh dial(const GeneratorCall& c) {
    float r = f(c, "r");
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    std::vector<vec3> disc;
    // A 40-sided face of radius r, 0.5 in front of the origin.
    for (int i = 0; i < 40; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 40.0f;
        disc.push_back({r * std::cos(a), -0.5f, r * std::sin(a)});
    }
    b.polygon(disc);
    // hands
    b.bevelBox({-0.4f, -1.0f, -0.6f}, {0.4f, -0.6f, r * 0.55f}, 0.1f);
    b.push();
    b.rotateY(-65);
    b.bevelBox({-0.3f, -1.3f, -0.6f}, {0.3f, -1.0f, r * 0.8f}, 0.1f);
    b.pop();
    return b.finish();
}

// Vessels turned about the vertical axis, standing on the origin's corner.
Mesh vessel(const GeneratorCall& c) {
    // kind has no default; an unrecognised value throws RecipeError.
    std::string kind = c.str("kind");
    MeshBuilder b;
    std::vector<vec2> p;
    vec3 centre(8, -8, 0);
    // Each profile lists (radius, height) up the outer wall, over the rim and back down the
    // inside, turned about centre. (8, -8) keeps a vessel of radius up to 8 inside a 16 square
    // from the origin.
    if (kind == "vase") {
        p = {{0, 0},     {4.5f, 0},  {6.5f, 6},  {7.5f, 14}, {5.5f, 22},
             {3.5f, 26}, {4.2f, 30}, {3.6f, 30}, {3.0f, 26}, {0, 25}};
    } else if (kind == "jug") {
        p = {{0, 0},     {6.5f, 0},  {7.8f, 8},  {7.2f, 16}, {5.5f, 21},
             {6.2f, 22}, {5.6f, 22}, {4.8f, 20}, {0, 19}};
        // Handle tube in the x-z plane at y -8, leaving near the top of the body, reaching out to
        // 16.5 and coming back in near the base.
        b.tube({{13, -8, 16}, {16.5f, -8, 14}, {16, -8, 7}, {13.5f, -8, 5}}, 0.8f, 8);
    } else if (kind == "bowl") {
        centre = vec3(15, -15, 0);
        p = {{0, 0}, {6, 0}, {7, 1}, {12, 5}, {15, 10}, {14.4f, 10.3f}, {11.4f, 5.6f}, {6.5f, 2}, {0, 1.5f}};
    } else if (kind == "pot") {
        centre = vec3(15, -15, 0);
        p = {{0, 0}, {8, 0}, {10.5f, 14}, {11.5f, 15}, {11.5f, 17}, {10.5f, 17}, {0, 14}};
    } else if (kind == "stand") {
        p = {{0, 0}, {5, 0}, {5, 1}, {2.5f, 3}, {3.5f, 5}, {2.2f, 5.5f}, {0, 5.5f}};
    } else if (kind == "kettle") {
        centre = vec3(11, -9, 0);
        p = {{0, 0},     {8.5f, 0},     {9.5f, 2},     {9.8f, 8}, {8.5f, 14},
             {5.5f, 17}, {3.0f, 17.5f}, {1.2f, 19.5f}, {0, 20}};
        // The kettle's handle arches over the lid from 8.5 left to 8.5 right of centre; the spout
        // climbs out of the right side.
        b.tube({{11 - 8.5f, -9, 13.5f}, {11 - 7, -9, 20}, {11 + 7, -9, 20}, {11 + 8.5f, -9, 13.5f}}, 0.7f, 8);
        b.tube({{11 + 9, -9, 4}, {11 + 13, -9, 9}, {11 + 14.5f, -9, 13}}, 1.1f, 10);
    } else {
        throw RecipeError("unknown vessel kind " + kind);
    }
    b.lathe(centre, p, 28, true);
    return b.finish();
}

// Plant foliage: a cluster of leafy spheres above a pot of radius ~11.
Mesh foliage(const GeneratorCall& c) {
    float r = f(c, "r", 14), h = f(c, "h", 45);
    MeshBuilder b;
    b.setUv(UvMode::World, 20);
    // Stem on the same centre as the pot vessel, starting at z 12 and rising 0.4 h.
    b.cylinder({15, -15, 12}, 1.2f, h * 0.4f, 8);
    // Five blobs of radius 0.55 r; the top one is centred at h - 0.8 r, so r = 14 and h = 45 give
    // 33.8, reaching 41.5.
    const vec3 blobs[] = {{15, -15, h - r * 0.8f},
                          {9, -13, h - r * 1.3f},
                          {21, -17, h - r * 1.2f},
                          {14, -21, h - r * 1.4f},
                          {17, -9, h - r * 1.5f}};
    for (const vec3& p : blobs)
        b.sphere(p, r * 0.55f, 14, 8);
    return b.finish();
}

Mesh crystalball(const GeneratorCall& c) {
    float r = f(c, "r", 8);
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    // Centre at 5 + 0.95 r, so the bottom sits 0.05 r below z 5: 0.4 for r = 8.
    b.sphere({8, -8, 5 + r * 0.95f}, r, 28, 16);
    return b.finish();
}

Mesh books(const GeneratorCall& c) {
    int n = static_cast<int>(c.num("n", 7));
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    float x = 0;
    for (int i = 0; i < n; ++i) {
        // The modulo terms vary the books repeatably: i = 0 gives thickness 2.2, height 21 and
        // depth 16; i = 1 gives 3.2, 24.9 and 18. Books stand 2 from the wall with 0.1 gaps.
        float t = 2.2f + static_cast<float>((i * 7) % 5) * 0.5f;
        float h = 21.0f + static_cast<float>((i * 3) % 4) * 1.3f;
        float d = 16.0f + static_cast<float>((i * 5) % 3);
        b.bevelBox({x, -d - 2, 0}, {x + t, -2, h}, 0.25f);
        x += t + 0.1f;
    }
    return b.finish();
}

Mesh fruit(const GeneratorCall& c) {
    int n = static_cast<int>(c.num("n", 6));
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        // i = 0 sits in the centre, raised 3, and the rest form a ring of radius 5.5. The angle
        // still uses i / n, so the ring leaves the angle-0 slot empty. Radii cycle 3.6, 4.0, 4.4,
        // and z = 4 + r puts every bottom at 4.
        float rr = i == 0 ? 0.0f : 5.5f;
        float r = 3.6f + static_cast<float>(i % 3) * 0.4f;
        b.sphere({15 + rr * std::cos(a), -15 + rr * std::sin(a), 4 + r + (i == 0 ? 3.0f : 0.0f)}, r, 14, 8);
    }
    return b.finish();
}

Mesh bottles(const GeneratorCall& c) {
    int n = static_cast<int>(c.num("n", 3));
    MeshBuilder b;
    for (int i = 0; i < n; ++i) {
        // Bottles 8 apart along x, with heights alternating 24 and 28. corks repeats the same
        // positions, so both need the same n.
        float h = 24.0f + static_cast<float>(i % 2) * 4.0f;
        b.lathe({4.0f + 8.0f * static_cast<float>(i), -4, 0},
                {{0, 0}, {3.4f, 0}, {3.5f, 0.5f}, {3.5f, h * 0.6f}, {1.3f, h * 0.8f}, {1.1f, h}, {0, h}}, 20,
                true);
    }
    return b.finish();
}

Mesh corks(const GeneratorCall& c) {
    int n = static_cast<int>(c.num("n", 3));
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    for (int i = 0; i < n; ++i) {
        float h = 24.0f + static_cast<float>(i % 2) * 4.0f;
        // Cork of radius 1.15 over the 1.1 neck, starting 0.5 below the bottle's top.
        b.cylinder({4.0f + 8.0f * static_cast<float>(i), -4, h - 0.5f}, 1.15f, 2.2f, 12);
    }
    return b.finish();
}

// A standing question mark: hook, stem and dot, 4 cm thick.
Mesh questionmark(const GeneratorCall& c) {
    float h = f(c, "h", 60);
    // Every size scales by h / 60.
    float s = h / 60.0f;
    MeshBuilder b;
    b.setUv(UvMode::World, 30);
    std::vector<vec3> path;
    for (int i = 0; i <= 16; ++i) { // hook from the lower left round to the stem
        // The angle runs from 1.15π down to -0.3π round an ellipse about (20s, 42s), 12s wide and
        // 11s tall. The last point is about (27.1s, 33.1s), and from there the stem drops to 17s.
        float a = kPi * (1.15f - 1.45f * static_cast<float>(i) / 16.0f);
        path.push_back({20 * s + 12 * s * std::cos(a), -5 * s, 42 * s + 11 * s * std::sin(a)});
    }
    path.push_back({20 * s, -5 * s, 24 * s});
    path.push_back({20 * s, -5 * s, 17 * s});
    b.tube(path, 3.2f * s, 14);
    // Dot of radius 4.2s at 6s: its top at 10.2s leaves 3.6s below the stem's end (17s less the
    // tube radius 3.2s gives 13.8s).
    b.sphere({20 * s, -5 * s, 6 * s}, 4.2f * s, 16, 10);
    return b.finish();
}

} // namespace

// Registers each decoration generator in t under its recipe name.
void addDecorationGenerators(GeneratorTable& t) {
    t["chair"] = chair;
    t["stool"] = stool;
    t["tablelegs"] = tablelegs;
    t["ring"] = ring;
    t["dial"] = dial;
    t["vessel"] = vessel;
    t["foliage"] = foliage;
    t["crystalball"] = crystalball;
    t["books"] = books;
    t["fruit"] = fruit;
    t["bottles"] = bottles;
    t["corks"] = corks;
    t["questionmark"] = questionmark;
}

} // namespace catalog_builder
