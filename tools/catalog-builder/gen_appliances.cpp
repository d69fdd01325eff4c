// Generators of appliances: sinks and taps, hobs, ovens, microwave, cooker,
// refrigerators, washing machine, cooker hoods, radiator.
#include "mesh_generators.h"

#include <algorithm>
#include <cmath>

namespace catalog_builder {

namespace {

using glm::vec2;
using glm::vec3;

// Narrows GeneratorCall::num to float so the geometry below stays in single precision; the
// three-argument form passes d to num as its fallback value.
float f(const GeneratorCall& c, const char* k) {
    return static_cast<float>(c.num(k));
}
float f(const GeneratorCall& c, const char* k, double d) {
    return static_cast<float>(c.num(k, d));
}

// Open box seen from inside (walls facing inwards), without a top.
Mesh cavity(const vec3& lo, const vec3& hi) {
    MeshBuilder b;
    b.box(lo, hi, 1 | 2 | 4 | 8 | 16);
    Mesh m = b.finish();
    for (Mesh::Tri& t : m.tris)
        std::swap(t.b, t.c);
    return m;
}

// m arrives by value, so the caller's mesh is left as it was; assignSmoothing runs once, after
// every part is appended, so it works on the combined triangles.
Mesh merged(Mesh m, const std::vector<Mesh>& more) {
    for (const Mesh& o : more)
        m.append(o);
    m.assignSmoothing();
    return m;
}

// Sink top: rim 1.5 cm beyond the cut-out, bowls 18 cm deep, drainer ribs.
Mesh sink(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d");
    int bowls = static_cast<int>(c.num("bowls", 1));
    // y grows negative toward the front. The bowl openings run from y0, 3 cm behind the front edge
    // at -d, to y1, 3 cm in front of the back at y 0. The bowls sink depth cm below the rim's z 0.
    float y0 = -d + 3, y1 = -3, depth = 18, rim = 0.2f;
    struct Bowl {
        float x0, x1;
    };
    std::vector<Bowl> bs;
    // Two or more bowls give a big one of 0.45 w and a small one of 0.25 w, 3 cm apart: w = 100
    // gives x 3..48 and 51..76. Any bowls value above 2 still yields two.
    if (bowls >= 2) {
        float big = w * 0.45f, small = w * 0.25f;
        bs = {{3, 3 + big}, {6 + big, 6 + big + small}};
    } else if (w >= 55) {
        bs = {{3, 3 + std::min(40.0f, w * 0.55f)}};
    } else {
        bs = {{3, w - 3}};
    }
    MeshBuilder b;
    b.setUv(UvMode::World, 60);
    // rim pieces around the bowl openings
    b.box({-1.5f, -d - 1.5f, 0}, {w + 1.5f, y0, rim}, 63 & ~8);
    b.box({-1.5f, y1, 0}, {w + 1.5f, 1.5f, rim}, 63 & ~4);
    // x walks left to right. Each step fills the rim from the previous bowl's end to the next
    // bowl's start within y0..y1, and the box after the loop closes the strip from the last bowl
    // to the right edge.
    float x = -1.5f;
    for (const Bowl& bw : bs) {
        b.box({x, y0, 0}, {bw.x0, y1, rim}, 2 | 32);
        x = bw.x1;
    }
    // After this, x holds the last bowl's right end. Ribs 1.2 deep follow every 3 cm in y only
    // when more than 10 cm is free, which a narrow single-bowl top (x = w - 3) never has.
    b.box({x, y0, 0}, {w + 1.5f, y1, rim}, 1 | 32);
    // drainer ribs on the free part
    if (x < w - 10)
        for (float ry = y0 + 3; ry < y1 - 2; ry += 3)
            b.bevelBox({x + 3, ry, rim}, {w - 3, ry + 1.2f, rim + 0.3f}, 0.25f);
    Mesh m = b.finish();
    std::vector<Mesh> parts;
    // Each bowl gets an inward-facing cavity from its opening down to -depth, and a drain disc of
    // radius 3.5 centred on its floor.
    for (const Bowl& bw : bs) {
        parts.push_back(cavity({bw.x0, y0, -depth}, {bw.x1, y1, 0}));
        MeshBuilder drain;
        drain.cylinder({(bw.x0 + bw.x1) / 2, (y0 + y1) / 2, -depth}, 3.5f, 0.2f, 16);
        parts.push_back(drain.finish());
    }
    return merged(m, parts);
}

Mesh tap(const GeneratorCall& c) {
    float h = f(c, "h", 30);
    MeshBuilder b;
    // Body turned from (radius, height) pairs up to h * 0.55, where the spout starts; h = 30 puts
    // that at 16.5.
    b.lathe({0, 0, 0}, {{0, 0}, {2.6f, 0}, {2.6f, 0.6f}, {1.8f, 1.5f}, {1.6f, h * 0.5f}, {1.4f, h * 0.55f}},
            20);
    // gooseneck spout over the bowl
    std::vector<vec3> path;
    // Half circle in the y-z plane. i = 0 is the top of the body, i = 7 is the crest, 9 cm forward
    // and 8.1 cm higher (9 * 0.9), and i = 14 lands 18 cm in front at the starting height.
    for (int i = 0; i <= 14; ++i) {
        float a = 3.14159265f * static_cast<float>(i) / 14.0f;
        path.push_back({0, -9.0f + 9.0f * std::cos(a), h * 0.55f + 9.0f * std::sin(a) * 0.9f});
    }
    b.tube(path, 1.1f, 12);
    // Push and pop keep the translation to the outlet, which sits at the spout's far end at y -18.
    b.push();
    b.translate(0, -18, h * 0.55f);
    b.cylinder({0, 0, -3}, 1.3f, 3, 12);
    b.pop();
    // Lever at 0.4 h on the body, rising 3 cm over 8 cm to the right.
    std::vector<vec3> lever = {{0, 0, h * 0.4f}, {2.5f, 0, h * 0.4f + 1.5f}, {8, 0, h * 0.4f + 3}};
    b.tube(lever, 0.5f, 8);
    return b.finish();
}

Mesh hob(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d");
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    // A 0.6 cm slab covering the whole w by d outline.
    b.bevelBox({0, -d, 0}, {w, 0, 0.6f}, 0.25f);
    return b.finish();
}

Mesh hobframe(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d");
    MeshBuilder b;
    // Four strips 0.8 wide, centred on the hob's edges. The front and back strips run the full
    // width plus 0.4 at each end, and the side strips fill only the span between them, so no
    // pieces overlap.
    b.bevelBox({-0.4f, -d - 0.4f, 0}, {w + 0.4f, -d + 0.4f, 0.7f}, 0.2f);
    b.bevelBox({-0.4f, -0.4f, 0}, {w + 0.4f, 0.4f, 0.7f}, 0.2f);
    b.bevelBox({-0.4f, -d + 0.4f, 0}, {0.4f, -0.4f, 0.7f}, 0.2f);
    b.bevelBox({w - 0.4f, -d + 0.4f, 0}, {w + 0.4f, -0.4f, 0.7f}, 0.2f);
    return b.finish();
}

// Oven front plate: frame around the window, control strip with knobs.
Mesh oven(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h");
    // The top 11 cm is the control strip. Below it the door frame is 5 cm wide at the sides and 7
    // cm at top and bottom, all 2 cm thick.
    float top = h - 11;
    MeshBuilder b;
    b.bevelBox({0, -2, top}, {w, 0, h}, 0.3f); // control strip
    b.bevelBox({0, -2, 0}, {5, 0, top}, 0.3f); // door frame
    b.bevelBox({w - 5, -2, 0}, {w, 0, top}, 0.3f);
    b.bevelBox({5, -2, 0}, {w - 5, 0, 7}, 0.3f);
    b.bevelBox({5, -2, top - 7}, {w - 5, 0, top}, 0.3f);
    // The window's back is set 0.5 behind the frame front. ovenglass fills the same opening from
    // the front.
    b.box({5, -0.5f, 7}, {w - 5, 0, top - 7}, 4); // dark back of the window
    // Knobs sit 8 cm in from each side, centred 5.5 cm up the 11 cm strip; rotateX(90) turns the
    // lathe axis so each knob stands out of the front.
    for (float x : {8.0f, w - 8.0f}) {            // knobs
        b.push();
        b.translate(x, -2, top + 5.5f);
        b.rotateX(90);
        b.lathe({0, 0, 0}, {{0, 0}, {2.0f, 0}, {2.0f, 1.2f}, {1.7f, 1.8f}, {0, 1.8f}}, 16, false);
        b.pop();
    }
    // Display 14 cm wide, centred, and 0.3 proud of the strip.
    b.bevelBox({w / 2 - 7, -2.3f, top + 3}, {w / 2 + 7, -2, top + 8}, 0.3f); // display
    return b.finish();
}

Mesh ovenglass(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h");
    float top = h - 11;
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    // Same opening as the oven's window (5 in from the sides, 7 from the door's top and bottom),
    // at y -2.05 so it lies just ahead of the frame face at -2.
    b.quad({5, -2.05f, 7}, {w - 5, -2.05f, 7}, {w - 5, -2.05f, top - 7}, {5, -2.05f, top - 7});
    return b.finish();
}

// Adds a bar handle centred on the origin: two 4 cm standoffs, 2 cm in from each end, turned to
// run toward the front, joined by a bar of length l at y -4. The outer push and pop restore the
// transform, so the upright rotation does not reach later parts.
void barInto(MeshBuilder& b, float l, bool upright) {
    float out = 4.0f, r = 0.9f;
    b.push();
    if (upright)
        b.rotateY(-90); // x → z
    for (float x : {-l / 2 + 2, l / 2 - 2}) {
        b.push();
        b.translate(x, 0, 0);
        b.rotateX(90);
        b.cylinder({0, 0, 0}, 0.7f, out, 10);
        b.pop();
    }
    b.push();
    b.translate(-l / 2, -out, 0);
    b.rotateY(90);
    b.cylinder({0, 0, 0}, r, l, 14);
    b.pop();
    b.pop();
}

Mesh barhandle(const GeneratorCall& c) {
    MeshBuilder b;
    barInto(b, f(c, "l"), false);
    return b.finish();
}

// Same bar, stood upright by the -90° rotation about y.
Mesh vbarhandle(const GeneratorCall& c) {
    MeshBuilder b;
    barInto(b, f(c, "l"), true);
    return b.finish();
}

Mesh microwave(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h"), d = f(c, "d");
    MeshBuilder b;
    // Body behind a 2 cm front layer. That layer is split into a door of 0.72 w and a control
    // panel beyond a 0.3 gap.
    b.box({0, -d + 2, 0}, {w, 0, h});
    b.bevelBox({0, -d, 0}, {w * 0.72f, -d + 2, h}, 0.3f);
    b.bevelBox({w * 0.72f + 0.3f, -d, 0}, {w, -d + 2, h}, 0.3f);
    // Four buttons, each 3 tall, stacked every 5.5 cm starting at h - 8..h - 5, standing 0.3 proud
    // of the panel.
    for (int i = 0; i < 4; ++i)
        b.bevelBox({w * 0.78f, -d - 0.3f, h - 8.0f - i * 5.5f}, {w * 0.94f, -d, h - 5.0f - i * 5.5f}, 0.2f);
    return b.finish();
}

Mesh cooker(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h"), d = f(c, "d");
    MeshBuilder b;
    b.box({0, -d + 5, 0}, {w, 0, 8});             // set-back kick plinth
    b.bevelBox({0, -d, 8}, {w, 0, h - 12}, 0.4f); // body with oven door
    // Door face 0.6 proud of the body, inset 0.5 at each side, between z 9 and h - 14.
    b.bevelBox({0.5f, -d - 0.6f, 9}, {w - 0.5f, -d, h - 14}, 0.5f);
    b.bevelBox({0, -d, h - 12}, {w, -d + 8, h}, 0.4f); // control panel
    b.box({0, -d + 8, h - 12}, {w, 0, h}, 2 | 1 | 8 | 32);
    // Four knobs spread evenly from x 8 to w - 8, spaced (w - 16) / 3 apart: w = 60 puts them at
    // 8, 22.7, 37.3 and 52.
    for (int i = 0; i < 4; ++i) {
        b.push();
        b.translate(8.0f + i * (w - 16) / 3.0f, -d, h - 6);
        b.rotateX(90);
        b.lathe({0, 0, 0}, {{0, 0}, {2.0f, 0}, {2.0f, 1.5f}, {1.6f, 2.2f}, {0, 2.2f}}, 14, false);
        b.pop();
    }
    return b.finish();
}

Mesh fridge(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h"), d = f(c, "d");
    int doors = static_cast<int>(c.num("doors", 2));
    MeshBuilder b;
    // Cabinet body behind 6 cm doors. The doors start at z 8, above the kick area.
    b.box({0, -d + 6, 0}, {w, 0, h});
    b.box({0, -d + 6, 0}, {w, -d + 6, 8}, 4);
    // Any doors value of 2 or more gives a left door of 0.42 w and a right door, each stopping 0.2
    // short of the split. Fewer than 2 gives one door across the full width.
    float split = doors >= 2 ? w * 0.42f : w;
    b.bevelBox({0, -d, 8}, {split - 0.2f, -d + 6, h}, 0.8f);
    if (doors >= 2)
        b.bevelBox({split + 0.2f, -d, 8}, {w, -d + 6, h}, 0.8f);
    // Grille set 3 behind the door front and 1 in from each side.
    b.box({1, -d + 3, 0}, {w - 1, -d + 6, 8}, 4 | 32); // kick grille
    return b.finish();
}

// Retro refrigerator: rounded top corners, one door with a chrome lever.
Mesh retrofridge(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h"), d = f(c, "d");
    float r = 14;
    // Side outline in x-z: the base edge at z 6, then quarter arcs of radius 14 round the top
    // right and top left corners. The list ends at the left side, above the start.
    std::vector<vec2> xz = {{0, 6}, {w, 6}};
    for (const vec2& p : arc({w - r, h - r}, r, 0, 90, 8))
        xz.push_back(p);
    for (const vec2& p : arc({r, h - r}, r, 90, 180, 8))
        xz.push_back(p);
    MeshBuilder b;
    b.push();
    // extrude through the depth, door part and body part with a small gap
    prismY(b, xz, -d, -d + 7);
    // Door (-d..-d + 7) and body (-d + 7.3..0) extrude the same outline, leaving a 0.3 gap between
    // them.
    prismY(b, xz, -d + 7.3f, 0);
    b.pop();
    // Base under the outline's raised bottom edge at z 6, inset 2 at the sides and 4 at front and
    // back.
    b.box({2, -d + 4, 0}, {w - 2, -4, 6});
    return b.finish();
}

Mesh washer(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h"), d = f(c, "d");
    MeshBuilder b;
    // Body stops 2 short of h. The top plate covers the rest, overhanging 0.2 at the sides and 0.4
    // at the front.
    b.bevelBox({0, -d, 0}, {w, 0, h - 2}, 0.6f);
    b.bevelBox({-0.2f, -d - 0.4f, h - 2}, {w + 0.2f, 0, h}, 0.5f);    // top plate
    b.bevelBox({2, -d - 0.4f, h - 14}, {w - 2, -d, h - 4}, 0.3f);     // control panel
    b.bevelBox({3, -d - 0.8f, h - 12}, {18, -d - 0.4f, h - 7}, 0.3f); // detergent drawer
    b.push();
    // Knob 10 from the right and 9 below the top, turned to face the front like the oven's knobs.
    b.translate(w - 10, -d - 0.4f, h - 9);
    b.rotateX(90);
    b.lathe({0, 0, 0}, {{0, 0}, {3, 0}, {3, 1.4f}, {2.6f, 2.0f}, {0, 2.0f}}, 18, false);
    b.pop();
    return b.finish();
}

// Porthole ring facing the front, centred on the part origin.
Mesh porthole(const GeneratorCall& c) {
    float r = f(c, "r");
    MeshBuilder b;
    b.push();
    b.rotateX(90);
    // Ring cross-section in (radius, depth) before rotateX(90) turns its axis to the front: inner
    // edge at r - 3.5, outer edge at r, at most 3 deep.
    b.lathe({0, 0, 0}, {{r - 3.5f, 1.0f}, {r - 3.2f, 2.2f}, {r - 1.5f, 3.0f}, {r, 2.0f}, {r, 0}}, 32, true);
    b.pop();
    return b.finish();
}

Mesh disc(const GeneratorCall& c) {
    float r = f(c, "r");
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    b.push();
    b.rotateX(90);
    // Dome from the edge at radius r and 0.5 deep, up to 2.0 at the centre.
    b.lathe({0, 0, 0}, {{r, 0.5f}, {r * 0.7f, 1.6f}, {0, 2.0f}}, 28, true);
    b.pop();
    return b.finish();
}

// Cooker hoods; w x d outline, h from the lower edge to the chimney top.
Mesh hood(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d"), h = f(c, "h");
    // Any kind other than flat, corner or island takes the wall-chimney path below.
    std::string kind = c.str("kind", "chimney");
    MeshBuilder b;
    if (kind == "flat") {
        // Flat hood: body set 6 back from the front over the full height, with a 2.5-tall lip
        // across the front.
        b.bevelBox({0, -d + 6, 0}, {w, 0, h}, 0.4f);
        b.bevelBox({0, -d, 0}, {w, -d + 6, 2.5f}, 0.4f);
        return b.finish();
    }
    // Chimney width is the smaller of 30 and 0.35 w: w = 80 gives 28, so chX0 = 26 centres it.
    float chW = std::min(30.0f, w * 0.35f), chD = kind == "island" ? 26.0f : 24.0f;
    float chX0 = (w - chW) / 2;
    if (kind == "corner") {
        // canopy over a diagonal corner hob: trapezium in the plan
        std::vector<vec2> plan = {{0, 0}, {w, 0}, {w, -d * 0.4f}, {d * 0.4f, -d}, {0, -d}};
        prismZ(b, plan, 0, 6);
        std::vector<vec2> upper = {
            {0, 0}, {w * 0.5f, 0}, {w * 0.5f, -d * 0.2f}, {d * 0.2f, -d * 0.5f}, {0, -d * 0.5f}};
        prismZ(b, upper, 6, 18);
        b.box({0, -chD, 18}, {chW, 0, h});
        return b.finish();
    }
    // lower box, then a canopy narrowing from the box to the chimney
    float yBack = kind == "island" ? -(d - chD) / 2 : 0;
    float y0 = -d, y1 = 0;
    b.bevelBox({0, y0, 0}, {w, y1, 6}, 0.3f);
    float cz0 = 6, cz1 = 22;
    // Corners of the box's top and of the chimney footprint (widened 2 each way), both ordered
    // front left, front right, back right, back left, so quad i joins matching edges into one
    // sloped side.
    vec3 lo[4] = {{0, y0, cz0}, {w, y0, cz0}, {w, y1, cz0}, {0, y1, cz0}};
    float tx0 = chX0 - 2, tx1 = chX0 + chW + 2, ty0 = yBack - chD - 2, ty1 = kind == "island" ? yBack + 2 : 0;
    vec3 hi[4] = {{tx0, ty0, cz1}, {tx1, ty0, cz1}, {tx1, ty1, cz1}, {tx0, ty1, cz1}};
    for (int i = 0; i < 4; ++i) // the four slanted sides, outward
        b.quad(lo[i], lo[(i + 1) % 4], hi[(i + 1) % 4], hi[i]);
    // Cap over the upper rectangle, below the chimney box.
    b.quad(hi[0], hi[1], hi[2], hi[3]);
    b.box({chX0, yBack - chD, cz1}, {chX0 + chW, yBack, h});
    return b.finish();
}

Mesh hoodglass(const GeneratorCall& c) {
    float w = f(c, "w"), d = f(c, "d");
    std::string kind = c.str("kind", "chimney");
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    if (kind == "flat") {
        // Glass strip over the flat hood's front lip, 0.5 in from each side and 0.6 proud.
        b.bevelBox({0.5f, -d - 0.6f, 0}, {w - 0.5f, -d, 2.2f}, 0.2f);
        return b.finish();
    }
    // tilted glass canopy in front of the housing
    b.push();
    // Pivot 1 in front of the box at z 6. rotateX(-20) tilts the 14-deep pane about that point;
    // the pane overhangs 1 at each side.
    b.translate(0, -d - 1, 6);
    b.rotateX(-20);
    b.bevelBox({-1, -14, 0}, {w + 1, 0, 0.6f}, 0.2f);
    b.pop();
    return b.finish();
}

// Door lever with rosette; side +1 points right, -1 left.
Mesh lever(const GeneratorCall& c) {
    // side multiplies the arm's x offsets, so 1 sends the arm right and -1 left, while other
    // values also stretch it.
    float side = f(c, "side", 1);
    MeshBuilder b;
    b.push();
    b.rotateX(90);
    // Rosette 0.8 thick and neck 5.5 long, both turned to run toward the front; the arm starts
    // where the neck ends, at y -5.5.
    b.cylinder({0, 0, 0}, 2.6f, 0.8f, 18);
    b.cylinder({0, 0, 0}, 0.9f, 5.5f, 12);
    b.pop();
    std::vector<vec3> arm = {{0, -5.5f, 0}, {side * 3, -6.2f, 0}, {side * 12, -6.2f, -0.6f}};
    b.tube(arm, 0.9f, 12);
    return b.finish();
}

Mesh valve(const GeneratorCall& c) {
    // Stem of radius r / 2 running 3 forward. The head, radius r, is placed at the stem's end (y
    // -3) outside the rotation.
    float r = f(c, "r", 1.5);
    MeshBuilder b;
    b.push();
    b.rotateX(90);
    b.cylinder({0, 0, 0}, r * 0.5f, 3, 10);
    b.pop();
    b.cylinder({0, -3, 0}, r, 3.5f, 16);
    return b.finish();
}

Mesh radiator(const GeneratorCall& c) {
    float w = f(c, "w"), h = f(c, "h");
    MeshBuilder b;
    // One section per 5 cm of width, at least 3: w = 42 gives 8 sections of 5.25, and w = 10 gives
    // 3.
    int n = std::max(3, static_cast<int>(w / 5));
    for (int i = 0; i < n; ++i) {
        float x0 = w * static_cast<float>(i) / static_cast<float>(n);
        float x1 = w * static_cast<float>(i + 1) / static_cast<float>(n);
        // Each section has two columns, y -7..-4 and -3.5..-0.5, with 0.5 between them and 0.5 off
        // the wall.
        b.bevelBox({x0, -7, 0}, {x1, -4, h}, 0.9f);
        b.bevelBox({x0, -3.5f, 0}, {x1, -0.5f, h}, 0.9f);
    }
    // Thin cap over both columns, with only face bit 32.
    b.box({0, -7, h - 0.4f}, {w, -0.5f, h}, 32);
    return b.finish();
}

} // namespace

// Registers each generator in t under the name a recipe calls it by.
void addApplianceGenerators(GeneratorTable& t) {
    t["sink"] = sink;
    t["tap"] = tap;
    t["hob"] = hob;
    t["hobframe"] = hobframe;
    t["oven"] = oven;
    t["ovenglass"] = ovenglass;
    t["barhandle"] = barhandle;
    t["vbarhandle"] = vbarhandle;
    t["microwave"] = microwave;
    t["cooker"] = cooker;
    t["fridge"] = fridge;
    t["retrofridge"] = retrofridge;
    t["washer"] = washer;
    t["porthole"] = porthole;
    t["disc"] = disc;
    t["hood"] = hood;
    t["hoodglass"] = hoodglass;
    t["lever"] = lever;
    t["valve"] = valve;
    t["radiator"] = radiator;
}

} // namespace catalog_builder
