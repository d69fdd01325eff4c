// Generators of accessory parts that come with the base units: the lit
// glass strip set into a plinth.
#include "mesh_generators.h"

namespace catalog_builder {

namespace {

// Glass strip in the plinth board: w wide, h high, centred on the part's
// origin (glass fronts are scaled about it), its face just in front of the
// plinth board that stands d behind the part origin.  The variants the
// builder derives for glass (ranch) look the same: a strip has no muntins.
Mesh plinthglass(const GeneratorCall& c) {
    MeshBuilder b;
    b.setUv(UvMode::Fit);
    float w = static_cast<float>(c.num("w")), d = static_cast<float>(c.num("d")),
          h = static_cast<float>(c.num("h", 3));
    b.bevelBox({-w / 2, -d - 0.15f, -h / 2}, {w / 2, -d + 0.2f, h / 2}, 0.1f);
    return b.finish();
}

} // namespace

void addAccessoryGenerators(GeneratorTable& t) {
    t["plinthglass"] = plinthglass;
}

} // namespace catalog_builder
