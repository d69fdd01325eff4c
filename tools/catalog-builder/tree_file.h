// The category trees kept as data (data/catalog/trees/*.tsv): one node per
// line with its level, German and English caption, key, tag and check box.
#pragma once

#include <string>
#include <vector>

namespace catalog_builder {

struct TreeNode {
    int level = 1; // 1 = top-level group under the invisible root
    std::string captionDe, captionEn, key;
    int tag = 0;
    bool checkBox = false;
    int parent = -1; // index of the parent node, -1 for top-level nodes
};

// Reads one tree file; throws RecipeError on a malformed line or a level
// that jumps by more than one.
std::vector<TreeNode> readTree(const std::string& path);

} // namespace catalog_builder
