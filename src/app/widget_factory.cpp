// Widgets for components.
#include "app/widget_factory.h"

#include "app/caption_panel.h"
#include "app/number_spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace app {

using K = shell::ControlKind;

// Picks one new widget, owned by parent, from the component's kind. Kinds without a case fall
// through to a plain QWidget, so the result is never null and every component gets a widget.
QWidget* createWidget(const shell::Component& c, QWidget* parent) {
    QWidget* w = nullptr;
    switch (c.kind) {
    case K::Panel: {
        auto* panel = new CaptionPanel(parent);
        // The panel fills its background with its palette instead of letting the parent show
        // through.
        panel->setAutoFillBackground(true);
        w = panel;
        break;
    }
    case K::Label:
    // Label, DataText and Image all become the same QLabel.
    case K::DataText:
    case K::Image:
        w = new QLabel(parent);
        break;
    case K::Button:
        w = new QPushButton(parent);
        break;
    case K::SpeedButton: {
        auto* button = new QToolButton(parent);
        // Checkable, so the button keeps its pressed state; it shows its text only.
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        w = button;
        break;
    }
    case K::CheckBox:
        w = new QCheckBox(parent);
        break;
    case K::RadioGroup:
        w = new QGroupBox(parent);
        break;
    case K::RadioButton:
        w = new QRadioButton(parent);
        break;
    case K::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // The box is editable, so text can be typed, and NoInsert keeps typed text out of the item
        // list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(25);
        w = combo;
        break;
    }
    case K::LineEdit:
        w = new QLineEdit(parent);
        break;
    case K::SpinEdit: {
        auto* spin = new NumberSpinBox(parent);
        spin->setDecimals(1);
        // With keyboard tracking off, the value changes only on Enter or on leaving the field, not
        // on each keystroke; it shows one decimal place.
        spin->setKeyboardTracking(false);
        w = spin;
        break;
    }
    case K::TrackBar:
        // The component's vertical flag picks the orientation; the scroll bar below does the same.
        w = new QSlider(c.vertical ? Qt::Vertical : Qt::Horizontal, parent);
        break;
    case K::ScrollBar:
        w = new QScrollBar(c.vertical ? Qt::Vertical : Qt::Horizontal, parent);
        break;
    case K::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        w = bar;
        break;
    }
    case K::TreeView: {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        // Uniform row heights spare the tree from measuring each row, and with animation off a
        // branch opens at once.
        tree->setUniformRowHeights(true);
        tree->setAnimated(false);
        w = tree;
        break;
    }
    case K::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setReadOnly(true);
        w = memo;
        break;
    }
    case K::ListBox:
        w = new QListWidget(parent);
        break;
    case K::Grid:
        w = new QTableWidget(parent);
        break;
    default:
        w = new QWidget(parent);
        break;
    }
    // The object name is the component's name, so findChild can look the widget up by it.
    w->setObjectName(c.name);
    return w;
}

} // namespace app
