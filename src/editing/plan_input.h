// Plain input data of the plan view's handlers: which button, which keys and
// buttons are held, and the window's active control (the one with the input
// focus).  The Qt shell translates its events into these; tests replay them.
#pragma once

#include "core/planner.h"

namespace editing {

enum class MouseButton { Left, Right, Middle };

// The held keys and buttons of a mouse or key event.  "Shift is exactly S"
// compares the whole set.
struct HeldSet {
    bool shift = false, alt = false, ctrl = false;
    bool left = false, right = false, middle = false;
    bool operator==(const HeldSet&) const = default;
    bool empty() const { return *this == HeldSet{}; }
};

// The name of the control that has the input focus.  It is kept in the text
// of the pseudo control "ActiveControl": the shell writes it when the focus
// moves and gives the focus to the named widget when behaviour touches it.
inline const QString kActiveControl = QStringLiteral("ActiveControl");

inline QString activeControl(core::Planner& p) { return p.ui[kActiveControl].text; }

inline void focusControl(core::Planner& p, const QString& name) {
    auto& c = p.ui[kActiveControl];
    if (c.text == name)
        return;
    c.text = name;
    c.touch();
}

} // namespace editing
