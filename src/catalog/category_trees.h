// The four category trees of the main window (tvPLANEN, tv3D and their
// hidden English copies tvPLANENE, tv3DE).  They ship as tab-separated data
// files (data/catalog/trees) compiled into the program as Qt resources and
// are put into the tree controls' states at start.
#pragma once

#include "core/controls.h"
#include "core/ui_port.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace core {
class Planner;
}

namespace catalog {

enum class CaptionLanguage { German, English };

// A tree file that cannot be read or does not follow the layout.
class TreeDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses one tree file: '#' comment lines, a header naming the columns
// LEVEL, CAPTION_DE, CAPTION_EN, KEY, TAG, CHECKBOX (any order), then one
// node per line in tree order (LEVEL 1 = top level; a node's parent is the
// nearest line above with a smaller level).  TreeNode::level is 0-based.
// Throws TreeDataError naming the source and line on malformed data.
std::vector<core::TreeNode> parseTree(const QString& text, CaptionLanguage language,
                                      const QString& source = QString());

// The nodes of one stored tree ("tvPLANEN", "tv3D", "tvPLANENE", "tv3DE"),
// German captions for the first two, English for the copies.
std::vector<core::TreeNode> storedTree(const QString& treeName);

// Fills the four tree controls; the English copies are hidden.
void loadTrees(core::Ui& ui);

// Collapses every node of tvPLANEN and tv3D (set-up stage 6).
void collapseTrees(core::Ui& ui);

// Language switch: tvPLANEN and tv3D get copies of tvPLANENE's and tv3DE's items.
void useEnglishTrees(core::Ui& ui);

// Index of the first node whose key is key, or -1.
int findNode(const core::ControlState& tree, const QString& key);

} // namespace catalog
