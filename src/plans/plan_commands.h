// The plan menu's commands "Speichern" (Ctrl+S) and "Neu" (Ctrl+N).
#pragma once

#include "core/planner.h"

namespace plans {

// Saves the plan: access code in kiosk mode, save dialog (filter "MIRU
// Küchenplanungen (*.QPL)", proposing the current plan name in the
// application's folder, or the documents folder when that is not
// writable), caption, KOPF filled and written to N.QPL, POS to N.POS.
// flagGEAENDERT is cleared only when both files were written; a write
// error is reported with the platform's message, the old files stay as
// they were and the plan stays marked changed.  The viewers are enabled
// again in every case.  Returns true when the plan was saved.
bool Speichern1Click(core::Planner& p);

// Before a changed plan is replaced: asks "Planung speichern?" (Yes saves,
// No discards, Cancel keeps the plan).  True when the caller may go on:
// the plan is unchanged, it was saved, or the user chose No.  A save that
// failed or whose dialog was cancelled keeps the plan.
bool changedPlanMayGo(core::Planner& p);

// Empties the plan: a changed plan asks first (changedPlanMayGo), then the
// counter goes back to 1000, the selection is cleared, every article and
// every POS row deleted, the room regenerated.  Colours, camera slots,
// caption, plan name and flagGEAENDERT stay.  False when the plan was kept.
bool Neu1Click(core::Planner& p);

} // namespace plans
