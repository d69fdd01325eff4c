// FormCreate of the main window: the staged set-up that runs behind the
// start screen, from waiting for "Start" to the plan view of the empty room.
#pragma once

namespace shell {

struct Shell;

// Returns true when the planner is ready.  False when the user chose
// "Abbruch" on the start screen or the catalog could not be opened; the
// reason has been shown and p.terminateRequested is set.
bool FormCreate(Shell& s);

// Stage 10: opens QPL.VCD in the working directory, exclusively, or shared
// for writing in maintenance mode.  A missing, foreign or damaged file is
// reported in the user's language; false then.
bool openCatalog(Shell& s);

// After the set-up, with the main window shown: opens the plan file given
// on the command line, if any (no save question, no dialog).  A file that
// cannot be opened is reported and the empty plan stays.
void openCommandLinePlan(Shell& s);

} // namespace shell
