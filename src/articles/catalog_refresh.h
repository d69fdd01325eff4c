// The "Update" button of maintenance mode: the catalog is read again while
// it is being edited beside the running planner.
#pragma once

#include "core/planner.h"

namespace articles {

// Re-runs queryALIST, queryPLIST, queryTHUMB, queryTEXTURE, queryMESH,
// queryFRONTART and queryFRONT (each with its own text and bindings; a
// closed query is opened).  Decoded textures and meshes are dropped, so an
// article built afterwards shows what the catalog holds now.
void buttonUPDATEClick(core::Planner& p);

} // namespace articles
