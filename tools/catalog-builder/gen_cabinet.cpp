// Generators of cabinet parts: carcases, plinths, worktops, fronts and their
// variants, glass, panels, shelves, cornices, pelmets and country mouldings.
#include "mesh_generators.h"

#include <algorithm>
#include <cmath>

namespace catalog_builder {

namespace {

using glm::vec2;
using glm::vec3;

// Board thickness in cm, used for the carcase boards and for the angle shelf's side board.
constexpr float kBoard = 1.9f; // carcase board thickness

// Closed box w by d by h from the origin, reaching forward along negative y.
Mesh shapebox(const GeneratorCall& c) {
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d")),
          h = static_cast<float>(c.num("h"));
    b.box({0, -d, 0}, {w, 0, h});
    return b.finish();
}

// A carcase or open box: sides, bottom, top, thin back, shelves.
void carcaseInto(MeshBuilder& b, float w, float h, float d, int shelves, bool back) {
    // Boards shrink to a third of the width for carcases narrower than 5.7, so the two sides never
    // overlap.
    float t = std::min(kBoard, w / 3);
    b.bevelBox({0, -d, 0}, {t, 0, h}, 0.08f);
    b.bevelBox({w - t, -d, 0}, {w, 0, h}, 0.08f);
    // Sides run the full height and depth; the bottom and top fit between them.
    b.bevelBox({t, -d, 0}, {w - t, 0, t}, 0.08f);
    b.bevelBox({t, -d, h - t}, {w - t, 0, h}, 0.08f);
    // Back 0.8 thick, flush with y 0 and inset between all four boards.
    if (back)
        b.box({t, -0.8f, t}, {w - t, 0, h - t});
    for (int i = 1; i <= shelves; ++i) {
        // Shelves split the height evenly: h = 72 gives z 36 for one shelf, or 24 and 48 for two.
        // Each is 1.9 thick about z, stops 2 short of the front and meets the back's front face.
        // Zero or negative counts give none.
        float z = h * static_cast<float>(i) / static_cast<float>(shelves + 1);
        b.bevelBox({t, -(d - 2), z - 0.95f}, {w - t, -0.8f, z + 0.95f}, 0.1f);
    }
}

Mesh carcase(const GeneratorCall& c) {
    MeshBuilder b;
    carcaseInto(b, static_cast<float>(c.num("w")), static_cast<float>(c.num("h")),
                static_cast<float>(c.num("d")), static_cast<int>(c.num("shelves", 1)), true);
    return b.finish();
}

Mesh openbox(const GeneratorCall& c) {
    MeshBuilder b;
    carcaseInto(b, static_cast<float>(c.num("w")), static_cast<float>(c.num("h")),
                static_cast<float>(c.num("d")), static_cast<int>(c.num("shelves", 1)), true);
    return b.finish();
}

Mesh plinth(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d")),
          h = static_cast<float>(c.num("h"));
    // front board with a slight bevel, and the closed body behind it
    b.bevelBox({0, -d, 0.4f}, {w, -d + 1.6f, h}, 0.2f);
    // The front board is 1.6 thick and stands 0.4 off the floor. The body behind it stops 0.2
    // below the top, and a strip set 0.3 behind the board's face fills the floor gap under it,
    // with face bit 4 only.
    b.box({0, -d + 1.6f, 0}, {w, 0, h - 0.2f}, 1 | 2 | 8 | 32);
    b.box({0.2f, -d + 0.3f, 0}, {w - 0.2f, -d + 1.6f, 0.4f}, 4);
    return b.finish();
}

Mesh plinthcorner(const GeneratorCall& c) {
    MeshBuilder b;
    float s = static_cast<float>(c.num("s")), h = static_cast<float>(c.num("h"));
    b.bevelBox({0, -s, 0}, {s, 0, h}, 0.3f);
    return b.finish();
}

// Worktop profile (y, z): rounded front upper edge, small lower bevel.
std::vector<vec2> worktopProfile(float d, float t, float y0) {
    // Walks the section in (y, z) from y0 along the underside to the front, chamfers the lower
    // edge by 0.3, rounds the upper edge with an arc of radius 0.8, then returns along the top to
    // y0.
    std::vector<vec2> p = {{y0, 0}, {-d + 0.3f, 0}, {-d, 0.3f}};
    for (const vec2& q : arc({-d + 0.8f, t - 0.8f}, 0.8f, 180, 90, 4))
        p.push_back(q);
    p.push_back({y0, t});
    return p;
}

Mesh worktop(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d")),
          t = static_cast<float>(c.num("t", 4));
    float cw = static_cast<float>(c.num("cutw", 0)), cd = static_cast<float>(c.num("cutd", 0));
    float cx = static_cast<float>(c.num("cutx", 0)), cy = static_cast<float>(c.num("cuty", 0));
    // Nine flags for nine points: three before the arc, the arc's five points and the last point.
    // The true entries fall on the arc, so only the rounded edge is shaded smooth.
    std::vector<bool> smooth = {false, false, false, true, true, true, true, false, false};
    // Missing or non-positive cut-out sizes mean one piece across the whole top.
    if (cw <= 0 || cd <= 0) {
        b.extrudeX(worktopProfile(d, t, 0), 0, w, true, smooth);
        return b.finish();
    }
    // four pieces around the cut-out
    float yFront = -(cy + cd);
    b.extrudeX(worktopProfile(d, t, yFront), 0, w, true, smooth);
    b.box({0, -cy, 0}, {w, 0, t});
    b.box({0, yFront, 0}, {cx, -cy, t}, 1 | 2 | 16 | 32);
    b.box({cx + cw, yFront, 0}, {w, -cy, t}, 1 | 2 | 16 | 32);
    return b.finish();
}

Mesh aplflare(const GeneratorCall& c) {
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    float d = static_cast<float>(c.num("d")), t = static_cast<float>(c.num("t", 4));
    // Flat quad 0.05 above the top surface, from 0.8 behind the front edge to the back, 100 wide
    // in x.
    b.quad({0, -d + 0.8f, t + 0.05f}, {100, -d + 0.8f, t + 0.05f}, {100, 0, t + 0.05f}, {0, 0, t + 0.05f});
    return b.finish();
}

// Front panels: the nominal field w x h less 4 mm joints, 2 cm thick, from
// the part origin to the right, up and to the front (negative y).
void frontSlab(MeshBuilder& b, float W, float H, float t, int style) {
    b.setPanel({0, -t, 0}, {W, 0, H});
    if (style == 1) { // raised frame with a recessed centre panel
        // Frame width is a fifth of the smaller side, held to 1.5..7: W 39.6 by H 71.6 gives 7.92,
        // clamped to 7. The frame stands 0.7 in front of the centre slab.
        float f = std::clamp(std::min(W, H) / 5.0f, 1.5f, 7.0f);
        b.bevelBox({0, -(t - 0.6f), 0}, {W, 0, H}, 0.15f);
        b.bevelBox({0, -t, 0}, {f, -(t - 0.7f), H}, 0.3f);
        b.bevelBox({W - f, -t, 0}, {W, -(t - 0.7f), H}, 0.3f);
        b.bevelBox({f, -t, 0}, {W - f, -(t - 0.7f), f}, 0.3f);
        b.bevelBox({f, -t, H - f}, {W - f, -(t - 0.7f), H}, 0.3f);
        // The bead is added only when both sides exceed three frame widths, so there is room
        // inside the frame.
        if (W > 3 * f && H > 3 * f) // a soft inner bead around the panel
            b.bevelBox({f + 1.2f, -(t - 0.45f), f + 1.2f}, {W - f - 1.2f, -(t - 0.6f), H - f - 1.2f}, 0.1f);
        return;
    }
    if (style == 2 || style == 3) { // vertical or horizontal V-grooves
        bool vertical = style == 2;
        float len = vertical ? W : H;
        // Boards about 15 wide when vertical or 13 tall when horizontal, at least one: W = 59.6
        // gives 4 boards of 14.9. The V-grooves come from the bevels where neighbouring boards
        // meet.
        int n = vertical ? std::max(1, static_cast<int>(std::lround(W / 15.0f)))
                         : std::max(1, static_cast<int>(std::lround(H / 13.0f)));
        for (int i = 0; i < n; ++i) {
            float a = len * static_cast<float>(i) / static_cast<float>(n);
            float e = len * static_cast<float>(i + 1) / static_cast<float>(n);
            if (vertical)
                b.bevelBox({a, -t, 0}, {e, 0, H}, 0.25f);
            else
                b.bevelBox({0, -t, a}, {W, 0, e}, 0.25f);
        }
        return;
    }
    // Style 0 and any unlisted style give one plain bevelled slab.
    b.bevelBox({0, -t, 0}, {W, 0, H}, 0.25f);
}

Mesh front(const GeneratorCall& c) {
    MeshBuilder b;
    // Nominal size less 0.4, a 2 mm joint at each side.
    float W = static_cast<float>(c.num("w")) - 0.4f, H = static_cast<float>(c.num("h")) - 0.4f;
    frontSlab(b, W, H, static_cast<float>(c.num("t", 2)), static_cast<int>(c.num("style", 0)));
    return b.finish();
}

Mesh frontframe(const GeneratorCall& c) {
    MeshBuilder b;
    float W = static_cast<float>(c.num("w")) - 0.4f, H = static_cast<float>(c.num("h")) - 0.4f;
    // The border defaults to 6; the thickness is fixed at 2 and reads no t parameter.
    float f = static_cast<float>(c.num("border", 6)), t = 2.0f;
    int style = static_cast<int>(c.num("style", 0));
    b.setPanel({0, -t, 0}, {W, 0, H});
    // Style 1 uses a larger bevel. Styles 1 and 3 also add a moulding 0.8 wide around the opening,
    // set 0.3 behind the frame face.
    float bev = style == 1 ? 0.5f : 0.25f;
    b.bevelBox({0, -t, 0}, {f, 0, H}, bev);
    b.bevelBox({W - f, -t, 0}, {W, 0, H}, bev);
    b.bevelBox({f, -t, 0}, {W - f, 0, f}, bev);
    b.bevelBox({f, -t, H - f}, {W - f, 0, H}, bev);
    if (style == 1 || style == 3) { // an inner moulding around the opening
        float m = 0.8f;
        b.bevelBox({f, -t + 0.3f, f}, {f + m, 0, H - f}, 0.2f);
        b.bevelBox({W - f - m, -t + 0.3f, f}, {W - f, 0, H - f}, 0.2f);
        b.bevelBox({f + m, -t + 0.3f, f}, {W - f - m, 0, f + m}, 0.2f);
        b.bevelBox({f + m, -t + 0.3f, H - f - m}, {W - f - m, 0, H - f}, 0.2f);
    }
    return b.finish();
}

// Glass insert centred on the part origin (the planner scales it about it).
Mesh glass(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), h = static_cast<float>(c.num("h"));
    b.setUv(UvMode::Fit);
    // Pane 0.4 thick, centred in all three axes.
    b.box({-w / 2, -0.2f, -h / 2}, {w / 2, 0.2f, h / 2});
    if (c.num("ranch", 0) != 0) { // muntins: one vertical, two horizontal bars
        b.setUv(UvMode::World, 50);
        // Bars 1.4 wide, running from y -0.7 to 0.5 through the pane. The horizontals at ±h / 6
        // split the height into thirds.
        b.bevelBox({-0.7f, -0.7f, -h / 2}, {0.7f, 0.5f, h / 2}, 0.2f);
        for (float z : {-h / 6, h / 6})
            b.bevelBox({-w / 2, -0.7f, z - 0.7f}, {w / 2, 0.5f, z + 0.7f}, 0.2f);
    }
    return b.finish();
}

Mesh panel(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d")),
          h = static_cast<float>(c.num("h"));
    int style = static_cast<int>(c.num("style", 0));
    b.setPanel({0, -d, 0}, {w, 0, h});
    // Bevel held to a quarter of w, so thin panels keep a flat face.
    b.bevelBox({0, -d, 0}, {w, 0, h}, std::min(0.3f, w / 4));
    if (style == 1 && w >= 1.5f) { // framed look on the outer face
        float f = 6.0f;
        // Raised field 0.4 proud on the left face (x -0.4..0), inset 6 from front, back, top and
        // bottom. Panels thinner than 1.5 skip it.
        b.bevelBox({-0.4f, -d + f, f}, {0, -f, h - f}, 0.15f);
    }
    return b.finish();
}

Mesh board(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d")),
          h = static_cast<float>(c.num("h"));
    // Bevel capped at a quarter of the smallest side, so thin boards still build.
    b.bevelBox({0, -d, 0}, {w, 0, h}, std::min({0.15f, w / 4, d / 4, h / 4}));
    return b.finish();
}

Mesh glassshelf(const GeneratorCall& c) {
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    b.box({0, -static_cast<float>(c.num("d")), 0}, {static_cast<float>(c.num("w")), 0, 0.8f});
    return b.finish();
}

Mesh roller(const GeneratorCall& c) {
    MeshBuilder b;
    float W = static_cast<float>(c.num("w")) - 0.4f, H = static_cast<float>(c.num("h")) - 0.4f;
    b.setPanel({0, -2, 0}, {W, 0, H});
    // Slats about 2.5 tall, at least 2: H = 71.6 gives 29 of 2.47. They sit 0.4 behind the face,
    // and the top rail covers the top 4 at full depth.
    int n = std::max(2, static_cast<int>(std::lround(H / 2.5f)));
    for (int i = 0; i < n; ++i) {
        float z0 = H * static_cast<float>(i) / static_cast<float>(n);
        float z1 = H * static_cast<float>(i + 1) / static_cast<float>(n);
        b.bevelBox({0, -1.6f, z0}, {W, -0.4f, z1}, 0.35f);
    }
    b.bevelBox({0, -2, H - 4}, {W, 0, H}, 0.3f); // top rail
    return b.finish();
}

// Aluminium grip channel along x: bottom shelf 4 deep, back 3 high.
Mesh gripchannel(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w"));
    // L section in (y, z): a floor 4 deep and 0.3 thick, and a back 3 tall and 0.3 thick at y 0.
    std::vector<vec2> prof = {{0, 0}, {-4, 0}, {-4, 0.3f}, {-0.3f, 0.3f}, {-0.3f, 3}, {0, 3}};
    b.extrudeX(prof, 0, w);
    return b.finish();
}

Mesh gripchannelv(const GeneratorCall& c) {
    MeshBuilder b;
    float h = static_cast<float>(c.num("h"));
    // vertical rail 3 wide: a side wall at x 2.7..3 and the back
    std::vector<vec2> xy = {{0, 0}, {3, 0}, {3, -4}, {2.7f, -4}, {2.7f, -0.3f}, {0, -0.3f}};
    // The same idea stood on end: an outline in (x, y) extruded over h.
    prismZ(b, xy, 0, h);
    return b.finish();
}

Mesh angleshelf(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d")),
          h = static_cast<float>(c.num("h"));
    // plan outline: back at y 0, right side full depth, left side cut at 135°
    std::vector<vec2> outline = {{0, 0}, {w, 0}, {w, -d}, {w * 0.4f, -d}, {0, -d + w * 0.6f}};
    // Four shelves 2 thick, spread evenly from the floor to the top: z 0, (h - 2) / 3, 2 (h - 2) /
    // 3 and h - 2.
    for (int i = 0; i < 4; ++i) {
        float z = (h - 2) * static_cast<float>(i) / 3.0f;
        prismZ(b, outline, z, z + 2);
    }
    // Right side board and a back 0.8 thick, both full height.
    b.box({w - kBoard, -d, 0}, {w, 0, h});
    b.box({0, -0.8f, 0}, {w, 0, h});
    return b.finish();
}

// Cornice profiles (y, z) from the unit's back to beyond its front, by style.
std::vector<vec2> corniceProfile(float d, int style, std::vector<bool>& smooth) {
    // smooth is cleared on every call and filled only for style 90; the other styles return it
    // empty.
    smooth.clear();
    std::vector<vec2> p;
    if (style == 90) { // antico: fascia, concave cove, cap
        // Antico: a fascia from the back to 0.5 past the front, then a cove of radius 4.5 centred
        // outside the section, so it curves inward and ends 5 past the front at z 6, then a cap up
        // to 7.5. The arc's seven points take indices 2..8, and flags 2..7 are set smooth.
        p = {{0, 0}, {-d - 0.5f, 0}};
        for (const vec2& q : arc({-d - 5.0f, 1.5f}, 4.5f, 0, 90, 6))
            p.push_back(q);
        p.push_back({-d - 5.5f, 6.0f});
        p.push_back({-d - 5.5f, 7.5f});
        p.push_back({0, 7.5f});
        smooth.assign(p.size(), false);
        for (size_t i = 2; i < 8; ++i) // the cove's segments
            smooth[i] = true;
    } else if (style == 80) { // nordic: three steps
        // Nordic: three steps, each 1.5 further out, rising to 2, 3.5 and 5.
        p = {{0, 0},         {-d - 0.5f, 0},    {-d - 0.5f, 2}, {-d - 2, 2},
             {-d - 2, 3.5f}, {-d - 3.5f, 3.5f}, {-d - 3.5f, 5}, {0, 5}};
    } else { // modern: a plain board with a fine front bevel
        // Modern: 1.5 beyond the front and 5 tall, with a 0.4 chamfer on the top front edge.
        p = {{0, 0}, {-d - 1.5f, 0}, {-d - 1.5f, 4.6f}, {-d - 1.1f, 5}, {0, 5}};
    }
    return p;
}

Mesh cornice(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d"));
    int style = static_cast<int>(c.num("style", 70));
    std::vector<bool> smooth;
    std::vector<vec2> prof = corniceProfile(d, style, smooth);
    // Only style 70 stays within 0..w. Every other value, including unlisted ones that fall back
    // to the modern profile, runs 0.5 past each end.
    float over = style == 70 ? 0.0f : 0.5f; // styled cornices run a little past the sides
    b.extrudeX(prof, -over, w + over, true, smooth);
    return b.finish();
}

// Light pelmet under a wall unit's front, hanging below the article origin.
Mesh pelmet(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d"));
    int style = static_cast<int>(c.num("style", 70));
    if (style == 90) { // antico: arched valance
        // Arched valance in (x, z): 6 deep at both ends, rising in a half sine to 3 deep at the
        // middle. It uses n = max(6, w / 6) steps, so w = 60 gives 10.
        std::vector<vec2> xz = {{0, 0}, {0, -6}};
        int n = std::max(6, static_cast<int>(w / 6));
        for (int i = 1; i < n; ++i) {
            float x = w * static_cast<float>(i) / static_cast<float>(n);
            float s = std::sin(3.14159265f * x / w);
            xz.push_back({x, -6 + 3.0f * s});
        }
        xz.push_back({w, -6});
        xz.push_back({w, 0});
        // Extruded 1.6 thick, starting 0.1 in front of the unit's front.
        prismY(b, xz, -d - 0.1f, -d + 1.5f);
    } else if (style == 80) { // nordic: strip with a small bead
        b.bevelBox({0, -d - 0.1f, -5}, {w, -d + 1.5f, 0}, 0.2f);
        b.push();
        // Bead of radius 0.6 along x, 0.1 in front of the strip and near its lower edge.
        b.translate(0, -d - 0.2f, -4.6f);
        b.rotateY(90);
        b.cylinder({0, 0, 0}, 0.6f, w, 10);
        b.pop();
    } else {
        b.bevelBox({0, -d - 0.1f, -4}, {w, -d + 1.6f, 0}, 0.15f);
    }
    return b.finish();
}

Mesh molding(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w"));
    std::string kind = c.str("kind", "frieze");
    // Crown section: depth defaults to 36, and the nose projects 2.4 beyond it over 4 of height.
    // The flags smooth the three curved points.
    if (kind == "crown") {
        float d = static_cast<float>(c.num("d", 36));
        std::vector<vec2> p = {
            {0, 0},   {-d, 0}, {-d - 1.2f, 0.8f}, {-d - 2.0f, 1.8f}, {-d - 2.4f, 3.0f}, {-d - 2.4f, 4.0f},
            {0, 4.0f}};
        std::vector<bool> smooth = {false, true, true, true, false, false, false};
        b.extrudeX(p, 0, w, true, smooth);
    } else { // frieze: flat strip with two grooves
        // Three strips 1 tall, stacked; their bevels meet to form the two grooves.
        b.bevelBox({0, -1.2f, 0}, {w, 0, 1.0f}, 0.2f);
        b.bevelBox({0, -1.2f, 1.0f}, {w, 0, 2.0f}, 0.2f);
        b.bevelBox({0, -1.2f, 2.0f}, {w, 0, 3.0f}, 0.2f);
    }
    return b.finish();
}

Mesh pilaster(const GeneratorCall& c) {
    MeshBuilder b;
    float h = static_cast<float>(c.num("h"));
    b.bevelBox({-0.3f, -4.6f, 0}, {3.3f, 0, 5}, 0.4f);        // base
    b.bevelBox({0, -4, 5}, {3, 0, h - 5}, 0.3f);              // shaft
    // Two strips 0.3 wide cross the shaft's front face at y -4, stopping 3 short of the shaft's
    // ends.
    b.bevelBox({0.9f, -4.2f, 8}, {1.2f, -3.9f, h - 8}, 0.1f); // flutes
    b.bevelBox({1.8f, -4.2f, 8}, {2.1f, -3.9f, h - 8}, 0.1f);
    b.bevelBox({-0.4f, -4.8f, h - 5}, {3.4f, 0, h - 2}, 0.4f); // capital
    b.bevelBox({-0.7f, -5.2f, h - 2}, {3.7f, 0, h}, 0.3f);
    return b.finish();
}

Mesh beadboard(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), h = static_cast<float>(c.num("h"));
    // Boards about 10 wide, at least one, dividing w exactly.
    int n = std::max(1, static_cast<int>(std::lround(w / 10)));
    for (int i = 0; i < n; ++i) {
        float x0 = w * static_cast<float>(i) / static_cast<float>(n);
        float x1 = w * static_cast<float>(i + 1) / static_cast<float>(n);
        b.bevelBox({x0, -1.5f, 0}, {x1, 0, h}, 0.3f);
    }
    return b.finish();
}

Mesh corbel(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d")),
          h = static_cast<float>(c.num("h"));
    // side outline (y, z): against the wall at y 0, top at z h, scrolled front
    std::vector<vec2> p = {{0, 0}, {-2.5f, 0}};
    // A short arc of radius 4 about (-2.5, 4), from 270° to 330°, turns the bottom into the curve.
    for (const vec2& q : arc({-2.5f, 4.0f}, 4.0f, 270, 330, 3))
        p.push_back(q);
    // The curve reaches 1.5 short of the full depth with an ease-out rise, z = 2 + (h - 6)(1 - (1
    // - t)^2): h = 20 and t = 0.5 give 2 + 14 * 0.75 = 12.5.
    for (int i = 1; i <= 8; ++i) {
        float t = static_cast<float>(i) / 8.0f;
        float y = -2.5f - (d - 4.0f) * t;
        float z = 2.0f + (h - 6.0f) * (1 - (1 - t) * (1 - t));
        p.push_back({y, z});
    }
    // Then a 3-tall front face at -d, and the top back to the wall.
    p.push_back({-d, h - 3});
    p.push_back({-d, h});
    p.push_back({0, h});
    // Every point is smooth except the first, the second last and the last, which are corners.
    std::vector<bool> smooth(p.size(), true);
    smooth.back() = false;
    smooth[smooth.size() - 2] = false;
    smooth[0] = false;
    b.extrudeX(p, 0, w, true, smooth);
    return b.finish();
}

Mesh platerack(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), h = static_cast<float>(c.num("h")),
          d = static_cast<float>(c.num("d"));
    // Sides 1.8 thick. The top overhangs 1 at the sides and front, and a bottom board, a middle
    // shelf 0.6 d deep at h / 2 and a 0.8 back complete the frame.
    b.bevelBox({0, -d, 0}, {1.8f, 0, h}, 0.2f);
    b.bevelBox({w - 1.8f, -d, 0}, {w, 0, h}, 0.2f);
    b.bevelBox({-1, -d - 1, h - 2.5f}, {w + 1, 0, h}, 0.3f);
    b.bevelBox({1.8f, -d, 0}, {w - 1.8f, 0, 2}, 0.2f);
    b.bevelBox({1.8f, -d * 0.6f, h * 0.5f}, {w - 1.8f, 0, h * 0.5f + 1.8f}, 0.2f);
    b.box({1.8f, -0.8f, 2}, {w - 1.8f, 0, h - 2.5f});
    // plate rails
    for (float z : {h * 0.18f, h * 0.68f}) {
        // Rails 1.5 behind the front at 0.18 h and 0.68 h, turned to run along x between the
        // sides.
        b.push();
        b.translate(1.8f, -d + 1.5f, z);
        b.rotateY(90);
        b.cylinder({0, 0, 0}, 0.6f, w - 3.6f, 10);
        b.pop();
    }
    return b.finish();
}

Mesh spicerack(const GeneratorCall& c) {
    MeshBuilder b;
    float w = static_cast<float>(c.num("w")), h = static_cast<float>(c.num("h")),
          d = static_cast<float>(c.num("d"));
    // Sides 1.5 thick, with shelves at the bottom, centred on h / 2 and at the top.
    b.bevelBox({0, -d, 0}, {1.5f, 0, h}, 0.2f);
    b.bevelBox({w - 1.5f, -d, 0}, {w, 0, h}, 0.2f);
    for (float z : {0.0f, h * 0.5f - 0.75f, h - 1.5f})
        b.bevelBox({1.5f, -d, z}, {w - 1.5f, 0, z + 1.5f}, 0.2f);
    // Guard rails 1 behind the front: 2.5 above the bottom shelf's top and 2.75 above the middle
    // shelf's top.
    for (float z : {4.0f, h * 0.5f + 3.5f}) {
        b.push();
        b.translate(1.5f, -d + 1.0f, z);
        b.rotateY(90);
        b.cylinder({0, 0, 0}, 0.5f, w - 3.0f, 8);
        b.pop();
    }
    return b.finish();
}

} // namespace

// Registers each cabinet generator in t under its recipe name.
void addCabinetGenerators(GeneratorTable& t) {
    t["shapebox"] = shapebox;
    t["carcase"] = carcase;
    t["openbox"] = openbox;
    t["plinth"] = plinth;
    t["plinthcorner"] = plinthcorner;
    t["worktop"] = worktop;
    t["aplflare"] = aplflare;
    t["front"] = front;
    t["frontframe"] = frontframe;
    t["glass"] = glass;
    t["panel"] = panel;
    t["board"] = board;
    t["glassshelf"] = glassshelf;
    t["roller"] = roller;
    t["gripchannel"] = gripchannel;
    t["gripchannelv"] = gripchannelv;
    t["angleshelf"] = angleshelf;
    t["cornice"] = cornice;
    t["pelmet"] = pelmet;
    t["molding"] = molding;
    t["pilaster"] = pilaster;
    t["beadboard"] = beadboard;
    t["corbel"] = corbel;
    t["platerack"] = platerack;
    t["spicerack"] = spicerack;
}

} // namespace catalog_builder
