// Showing control states on widgets and taking user input back.
#include "app/control_binder.h"

#include "app/number_spin_box.h"

#include "app/caption_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <QWidget>

namespace app {

using K = shell::ControlKind;

namespace {

// Item data role under which each tree item keeps its index into the state's nodes; fillTree
// writes it and the tree input handlers read it back.
constexpr int kNodeRole = Qt::UserRole + 1;

// The option boxes whose click handlers belong to later work.
bool optionWithHandler(const QString& name) {
    // needsHandler treats these check boxes as commands, so they show disabled until a Click
    // handler for them is registered.
    static const QStringList names = {"optionHIDEHAENGER", "optionDYNSCHATT", "optionLICHTFENSTER",
                                      "cbSOCKEL",          "cbAPL",           "cbKRANZ",
                                      "cbLichtblende"};
    return names.contains(name);
}

// One string from the node count and each node's caption, key, parent index and check-box flag, so
// only structural changes differ; for example, nodes {A, key k, parent -1} and {B, no key, parent
// 0, with box} give "2|A/k/-1|B//0c".
QString nodeSignature(const core::ControlState& s) {
    QString sig = QString::number(s.nodes.size());
    for (const core::TreeNode& n : s.nodes)
        sig += '|' + n.caption + '/' + n.key + '/' + QString::number(n.parent) + (n.hasCheckBox ? "c" : "");
    return sig;
}

// Panels and labels outside any layout (the wall-distance bars and their
// segments) go where behaviour puts them.
void placeFree(QWidget* w, const core::ControlState& s) {
    // A valid geometry is applied only to a widget with a parent whose layout is absent or does
    // not hold it (indexOf gives -1), so widgets placed by a layout keep the layout's placement.
    if (s.geometry.isValid() && w->parentWidget() &&
        (!w->parentWidget()->layout() || w->parentWidget()->layout()->indexOf(w) < 0))
        w->setGeometry(s.geometry);
}

// A colour behaviour gives a label or panel (a warning, say) overrides the
// window's style; without one the window's style holds again.
void showColour(QWidget* w, const core::ControlState& s) {
    // A valid colour gives a light-bordered box with black text; an invalid one gives an empty
    // sheet, which drops the widget's own sheet.
    const QString sheet = s.color.isValid()
                              ? QStringLiteral("background: %1; color: black; border: 1px solid silver;").arg(s.color.name())
                              : QString();
    // Comparing first avoids restyling the widget on every apply when the colour stayed the same.
    if (w->styleSheet() != sheet)
        w->setStyleSheet(sheet);
}

} // namespace

// Keeps references only, so the controls and handlers must outlive the binder.
ControlBinder::ControlBinder(core::Controls& controls, Handlers& handlers) : controls_(controls), handlers_(handlers) {}

// Menu items, menu check items, buttons and speed buttons always count as commands, check boxes
// only when listed, every other kind never; apply disables commands that have no Click handler.
bool ControlBinder::needsHandler(const QString& name, shell::ControlKind kind) const {
    switch (kind) {
    case K::MenuItem:
    case K::MenuCheckItem:
    case K::Button:
    case K::SpeedButton:
        return true;
    case K::CheckBox:
        return optionWithHandler(name);
    default:
        return false;
    }
}

// The name is taken once, here, so renaming the object later does not move the binding; resetting
// stamp_ makes the next showState look at the new binding, whose seen starts at ~0u.
void ControlBinder::bind(QObject* object, shell::ControlKind kind) {
    bindings_.push_back({object, kind, object->objectName()});
    connectInput(bindings_.back());
    stamp_ = ~0ull;
}

// Linear search by the name recorded in bind; the first match wins, and the result is null when
// nothing matches or the object was destroyed.
QObject* ControlBinder::find(const QString& name) const {
    for (const Binding& b : bindings_)
        if (b.name == name)
            return b.object;
    return nullptr;
}

void ControlBinder::showState() {
    // Guards against re-entry: a showState reached from beforeShow or from a widget reacting to
    // apply returns at once.
    if (applying_)
        return;
    if (beforeShow) {
        applying_ = true;
        beforeShow();
        applying_ = false;
    }
    // beforeShow runs on every call, but the bindings are only walked when the controls' stamp
    // moved since the last pass.
    const unsigned long long stamp = controls_.stamp();
    if (stamp == stamp_)
        return;
    applying_ = true;
    // Destroyed objects (the QPointer is null) are skipped, and a state is applied only when its
    // version differs from the one last seen for that binding.
    for (Binding& b : bindings_) {
        if (!b.object)
            continue;
        const core::ControlState& s = controls_[b.name];
        if (s.version == b.seen)
            continue;
        b.seen = s.version;
        apply(b, s);
    }
    // The stamp is read again after applying, so the next call returns early unless something
    // changes from here on.
    stamp_ = controls_.stamp();
    applying_ = false;
    // afterShow runs only on passes that got past the stamp check, and after applying_ is cleared.
    if (afterShow)
        afterShow();
}

// Forgetting every seen version and the stamp makes the next pass apply each binding, which
// refreshes enabled states that depend on newly registered handlers.
void ControlBinder::showAll() {
    for (Binding& b : bindings_)
        b.seen = ~0u;
    stamp_ = ~0ull;
    showState();
}

// The state a handler changed is shown before afterHandler runs.
void ControlBinder::dispatch(const QString& control, const QString& event) {
    handlers_.call(control, event);
    showState();
    if (afterHandler)
        afterHandler();
}

void ControlBinder::apply(Binding& b, const core::ControlState& s) {
    QObject* o = b.object;
    // Blocking the object's signals keeps the setters below from firing the input connections,
    // which would write the state back and dispatch handlers.
    const QSignalBlocker blocker(o);
    // For example, a Button whose state is enabled but which has no Click handler shows disabled;
    // a Label follows s.enabled alone.
    const bool enabled = s.enabled && (!needsHandler(b.name, b.kind) || handlers_.has(b.name, "Click"));

    if (auto* action = qobject_cast<QAction*>(o)) {
        action->setText(s.text);
        action->setVisible(s.visible);
        action->setEnabled(enabled);
        action->setChecked(s.checked);
        return;
    }
    // A menu shows through its menu action and takes s.enabled directly, without the handler
    // check.
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->setTitle(s.text);
        menu->menuAction()->setVisible(s.visible);
        menu->menuAction()->setEnabled(s.enabled);
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return;
    // Windows, the menu bar and DataText controls keep their own visibility; every other widget
    // follows s.visible.
    if (b.kind != K::Window && b.kind != K::MenuBar && b.kind != K::DataText)
        w->setVisible(s.visible);
    w->setEnabled(enabled);
    // The arrow cursor means no cursor of its own, so the parent's cursor shows.
    if (s.cursor == Qt::ArrowCursor)
        w->unsetCursor();
    else
        w->setCursor(s.cursor);
    // An empty hint leaves any earlier tooltip in place; the state never clears one.
    if (!s.hint.isEmpty())
        w->setToolTip(s.hint);

    switch (b.kind) {
    case K::Window:
        w->setWindowTitle(s.text);
        break;
    case K::Panel:
        if (auto* panel = qobject_cast<CaptionPanel*>(w))
            panel->setCaption(s.text);
        placeFree(w, s);
        showColour(w, s);
        break;
    case K::Label:
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(s.text);
        placeFree(w, s);
        showColour(w, s);
        break;
    case K::Button:
    case K::SpeedButton:
    case K::CheckBox:
    case K::RadioButton:
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A speed button keeps its current text when the state's text is empty; the other
            // button kinds take the text even when it is empty.
            if (!s.text.isEmpty() || b.kind != K::SpeedButton)
                button->setText(s.text);
            // Speed buttons show the down flag, the other kinds the checked flag, and only when
            // the button is checkable.
            if (button->isCheckable())
                button->setChecked(b.kind == K::SpeedButton ? s.down : s.checked);
        }
        break;
    case K::RadioGroup:
        if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(s.text);
        break;
    case K::ComboBox:
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStringList current;
            for (int i = 0; i < combo->count(); ++i)
                current << combo->itemText(i);
            // Items are replaced only when the list differs, so an unchanged list is not rebuilt
            // on each apply; the edit text is set every time.
            if (current != s.items) {
                combo->clear();
                combo->addItems(s.items);
            }
            combo->setEditText(s.text);
        }
        break;
    case K::LineEdit:
        // Setting only on a difference keeps the user's cursor position while the field is being
        // typed in.
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->text() != s.text)
            edit->setText(s.text);
        break;
    case K::SpinEdit:
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) {
            // The range is set before the value: with an old range 0 to 10 and a new one 0 to 100,
            // a value of 50 set first would be clamped to 10.
            spin->setRange(s.minimum, s.maximum);
            spin->setSingleStep(s.step);
            if (auto* number = qobject_cast<NumberSpinBox*>(spin))
                number->setLargeStep(s.largeStep);
            spin->setValue(s.value);
        }
        break;
    case K::TrackBar:
    case K::ScrollBar:
        if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
            // Minimum and maximum are truncated to int for sliders and progress bars; the range
            // again goes before the value.
            slider->setRange(static_cast<int>(s.minimum), static_cast<int>(s.maximum));
            slider->setPageStep(s.pageSize);
            slider->setValue(s.position);
        }
        break;
    case K::ProgressBar:
        if (auto* bar = qobject_cast<QProgressBar*>(w)) {
            bar->setRange(static_cast<int>(s.minimum), static_cast<int>(s.maximum));
            bar->setValue(s.position);
        }
        break;
    case K::TreeView:
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            fillTree(tree, s);
        break;
    case K::Memo:
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && memo->toPlainText() != s.text)
            memo->setPlainText(s.text);
        break;
    case K::ListBox:
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            // The list is cleared and refilled whenever its state changed; itemIndex only scrolls
            // to that row, and an index out of range is ignored.
            list->clear();
            list->addItems(s.items);
            if (s.itemIndex >= 0 && s.itemIndex < list->count())
                list->scrollToItem(list->item(s.itemIndex));
        }
        break;
    default:
        // Other kinds only repaint, so custom-drawn widgets read the state themselves.
        w->update();
        break;
    }
}

void ControlBinder::fillTree(QTreeWidget* tree, const core::ControlState& s) {
    const QString signature = nodeSignature(s);
    // The signature is kept as a dynamic property on the tree, so a rebuild happens only when it
    // differs from the last one built.
    if (tree->property("nodeSignature").toString() != signature) {
        tree->clear();
        std::vector<QTreeWidgetItem*> items(s.nodes.size(), nullptr);
        for (size_t i = 0; i < s.nodes.size(); ++i) {
            const core::TreeNode& n = s.nodes[i];
            // A parent must come earlier in the list; a negative or later parent index makes the
            // node top-level, so nodes[2] with parent 0 hangs under item 0, while one with parent
            // 5 goes to the top.
            QTreeWidgetItem* parent = n.parent >= 0 && static_cast<size_t>(n.parent) < i ? items[static_cast<size_t>(n.parent)] : nullptr;
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
            item->setText(0, n.caption);
            item->setData(0, kNodeRole, static_cast<int>(i));
            // Only nodes with a key get their caption as a tooltip.
            if (!n.key.isEmpty())
                item->setToolTip(0, n.caption);
            items[i] = item;
        }
        tree->setProperty("nodeSignature", signature);
    }
    // Check states, expansion and the current item are set on every apply, rebuilt or not; the
    // item indices stay within the nodes because an unchanged signature means an unchanged node
    // count.
    QTreeWidgetItemIterator it(tree);
    while (*it) {
        QTreeWidgetItem* item = *it;
        const auto i = static_cast<size_t>(item->data(0, kNodeRole).toInt());
        const core::TreeNode& n = s.nodes[i];
        if (n.hasCheckBox)
            item->setCheckState(0, n.checked ? Qt::Checked : Qt::Unchecked);
        item->setExpanded(n.expanded);
        if (static_cast<int>(i) == s.selectedNode && tree->currentItem() != item)
            tree->setCurrentItem(item);
        ++it;
    }
    // A negative selection clears the current item.
    if (s.selectedNode < 0)
        tree->setCurrentItem(nullptr);
}

void ControlBinder::connectInput(Binding& b) {
    // Copied so the lambdas don't refer to the Binding, which a later bind's push_back can move.
    const QString name = b.name;
    const shell::ControlKind kind = b.kind;
    QObject* o = b.object;
    // Writes user input into the state, then runs the handler.
    const auto changed = [this, name](const std::function<void(core::ControlState&)>& update, const char* event) {
        core::ControlState& s = controls_[name];
        update(s);
        s.touch();
        dispatch(name, QString::fromLatin1(event));
    };

    if (auto* action = qobject_cast<QAction*>(o)) {
        // An action reports its checked flag and a Click on each trigger.
        connect(action, &QAction::triggered, this, [changed](bool checked) {
            changed([checked](core::ControlState& s) { s.checked = checked; }, "Click");
        });
        return;
    }
    switch (kind) {
    case K::Button:
    case K::SpeedButton:
    case K::CheckBox:
        if (auto* button = qobject_cast<QAbstractButton*>(o))
            connect(button, &QAbstractButton::clicked, this, [changed, button, kind](bool checked) {
                changed(
                    [=](core::ControlState& s) {
                        if (kind != K::SpeedButton)
                            s.checked = checked;
                        else if (button->isCheckable())
                            s.down = checked;
                    },
                    "Click");
            });
        break;
    case K::RadioButton:
        if (auto* button = qobject_cast<QAbstractButton*>(o))
            connect(button, &QAbstractButton::toggled, this, [changed](bool checked) {
                changed([checked](core::ControlState& s) { s.checked = checked; }, "Click");
            });
        break;
    case K::ComboBox:
        if (auto* combo = qobject_cast<QComboBox*>(o))
            connect(combo, &QComboBox::editTextChanged, this, [changed, combo](const QString& text) {
                changed(
                    [=](core::ControlState& s) {
                        s.text = text;
                        s.itemIndex = combo->findText(text);
                    },
                    "Change");
            });
        break;
    case K::LineEdit:
        if (auto* edit = qobject_cast<QLineEdit*>(o)) {
            // textEdited fires only for user edits; Enter dispatches without touching the state.
            connect(edit, &QLineEdit::textEdited, this, [changed](const QString& text) {
                changed([text](core::ControlState& s) { s.text = text; }, "Change");
            });
            connect(edit, &QLineEdit::returnPressed, this, [this, name] { dispatch(name, QStringLiteral("Enter")); });
        }
        break;
    case K::SpinEdit:
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(o))
            connect(spin, &QDoubleSpinBox::valueChanged, this, [changed](double value) {
                changed([value](core::ControlState& s) { s.value = value; }, "Change");
            });
        break;
    case K::TrackBar:
    case K::ScrollBar:
        if (auto* slider = qobject_cast<QAbstractSlider*>(o))
            connect(slider, &QAbstractSlider::valueChanged, this, [changed](int value) {
                changed(
                    [value](core::ControlState& s) {
                        s.position = value;
                        s.value = value;
                    },
                    "Change");
            });
        break;
    case K::TreeView:
        if (auto* tree = qobject_cast<QTreeWidget*>(o))
            connectTree(tree, name);
        break;
    default:
        break;
    }
}

void ControlBinder::connectTree(QTreeWidget* tree, const QString& name) {
    const auto node = [](QTreeWidgetItem* item) { return item ? item->data(0, kNodeRole).toInt() : -1; };
    // The node's state, or nullptr for an item that is not (or no longer) in it.
    const auto stateOf = [this, name](int i) -> core::TreeNode* {
        core::ControlState& s = controls_[name];
        return i >= 0 && static_cast<size_t>(i) < s.nodes.size() ? &s.nodes[static_cast<size_t>(i)] : nullptr;
    };
    connect(tree, &QTreeWidget::currentItemChanged, this, [this, name, node](QTreeWidgetItem* current) {
        // Selections made while applying are ignored, as is a null current item, so clearing the
        // tree sends no Select.
        if (applying_ || !current)
            return;
        core::ControlState& s = controls_[name];
        s.selectedNode = node(current);
        s.touch();
        dispatch(name, QStringLiteral("Select"));
    });
    connect(tree, &QTreeWidget::itemChanged, this, [this, name, node, stateOf](QTreeWidgetItem* item) {
        // itemChanged also fires for caption changes; only check-box nodes whose check actually
        // differs go on, and lastNode_ lets the Check handler read lastNode().
        core::TreeNode* n = applying_ ? nullptr : stateOf(node(item));
        if (!n || !n->hasCheckBox)
            return;
        const bool checked = item->checkState(0) == Qt::Checked;
        if (n->checked == checked)
            return;
        n->checked = checked;
        controls_[name].touch();
        lastNode_ = node(item);
        dispatch(name, QStringLiteral("Check"));
    });
    // Every item click dispatches Click with no state change.
    connect(tree, &QTreeWidget::itemClicked, this, [this, name] { dispatch(name, QStringLiteral("Click")); });
    // Expansion is stored in the node without touch or dispatch, so no handler runs; fillTree's
    // next pass applies it again.
    const auto expand = [this, node, stateOf](QTreeWidgetItem* item, bool expanded) {
        if (core::TreeNode* n = applying_ ? nullptr : stateOf(node(item)))
            n->expanded = expanded;
    };
    connect(tree, &QTreeWidget::itemExpanded, this, [expand](QTreeWidgetItem* item) { expand(item, true); });
    connect(tree, &QTreeWidget::itemCollapsed, this, [expand](QTreeWidgetItem* item) { expand(item, false); });
}

} // namespace app
