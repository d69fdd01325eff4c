// "Öffnen" (Ctrl+O): replaces the plan in the window by a saved one.
#pragma once

#include "core/planner.h"
#include "platform/adtg/recordset.h"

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

enum class RestoreMode {
    // As opening a file: cameras from the header, the plan view, progress.
    Open,
    // Undo and redo: the current view and cameras stay, no progress shown.
    InPlace,
};

// Puts a plan held in memory (the KOPF and POS records as saving writes
// them) into the window the way openPlan does, named fileName.  Returns
// false, with a message, when the header cannot be used.
// In place, the articles named in hidden (when given) are the hidden ones
// afterwards; without it the articles hidden now stay hidden.
bool restorePlan(core::Planner& p, const platform::adtg::Recordset& kopf, const platform::adtg::Recordset& pos,
                 const QString& fileName, RestoreMode mode, const QStringList* hidden = nullptr);

// The articles hidden by hand (not part of the plan's records), sorted.
QStringList hiddenArticleNames(core::Planner& p);

} // namespace plans
