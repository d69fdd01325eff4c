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

// Empties the plan without asking: counter back to 1000, selection
// cleared, every article and every POS row deleted, room regenerated.
// Colours, camera slots, caption, plan name and flagGEAENDERT stay.
void Neu1Click(core::Planner& p);

} // namespace plans
