// Node selection, cornice check boxes and tree clicks.
#include "catalog/tree_handlers.h"

#include "catalog/selector_queries.h"
#include "core/planner.h"

#include <array>

namespace catalog {

namespace {

// The same four keys as isHandleCategory in selector_queries.
bool isHandleKey(const QString& key) {
    return key == "KNOPF" || key == "BUEGELW" || key == "BUEGELS" || key == "STANGE";
}

bool isCorniceKey(const QString& key) {
    return key == "KATKRANZ70" || key == "KATKRANZ80" || key == "KATKRANZ90";
}

// Clears checked on the nodes whose key is a or b; it does not touch the tree, so the caller must.
void uncheckKeys(core::ControlState& tree, const QString& a, const QString& b) {
    for (auto& n : tree.nodes)
        if (n.key == a || n.key == b)
            n.checked = false;
}

} // namespace

void hideObjectProperties(core::Planner& p) {
    auto& option = p.ui["optionOBJEKTEIGENSCHAFTEN"];
    option.checked = false;
    option.touch();
    auto& panel = p.ui["panelOBJEKTEIGENSCHAFTEN"];
    panel.visible = false;
    panel.touch();
}

void tvPLANENItemSelectedChange(core::Planner& p, const QString& treeName, int node) {
    auto& tree = p.ui[treeName];
    // An index outside the nodes changes nothing, not even the selection.
    if (node < 0 || node >= static_cast<int>(tree.nodes.size()))
        return;
    tree.selectedNode = node;
    tree.touch();
    const QString key = tree.nodes[static_cast<size_t>(node)].key;
    const int tag = tree.nodes[static_cast<size_t>(node)].tag;

    // The selection is stored and touched, but cornice nodes act only through their check boxes.
    if (isCorniceKey(key))
        return;
    if (key == "RAUMMASSE") {
        auto& panel = p.ui["panelRAUM"];
        panel.visible = true;
        panel.touch();
        // Choosing the node again must be a change again.
        tree.selectedNode = 0;
        tree.touch();
        return;
    }
    // This is tested before the KAT prefix below, so a key with FRONT anywhere in it, even one
    // beginning with KAT, loads fronts.
    if (key.contains("FRONT")) {
        HOLEFRONTTHUMBS(p, key);
        p.curMATERIALKAT = key;
        // Tag 1 marks the second front, so flagFRONT1 is true for every other tag.
        p.flagFRONT1 = tag != 1;
        return;
    }
    if (isHandleKey(key)) {
        HOLEGRIFFTHUMBS(p, key);
        p.curMATERIALKAT = key;
        return;
    }
    if (key.isEmpty())
        return;
    HOLEARTIKELTHUMBS(p, key);
    // Keys beginning with KAT are colour and accessory categories; any other key is an article
    // category.
    if (key.startsWith("KAT"))
        p.curMATERIALKAT = key;
    else
        p.curARTIKELKAT = key;
}

void tvPLANENItemChecked(core::Planner& p, const QString& treeName, int node) {
    const auto& changedTree = p.ui[treeName];
    if (node < 0 || node >= static_cast<int>(changedTree.nodes.size()))
        return;
    const auto& changed = changedTree.nodes[static_cast<size_t>(node)];
    const QString key = changed.key;
    const bool checked = changed.checked;

    // The unchecking always happens in tvPLANEN, whichever tree reported the change.
    auto& plan = p.ui["tvPLANEN"];
    struct Style {
        const char* key;
        const char* code;
        const char* other1;
        const char* other2;
    };
    // Each row holds the node key, the curKRANZ code and the two other cornice keys to uncheck.
    // Checking KATKRANZ80 sets "80" and unchecks KATKRANZ90 and KATKRANZ70.
    static constexpr std::array<Style, 3> styles{{{"KATKRANZ70", "70", "KATKRANZ80", "KATKRANZ90"},
                                                  {"KATKRANZ90", "90", "KATKRANZ80", "KATKRANZ70"},
                                                  {"KATKRANZ80", "80", "KATKRANZ90", "KATKRANZ70"}}};
    for (const auto& s : styles) {
        if (key != QLatin1String(s.key))
            continue;
        if (checked) {
            p.curKRANZ = QString::fromLatin1(s.code);
            uncheckKeys(plan, QString::fromLatin1(s.other1), QString::fromLatin1(s.other2));
        } else {
            p.curKRANZ = QStringLiteral("00");
        }
    }
    // The touch, the repaint and the recalculation flag happen for any node passed in, whether it
    // is a cornice node or not.
    plan.touch();
    p.ui.repaint(treeName);
    p.flagNEUBERECHNEN = true;
}

void tvPLANENClick(core::Planner& p) { hideObjectProperties(p); }

void tv3DClick(core::Planner& p) { hideObjectProperties(p); }

} // namespace catalog
