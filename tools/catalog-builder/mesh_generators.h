// Procedural meshes of the catalog: one generator per kind of part (carcase,
// front, handle, sink, window, chair, ...), called by name with the
// arguments the recipe gives. Coordinates in centimetres in the part frame:
// x right, y depth with the front at negative y, z up.
#pragma once

#include "catalog_rows.h"
#include "mesh.h"

#include <map>
#include <string>

namespace catalog_builder {

// Throws RecipeError for an unknown generator or missing arguments.
Mesh generateMesh(const GeneratorCall& call);
bool hasGenerator(const std::string& name);

// Internal: each generator file fills the registry with its generators.
using GeneratorFn = Mesh (*)(const GeneratorCall&);
using GeneratorTable = std::map<std::string, GeneratorFn>;
void addCabinetGenerators(GeneratorTable& table);
void addHandleGenerators(GeneratorTable& table);
void addApplianceGenerators(GeneratorTable& table);
void addRoomGenerators(GeneratorTable& table);
void addDecorationGenerators(GeneratorTable& table);
void addAccessoryGenerators(GeneratorTable& table);

// Shared helpers: a prism of a polygon given in the x/y plane from z0 to z1,
// and of a polygon in the x/z plane from y0 to y1 (both counter-clockwise
// or clockwise; the faces are oriented outwards).
void prismZ(MeshBuilder& b, const std::vector<glm::vec2>& xy, float z0, float z1);
void prismY(MeshBuilder& b, const std::vector<glm::vec2>& xz, float y0, float y1);
// Points of an arc around `c` from angle a0 to a1 (degrees), `n` segments.
std::vector<glm::vec2> arc(glm::vec2 c, float r, float a0, float a1, int n);

} // namespace catalog_builder
