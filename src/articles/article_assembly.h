// Article assembly: turns an article number into a live article object under
// FreeForm1, built from its catalog rows, meshes and material slots.
#pragma once

#include "core/planner.h"

namespace articles {

// Builds the article ARTNR and leaves it selected (selARTIKEL), which it
// also returns.  It ends at (X, -Y) in the plan frame (callers pass the
// plan's depth as Y) at height Z, turned by rollAngle; with
// useCatalogHeight the height is ALIST.ABSTANDBODEN and Z is ignored.  An
// unknown number is reported and the placeholder FRAGEZEICHEN built instead.
// The article gets no POS record here.
platform::scene::FreeForm* LADEARTIKEL(core::Planner& p, const QString& ARTNR, bool useCatalogHeight, float X,
                                       float Y, float Z, float rollAngle);

} // namespace articles
