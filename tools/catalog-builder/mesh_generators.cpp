// Generator registry and the helpers the generator files share.
#include "mesh_generators.h"

#include <cmath>

namespace catalog_builder {

namespace {

const GeneratorTable& table() {
    static const GeneratorTable t = [] {
        GeneratorTable g;
        addCabinetGenerators(g);
        addHandleGenerators(g);
        addApplianceGenerators(g);
        addRoomGenerators(g);
        addDecorationGenerators(g);
        addAccessoryGenerators(g);
        return g;
    }();
    return t;
}

} // namespace

bool hasGenerator(const std::string& name) {
    return table().count(name) != 0;
}

Mesh generateMesh(const GeneratorCall& call) {
    auto it = table().find(call.name);
    if (it == table().end())
        throw RecipeError("unknown mesh generator " + call.name);
    Mesh m = it->second(call);
    if (m.tris.empty())
        throw RecipeError("generator " + call.text() + " made an empty mesh");
    return m;
}

void prismZ(MeshBuilder& b, const std::vector<glm::vec2>& xy, float z0, float z1) {
    // extrudeX runs along local x: turn local x into z (rotate -90 about y),
    // local y stays y and local z becomes -x.
    std::vector<glm::vec2> prof;
    for (const glm::vec2& p : xy)
        prof.emplace_back(p.y, -p.x);
    b.push();
    b.rotateY(-90);
    b.extrudeX(prof, z0, z1);
    b.pop();
}

void prismY(MeshBuilder& b, const std::vector<glm::vec2>& xz, float y0, float y1) {
    // turn local x into y (rotate 90 about z); local y becomes -x
    std::vector<glm::vec2> prof;
    for (const glm::vec2& p : xz)
        prof.emplace_back(-p.x, p.y);
    b.push();
    b.rotateZ(90);
    b.extrudeX(prof, y0, y1);
    b.pop();
}

std::vector<glm::vec2> arc(glm::vec2 c, float r, float a0, float a1, int n) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180.0f;
        pts.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return pts;
}

} // namespace catalog_builder
