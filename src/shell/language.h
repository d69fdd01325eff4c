// SPRACHWECHSEL: the main window's stored German texts replaced once by the
// English ones when the planner runs in English.
#pragma once

#include <QString>

#include <vector>

namespace shell {

struct Shell;

struct ControlText {
    QString component;
    QString german;
    QString english;
};

// The English control texts, in the order they are set.
const std::vector<ControlText>& englishControlTexts();

// Called once by the set-up after curSPRACHE is decided.  German: only the
// report's date and lead text.  English: the selector's text columns T1E/T2E,
// the report texts, the English trees, the caption base, the control texts
// of the table; the dealer search and the mouse-control hint are hidden.
void SPRACHWECHSEL(Shell& s);

} // namespace shell
