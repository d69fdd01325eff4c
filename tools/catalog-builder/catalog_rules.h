// The planner's naming rules that the catalog data has to serve: which
// texture a colour code shows, the handle mesh names per position, the front
// and glass variants, and the cut-to-size front textures.
#pragma once

#include <string>
#include <vector>

namespace catalog_builder {

// TEXTURE IDENT shown for a colour row of the given category.
std::string colourTextureIdent(const std::string& kat, const std::string& code);

// Handle positions in the order the planner tests them.
const std::vector<std::string>& handlePositions(); // GRIFFLADE, GRIFFULINKS, ...
// The position a handle part name stands for, or empty when it is none.
std::string handlePositionOf(const std::string& partName);
bool isVariantHandle(const std::string& code); // G491, G550, G510, G560, G570, G540
// MESH IDENT of handle `code` for a part at `position` with SH/SV values.
std::string handleMeshIdent(const std::string& code, const std::string& position, const std::string& sh,
                            const std::string& sv);

bool isFrontPanel(const std::string& partName);      // contains "F_"
bool hasFrontTUVariant(const std::string& partName); // contains "F_T" or "F_U"
bool isGlassFront(const std::string& partName);      // contains "FRONTGLAS"

// Rounding the planner applies to mesh extents: nearest integer, halves even.
long roundHalfEven(double v);
// Texture suffix of a class-2 panel of this mesh width, for front 1 and front
// 2; empty when the panel keeps the library material.
std::string class2WidthCode(double meshWidth, bool front2);
// Texture suffix of a class-5 panel of this mesh height.
std::string class5HeightCode(double meshHeight);

// Article number prefixes that get the two front connection points.
bool isSpecialArticle(const std::string& artnr);

} // namespace catalog_builder
