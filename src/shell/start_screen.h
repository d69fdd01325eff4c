// The start screen Form1: its texts in the start-up language, the colour
// depth check, the system report, the latching Start/Abbruch buttons and the
// hand-over protocol with the main window's set-up (waiting, loading state,
// protocol lines, progress, destruction).  Form1's controls live in the same
// Ui as the main window's; their names do not overlap.
#pragma once

#include "platform/sysinfo/system_source.h"

#include <QString>

namespace core {
class Planner;
}

namespace shell {

// FormCreate of the start screen.  Sets its size, English texts when the
// first argument contains ENG, checks the colour depth (below 24 bits: the
// message, "Start" hidden, termination requested) and fills ListBox1 with
// the system report.
void Form1FormCreate(core::Planner& p, platform::sysinfo::SystemSource& source);

// "Start": hourglass cursor on the form and the button, repaint.  The button
// itself stays latched down (its down state is set by the shell).
void buttonSTARTClick(core::Planner& p);
// "Abbruch" does nothing itself; its latched down state is what counts.
void buttonABBRUCHClick(core::Planner& p);

// Hand-over, run by the main window's set-up.  Lets events run until Start or
// Abbruch is down (or termination was requested); true for Start.
bool waitForStart(core::Planner& p);
// Hides both buttons, shows the loading label and the progress bar, heading
// "Status", empty list.
void prepareLoading(core::Planner& p);
// One protocol line; a stage also moves the progress bar.  Both repaint the
// start screen.
void protocolLine(core::Planner& p, const QString& text);
void stage(core::Planner& p, const QString& text, int position);
// The start screen goes away for good.
void destroyStartScreen(core::Planner& p);

} // namespace shell
