// Consistency of what the accessories of the photo look read from the
// catalog: the cornice and pelmet meshes of every style the category tree
// offers, and the plinth and worktop parts of every base unit.
#pragma once

#include <QVariant>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace catalog_builder {

using CheckRow = std::map<std::string, QVariant>;

// alist: ALIST rows; plist: PLIST rows; meshes: every MESH IDENT; the
// styles are the codes of the tree nodes keyed "KATKRANZ" + code.  Problems:
// a style without a mesh or without the material the planner gives its
// pieces, an article whose KRANZ or LB has no mesh in some style, a base
// unit (a cabinet with a carcase part, on the floor, in the tree's base-unit
// groups) without a plinth part ("S_...") or a worktop part ("A_", "Z_HA").
void checkAccessories(const std::vector<CheckRow>& alist, const std::vector<CheckRow>& plist,
                      const std::set<std::string>& meshes, const std::string& treesDir,
                      const std::function<void(const std::string&)>& problem);

} // namespace catalog_builder
