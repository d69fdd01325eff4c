// "Öffnen" (Ctrl+O): replaces the plan in the window by a saved one.
#pragma once

#include "core/planner.h"

namespace plans {

// The open dialog's filter: header files of this planner and of its
// predecessor, which are read alike.
inline const QString kOpenFilter = QStringLiteral("MIRU Küchenplanungen (*.QPL *.VK3 *.qpl *.vk3)");

// The menu command: access code in kiosk mode, "Planung speichern?" when
// the plan has changed (Yes saves first, and a save that does not happen
// keeps the plan; No and Cancel go on), the open dialog, then openPlan.
// Returns true when a plan was opened.
bool ffnen1Click(core::Planner& p);

// Opens the plan pair of headerFile.  Both files are read and checked
// before anything changes: a pair that is missing, damaged, foreign or
// incomplete is reported with the file and the fault, and the plan in the
// window stays exactly as it was (false).  Otherwise the header and the
// positions replace KOPF and POS, the room, colours, cameras and lights
// follow the header, every position row becomes its article again (rows
// that cannot are left out and listed in one message), the stored codes
// are checked against the catalog and the plan view shows the result.
bool openPlan(core::Planner& p, const QString& headerFile);

} // namespace plans
