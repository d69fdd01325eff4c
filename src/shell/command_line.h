// The command-line options: only the first argument counts; it is
// upper-cased and searched for ENG, PROFI, KIOSK, PFLEGE and NOREFLECT, so
// several options can share one word ("PFLEGENOREFLECT").  A plan file
// given on the command line (planner KUECHE.QPL, planner ENG KUECHE.QPL,
// as the desktop opens one) is no option word: its name is never searched,
// so a plan called KIOSKPLAN.QPL does not switch on kiosk mode.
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

// arguments: the command line after the program name.  The option word is
// the first argument that is not a plan file.
CommandLineOptions parseCommandLine(const QStringList& arguments);

// Whether an argument names a plan file: it ends with .QPL or .VK3 (any
// case).
bool isPlanFileArgument(const QString& argument);
// The first plan file among the arguments; empty when there is none.
QString planFileArgument(const QStringList& arguments);

// Set-up stage 7: PROFI, KIOSK, PFLEGE and NOREFLECT into the planner state
// (NOREFLECT also switches reflections off).  The language is taken earlier.
void applyCommandLineOptions(core::Planner& p);

// Reflections off: every material of matlibGLOBAL and every cube and sphere
// directly under the scene root maps its texture plainly (no sphere map);
// the plan view is hidden during the change.
void NOREFLECT(core::Planner& p);

} // namespace shell
