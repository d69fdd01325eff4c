// Tree TSV reading with parent links derived from the levels.
#include "tree_file.h"

#include "expression.h"
#include "recipe_text.h"

namespace catalog_builder {

// lastAtLevel[i] holds the index of the latest node at level i+1. A line may go at most one level
// deeper than the one before, so the first line must be level 1. Going shallower truncates the
// list so later children cannot attach to closed branches. Levels 1, 2, 2, 1, 2 get parents -1, 0,
// 0, -1, 3.
std::vector<TreeNode> readTree(const std::string& path) {
    TsvTable t = readTsv(path);
    std::vector<TreeNode> nodes;
    std::vector<int> lastAtLevel;
    for (const TsvRow& r : t.rows) {
        TreeNode n;
        try {
            // stoi's std::invalid_argument and std::out_of_range are both caught below and
            // reported with the row's location.
            n.level = std::stoi(t.cell(r, "LEVEL"));
            n.tag = std::stoi(t.cell(r, "TAG"));
            n.checkBox = std::stoi(t.cell(r, "CHECKBOX")) != 0;
        } catch (const std::exception&) {
            throw RecipeError(t.where(r) + ": LEVEL, TAG and CHECKBOX must be numbers");
        }
        n.captionDe = t.cell(r, "CAPTION_DE");
        n.captionEn = t.cell(r, "CAPTION_EN");
        n.key = t.cell(r, "KEY");
        if (n.level < 1 || n.level > static_cast<int>(lastAtLevel.size()) + 1)
            throw RecipeError(t.where(r) + ": level " + std::to_string(n.level) +
                              " does not follow its parent");
        lastAtLevel.resize(static_cast<size_t>(n.level));
        n.parent = n.level == 1 ? -1 : lastAtLevel[static_cast<size_t>(n.level - 2)];
        lastAtLevel[static_cast<size_t>(n.level - 1)] = static_cast<int>(nodes.size());
        nodes.push_back(n);
    }
    return nodes;
}

} // namespace catalog_builder
