// What an opened plan meets in a catalog that may have changed since it was
// saved: every stored front, colour and handle code is looked up, a missing
// one is reported and replaced by its placeholder, and the report lines of
// the article list are rewritten.  Then the library materials take the
// textures of the codes.
#pragma once

#include "core/planner.h"

namespace plans {

enum class CheckTable { Front, Alist, Griff };

struct AvailabilityCheck {
    QString core::PlannerState::*state;
    CheckTable table;
    const char* replacement;
    const char* germanEnding;
    const char* englishEnding;
    const char* reportObject; // nullptr: no report line
    const char* germanPrefix;
    const char* englishPrefix;
};

// In the order they run: the two fronts, the ALIST colours, the handle.
const std::vector<AvailabilityCheck>& availabilityChecks();

// Looks the check's code up in queryALIST, which must hold the rows of the
// check's table.  A missing code is reported (the code followed by the
// ending) and replaced.  Writes the report line when the row (or the
// replacement's row) is found, and leaves queryALIST on it.  Returns
// whether a row was found.
bool runAvailabilityCheck(core::Planner& p, const AvailabilityCheck& check);

// The checks of opening, with the selector query switched to FRONT, ALIST
// and GRIFF in turn: front 1 and 2 also set their construction class,
// front type, glass texture and glass; a handle replaced by "G000" is
// applied at once.  The caller keeps and restores the selector's query.
void checkPlanCodes(core::Planner& p);

// The textures of the stored codes into the library materials, with their
// reflection layer where the code asks for it.  A missing texture is
// reported ("Textur nicht gefunden"; for NISCHE "Texture <code> not
// found!") and the material takes the picture of the current row.
void restorePlanTextures(core::Planner& p);

} // namespace plans
