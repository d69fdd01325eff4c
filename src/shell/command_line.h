// The command-line options: only the first argument counts; it is
// upper-cased and searched for ENG, PROFI, KIOSK, PFLEGE and NOREFLECT, so
// several options can share one word ("PFLEGENOREFLECT").
#pragma once

#include <QString>
#include <QStringList>

namespace core {
class Planner;
}

namespace shell {

struct CommandLineOptions {
    bool english = false;
    bool profi = false;
    bool kiosk = false;
    bool pflege = false;
    bool noreflect = false;
};

// arguments: the command line after the program name.
CommandLineOptions parseCommandLine(const QStringList& arguments);

// Set-up stage 7: PROFI, KIOSK, PFLEGE and NOREFLECT into the planner state
// (NOREFLECT also switches reflections off).  The language is taken earlier.
void applyCommandLineOptions(core::Planner& p);

// Reflections off: every material of matlibGLOBAL and every cube and sphere
// directly under the scene root maps its texture plainly (no sphere map);
// the plan view is hidden during the change.
void NOREFLECT(core::Planner& p);

} // namespace shell
