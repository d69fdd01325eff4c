// The two forms as they are designed: every component of the start screen
// Form1 and of the main window MainFm with its kind, its parent and its
// design-time state (caption, visibility, checks, ranges, lists).  The Qt
// shell creates one widget per component from these lists; tests load the
// same states into a scripted Ui.
#pragma once

#include "core/ui_port.h"

#include <QString>

#include <vector>

namespace shell {

enum class ControlKind {
    Window,
    MenuBar,
    Menu,
    MenuItem,      // a command of a menu
    MenuCheckItem, // a menu command with a check mark
    Panel,
    Label,
    Button,
    SpeedButton, // latching tool or mode button
    CheckBox,
    RadioGroup,
    RadioButton,
    ComboBox, // editable drop-down list
    LineEdit,
    SpinEdit, // number edit with steps
    TrackBar,
    ScrollBar,
    ProgressBar,
    TreeView,
    Memo,
    ListBox,
    Image,
    Viewer,   // OpenGL view of the scene
    Selector, // the grid of article cells
    DataText, // a data-bound text of the selector's cells
    Grid,
};

struct Component {
    QString name;
    ControlKind kind;
    QString parent;        // empty for the form itself
    QString shortcut = {}; // menu commands, e.g. "Ctrl+N", "F2"
    bool vertical = false; // track and scroll bars
};

// Components in creation order (a parent comes before its children).
const std::vector<Component>& form1Components();
const std::vector<Component>& mainFmComponents();
const Component* findComponent(const std::vector<Component>& form, const QString& name);

// States the forms hold beside their components: the application's title
// (Application), the control that has the input focus (ActiveControl) and
// the save dialog's last file name (SaveDialog).
const std::vector<QString>& formProperties();

// Declares every control of both forms, their properties and the report
// lines the colour choices keep (materials::reportLineStates): the set of
// names behaviour may use.  A control comes to exist by a row in the form
// design above (or, without a widget, in formProperties()); any other name
// is unknown (see core::Controls).
void declareControls(core::Controls& controls);

// Declare the controls, then put the design-time states into them.
void loadForm1Design(core::Ui& ui);
void loadMainFmDesign(core::Ui& ui);

// The version shown on the start screen and written into plan files.
inline const QString kVersionText = QStringLiteral("0.98a");

} // namespace shell
