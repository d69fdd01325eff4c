// The handle and the hinge side of the articles.
//
// GRIFFWECHSEL is where the handle of every article is exchanged: today it
// stands the catalog on the handle's GRIFF row; swapping each handle part's mesh and material for those of
// the new handle fills in here, so every caller (the selector, opening a
// plan, the view set-up) gets it at once.
#pragma once

#include "core/planner.h"

namespace materials {

// Applies the handle code to all articles (callers pass curGRIFF, opening
// a plan also "G000" after an unavailable handle).  A code missing from
// GRIFF leaves the current row in place.
void GRIFFWECHSEL(core::Planner& p, const QString& code);

// Swaps the selected article's hinge side: Tag 1 becomes 2 and 2 becomes 1;
// any other Tag (no hinged door) stays.  Which handle positions show
// follows in the photo look.
void ANSCHLAGWECHSEL(core::Planner& p);

} // namespace materials
