// The state of the main window's named controls, kept outside any widget.
//
// Behaviour reads and writes these states; the Qt shell binds each real
// widget (objectName = control name) to its state and shows it, and turns
// user input back into state changes plus handler calls.  Tests work on the
// states directly.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace core {

// One node of a tree control; nodes are stored flat in tree order with the
// index of their parent (−1 for top-level nodes).
struct TreeNode {
    QString caption;
    QString key; // the node's stored hint; empty for grouping nodes
    int tag = 0;
    int parent = -1;
    int level = 0;
    bool hasCheckBox = false;
    bool checked = false;
    bool expanded = false;
};

struct ControlState {
    QString name;
    bool visible = true;
    bool enabled = true;
    bool checked = false; // check boxes, radio buttons, checkable menu items
    bool down = false;    // latching speed buttons
    QString text;         // caption, label or edit text
    QString hint;
    int tag = 0;
    // lists, drop-down edits, radio groups
    QStringList items;
    int itemIndex = -1;
    // spin edits, track bars, progress and scroll bars
    double value = 0.0, minimum = 0.0, maximum = 100.0, step = 1.0;
    double largeStep = 0.0; // PageUp/PageDown in number edits; 0: ten steps
    int position = 0, pageSize = 1;
    // where behaviour places or sizes a control; null when the layout decides
    QRect geometry;
    QColor color;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // data-bound texts: the field shown (e.g. T1 or T1E in the selector)
    QString dataField;
    // tree controls
    std::vector<TreeNode> nodes;
    int selectedNode = -1;
    // Bumped by touch(); the shell re-reads controls whose version moved.
    unsigned version = 0;
    void touch() { ++version; }
};

// A name that no form design declares, asked for while the controls are
// strict: a misspelt name or a control missing from the design.
class UnknownControl : public std::logic_error {
public:
    explicit UnknownControl(const QString& name);
};

// The set of controls is the one the form designs declare (shell's
// form_design: adding a row there is how a control comes to exist).
class Controls {
public:
    Controls();
    // The state of a declared control.  An unknown name throws UnknownControl
    // when the controls are strict (tests); otherwise it is logged once and a
    // control with defaults is made, so a user's session goes on.
    ControlState& operator[](const QString& name);
    // Makes the control of a designed name (with defaults) if it is not there.
    ControlState& declare(const QString& name);
    // Strict from the start when the environment variable QPL_STRICT_CONTROLS
    // is 1 (the test runs set it).
    void setStrict(bool strict) { strict_ = strict; }
    bool strict() const { return strict_; }
    const ControlState* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    std::vector<QString> names() const;
    // Sum of all versions and of the number of controls: changes whenever
    // any control is touched or created.
    unsigned long long stamp() const;

private:
    std::map<QString, std::unique_ptr<ControlState>> states_;
    bool strict_ = false;
};

} // namespace core
