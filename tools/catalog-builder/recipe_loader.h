// Reads the whole recipe folder into a Catalog: tables, meshes, models and
// article series, plus everything the planner's rules derive from them
// (front and glass variants, handle meshes per position).
#pragma once

#include "catalog_rows.h"

#include <string>

namespace catalog_builder {

Catalog loadRecipe(const std::string& recipeDir);

// Adds the meshes the planner derives from part names: "_1", "_2", "_3" of
// front panels, "_RANCH" of glass fronts, and every handle's mesh for every
// handle position (with SH/SV variants) that a PLIST row uses.
void addDerivedMeshes(Catalog& catalog);

} // namespace catalog_builder
