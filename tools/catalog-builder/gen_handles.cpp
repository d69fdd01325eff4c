// Handle meshes. Every handle is modelled lying along x, centred on the
// origin and standing out to the front (negative y), then placed for its
// position: drawer handles stay centred; door handles of base units ("U")
// hang below the anchor point, those of wall units ("O") rise above it;
// "LINKS" handles run towards the door's middle to the right, "RECHTS" ones
// to the left; door handles of vertical handle kinds stand upright.
#include "mesh_generators.h"

#include <algorithm>
#include <cmath>

namespace catalog_builder {

namespace {

using glm::vec2;
using glm::vec3;

struct Built {
    float length;    // extent along the handle's long axis
    bool orientable; // false for knobs: no upright form
};

// Standoff post from the front (y 0) out to y = -depth at x.
void post(MeshBuilder& b, float x, float depth, float r) {
    b.push();
    b.translate(x, 0, 0);
    b.rotateX(90); // local z → -y
    b.cylinder({0, 0, 0}, r * 1.7f, 0.25f, 12);
    b.cylinder({0, 0, 0}, r, depth, 10);
    b.pop();
}

float spanLength(const GeneratorCall& c, bool door, bool upright) {
    if (c.has("length"))
        return static_cast<float>(c.num("length"));
    float span = static_cast<float>(c.num("span", 32));
    float inset = static_cast<float>(c.num("inset", 4));
    float len = span - 2 * inset;
    if (door && !upright)
        len = std::min(len, 24.0f); // a lying handle must fit a narrow door
    return std::max(len, 6.0f);
}

Built knob(MeshBuilder& b, const GeneratorCall& c) {
    float d = static_cast<float>(c.num("d", 3)), h = static_cast<float>(c.num("h", 2.6));
    float n = static_cast<float>(c.num("neck", d * 0.4)) / 2, R = d / 2;
    std::vector<vec2> prof = {{0, 0},
                              {d * 0.36f, 0},
                              {d * 0.36f, 0.2f},
                              {n, 0.5f},
                              {n, h - R * 1.5f},
                              {R * 0.75f, h - R * 1.25f},
                              {R, h - R * 0.85f},
                              {R * 0.96f, h - R * 0.5f},
                              {R * 0.78f, h - R * 0.2f},
                              {R * 0.4f, h - R * 0.03f},
                              {0, h}};
    b.push();
    b.rotateX(90);
    b.lathe({0, 0, 0}, prof, 16, true);
    b.pop();
    return {d, false};
}

Built squareknob(MeshBuilder& b, const GeneratorCall& c) {
    float s = static_cast<float>(c.num("s", 3)), h = static_cast<float>(c.num("h", 2.4));
    post(b, 0, h * 0.5f, s * 0.15f);
    b.bevelBox({-s / 2, -h, -s / 2}, {s / 2, -h * 0.45f, s / 2}, 0.3f);
    return {s, false};
}

Built loop(MeshBuilder& b, const GeneratorCall& c) {
    float L = static_cast<float>(c.num("length", 9)), w = static_cast<float>(c.num("width", 2));
    std::vector<vec3> path;
    for (int i = 0; i <= 12; ++i) {
        float a = 3.14159265f * static_cast<float>(i) / 12.0f;
        path.push_back({-std::cos(a) * L / 2, -std::sin(a) * 2.4f - 0.2f, 0});
    }
    b.setUv(UvMode::World, 10);
    b.push();
    b.scale(1, 1, w / 0.6f);
    b.tube(path, 0.3f, 8);
    b.pop();
    for (float x : {-L / 2, L / 2}) {
        b.push();
        b.translate(x, 0, 0);
        b.rotateX(90);
        b.cylinder({0, 0, 0}, 0.5f, 0.5f, 10);
        b.pop();
    }
    return {L, true};
}

Built bow(MeshBuilder& b, const GeneratorCall& c, float) {
    float sp = static_cast<float>(c.num("spacing", 12.8)), r = static_cast<float>(c.num("r", 0.5));
    float L = static_cast<float>(c.num("length", sp + 1.6));
    // feet at the screw holes, the grip 2.9 cm in front of the door
    std::vector<vec3> path = {{-sp / 2, 0, 0},           {-sp / 2, -2.1f, 0}, {-sp / 2 + 0.5f, -2.9f, 0},
                              {sp / 2 - 0.5f, -2.9f, 0}, {sp / 2, -2.1f, 0},  {sp / 2, 0, 0}};
    b.tube(path, r, 10);
    for (float x : {-sp / 2, sp / 2}) {
        b.push();
        b.translate(x, 0, 0);
        b.rotateX(90);
        b.cylinder({0, 0, 0}, r * 1.8f, 0.3f, 12);
        b.pop();
    }
    return {L, true};
}

Built rail(MeshBuilder& b, const GeneratorCall& c, float L) {
    float r = static_cast<float>(c.num("r", 0.6));
    float out = 3.2f;
    float inset = std::min(3.0f, L / 5);
    post(b, -L / 2 + inset, out, r * 0.8f);
    post(b, L / 2 - inset, out, r * 0.8f);
    b.push();
    b.translate(-L / 2, -out, 0);
    b.rotateY(90); // local z → +x
    b.cylinder({0, 0, 0}, r, L, 12, c.num("round", 0) == 0, c.num("round", 0) == 0);
    b.pop();
    if (c.num("round", 0) != 0)
        for (float x : {-L / 2, L / 2})
            b.sphere({x, -out, 0}, r, 12, 6);
    return {L, true};
}

Built bar(MeshBuilder& b, const GeneratorCall& c, float L) {
    float r = static_cast<float>(c.num("r", 0.6));
    post(b, -L / 2 + std::min(3.0f, L / 5), 2.0f, r * 0.7f);
    post(b, L / 2 - std::min(3.0f, L / 5), 2.0f, r * 0.7f);
    b.bevelBox({-L / 2, -3.2f, -1.0f}, {L / 2, -2.0f, 1.0f}, 0.25f);
    return {L, true};
}

Built profile(MeshBuilder& b, const GeneratorCall&, float L) {
    std::vector<vec2> prof = {{0, -1}, {-2.4f, -1}, {-2.4f, 1.4f}, {-1.9f, 1.4f}, {-1.9f, -0.5f}, {0, -0.5f}};
    b.extrudeX(prof, -L / 2, L / 2);
    return {L, true};
}

Built block(MeshBuilder& b, const GeneratorCall& c) {
    float L = static_cast<float>(c.num("length", 16)), w = static_cast<float>(c.num("w", 2)),
          t = static_cast<float>(c.num("t", 2.4));
    b.setUv(UvMode::World, 16);
    b.bevelBox({-L / 2, -t, -w / 2}, {L / 2, 0, w / 2}, 0.5f);
    return {L, true};
}

Mesh handle(const GeneratorCall& c) {
    std::string shape = c.str("shape"), pos = c.str("pos");
    bool door = pos != "LADE";
    bool upright = pos == "USENKRECHT" || pos == "OSENKRECHT" || (door && c.num("vertical", 0) != 0);
    float L = spanLength(c, door, upright);

    MeshBuilder inner;
    Built built{};
    if (shape == "knob")
        built = knob(inner, c);
    else if (shape == "squareknob")
        built = squareknob(inner, c);
    else if (shape == "loop")
        built = loop(inner, c);
    else if (shape == "bow")
        built = bow(inner, c, L);
    else if (shape == "rail")
        built = rail(inner, c, L);
    else if (shape == "bar")
        built = bar(inner, c, L);
    else if (shape == "profile")
        built = profile(inner, c, L);
    else if (shape == "block")
        built = block(inner, c);
    else
        throw RecipeError("unknown handle shape " + shape);
    Mesh m = inner.finish();

    // place: turn upright if wanted, then shift from the anchor point
    bool turn = upright && built.orientable;
    float half = built.length / 2;
    float dx = 0, dz = 0;
    bool lower = pos[0] == 'U', upper = pos[0] == 'O';
    if (door) {
        if (turn) {
            dz = lower ? -half : half;
        } else if (pos.find("SENKRECHT") != std::string::npos) {
            dz = lower ? -1.5f : 1.5f;
        } else {
            float along = built.orientable ? half : 1.0f;
            dx = pos.find("LINKS") != std::string::npos ? along : -along;
            dz = lower ? -1.5f : (upper ? 1.5f : 0.0f);
        }
    }
    for (glm::vec3& p : m.positions) {
        if (turn)
            p = {p.z, p.y, p.x}; // long axis x → z (mirror; fixed below)
        p += glm::vec3(dx, 0, dz);
    }
    if (turn) // the swap of x and z mirrored the mesh: restore the winding
        for (Mesh::Tri& t : m.tris)
            std::swap(t.b, t.c);
    return m;
}

} // namespace

void addHandleGenerators(GeneratorTable& t) {
    t["handle"] = handle;
}

} // namespace catalog_builder
