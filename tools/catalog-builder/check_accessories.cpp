// Cornice styles and base-unit plinths and worktops in the catalog.
#include "check_accessories.h"

#include "tree_file.h"

#include <filesystem>

namespace catalog_builder {

namespace {

// A missing key yields an empty string, so an absent column reads like an empty cell.
std::string text(const CheckRow& r, const char* k) {
    auto it = r.find(k);
    return it == r.end() ? std::string() : it->second.toString().toStdString();
}

// rfind starting at position 0 can only match at the start of the string, so this is a prefix
// test.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Style nodes are keyed with this prefix followed by the style code; for example, KATKRANZ70 gives
// style 70.
const std::string kStyleKey = "KATKRANZ";

// The planner gives the pieces of each style the material of a carrier.
bool styleHasMaterial(const std::string& code) { return code == "70" || code == "80" || code == "90"; }

// An unreadable tree file makes readTree throw; checkAccessories catches that exception.
std::vector<TreeNode> planTree(const std::string& treesDir) {
    return readTree((std::filesystem::path(treesDir) / "tvPLANEN.tsv").string());
}

// Category keys below the top-level groups of base units ("Unterschränke ...").
std::set<std::string> baseUnitKeys(const std::vector<TreeNode>& nodes) {
    std::set<std::string> keys;
    for (const TreeNode& n : nodes) {
        // Recovers n's index from its address, then follows parent links until it reaches a node
        // with a negative parent, which is the top-level group.
        int top = static_cast<int>(&n - nodes.data());
        while (nodes[static_cast<size_t>(top)].parent >= 0)
            top = nodes[static_cast<size_t>(top)].parent;
        // Every node under such a group that has a non-empty key counts, the group node included.
        // The caption is compared byte for byte, so it must use the same encoding as this literal.
        if (startsWith(nodes[static_cast<size_t>(top)].captionDe, "Unterschränke") && !n.key.empty())
            keys.insert(n.key);
    }
    return keys;
}

} // namespace

void checkAccessories(const std::vector<CheckRow>& alist, const std::vector<CheckRow>& plist,
                      const std::set<std::string>& meshes, const std::string& treesDir,
                      const std::function<void(const std::string&)>& problem) {
    std::vector<TreeNode> tree;
    // A tree that cannot be read is reported as a single problem and ends the whole check, so
    // neither styles nor base units are checked.
    try {
        tree = planTree(treesDir);
    } catch (const std::exception& e) {
        problem(std::string("tree tvPLANEN: ") + e.what());
        return;
    }
    std::vector<std::string> styles;
    for (const TreeNode& n : tree)
        if (startsWith(n.key, kStyleKey.c_str()))
            styles.push_back(n.key.substr(kStyleKey.size()));

    // --- every style: a material, and a mesh for every cornice and pelmet
    for (const std::string& style : styles) {
        // A style without a material is reported but is still checked for meshes.
        if (!styleHasMaterial(style))
            problem("cornice style " + style + " has no material for its pieces");
        int found = 0;
        // Each non-empty KRANZ or LB value names a base mesh that must exist as base + "_" + style
        // in every style. For example, KRANZ K1 in style 70 needs mesh K1_70. Each missing pair is
        // reported separately.
        for (const CheckRow& r : alist)
            for (const char* k : {"KRANZ", "LB"}) {
                const std::string base = text(r, k);
                if (base.empty())
                    continue;
                if (meshes.count(base + "_" + style))
                    ++found;
                else
                    problem("mesh " + base + "_" + style + " missing (" + k + " of " + text(r, "ARTNR") +
                            ", cornice style " + style + ")");
            }
        // Reached when no article has a KRANZ or LB value, or when every mesh of this style is
        // missing.
        if (found == 0)
            problem("cornice style " + style + " has no meshes");
    }

    // --- base units stand on a plinth under a worktop
    const std::set<std::string> keys = baseUnitKeys(tree);
    std::map<std::string, std::vector<std::string>> parts;
    for (const CheckRow& r : plist)
        parts[text(r, "ARTNR")].push_back(text(r, "CHILD"));
    for (const CheckRow& r : alist) {
        // Unlike text(), r.at throws std::out_of_range when a row has no ABSTANDBODEN. Any
        // non-zero value skips the row, because the unit is off the floor.
        const std::string a = text(r, "ARTNR");
        // Display units of these groups hang on the wall.
        if (!keys.count(text(r, "KAT")) || r.at("ABSTANDBODEN").toDouble() != 0.0)
            continue;
        bool carcase = false, plinth = false, worktop = false;
        // parts[a] inserts an empty list for an article without parts; its carcase flag then stays
        // false and the article is skipped.
        for (const std::string& c : parts[a]) {
            carcase = carcase || startsWith(c, "KO");
            plinth = plinth || startsWith(c, "S_");
            // Worktop names may contain A_ or Z_HA anywhere, while carcase and plinth names must
            // start with their prefix.
            worktop = worktop || c.find("A_") != std::string::npos || c.find("Z_HA") != std::string::npos;
        }
        if (!carcase)
            continue;
        if (!plinth)
            problem("base unit " + a + " has no plinth part (S_...)");
        if (!worktop)
            problem("base unit " + a + " has no worktop part (A_..., Z_HA...)");
    }
}

} // namespace catalog_builder
