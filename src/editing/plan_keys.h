// The main window's keys and mouse wheel (key preview: the window sees every
// key before the focused control and passes it on unchanged).  Most keys act
// only while one of the two views has the focus (activeControl); letters act
// with or without Shift.  Keys are Qt key codes.
#pragma once

#include "editing/plan_input.h"

#include <functional>

namespace editing {

// Operations of other parts that some keys reach; a missing one is skipped.
struct KeyTargets {
    using Action = std::function<void(core::Planner&)>;
    Action befehl_1;            // Ctrl+Alt+M, answer "1"
    Action SAVEAUFRISS;         // Ctrl+Alt+S
    Action CSV;                 // Ctrl+Alt+C
    Action PHOTOMODUS;          // Enter in editMATCHCODE with the 3D view shown
    Action buttonPAPIERKORB3DClick;
    Action optionDYNSCHATTClick;    // F9, after toggling
    Action optionLICHTFENSTERClick; // F12, after toggling
    Action optionHIDEHAENGERClick;  // H, after toggling
    Action redo;                    // Ctrl+Shift+Z (Ctrl+Z and Ctrl+Y are the menu's)
};

// FormKeyDown: the key table, every row tested in order.
void FormKeyDown(core::Planner& p, int key, HeldSet shift, const KeyTargets& targets = {});
// FormKeyUp: clears tasteSHIFT and tasteALT.
void FormKeyUp(core::Planner& p, int key, HeldSet shift);

// MouseWheelHandler: zooms the focused view; delta > 0 is a turn away from
// the user.  Returns whether the message goes on to the standard wheel
// handling (only when one of the two views has the focus).
bool MouseWheelHandler(core::Planner& p, int delta);

} // namespace editing
