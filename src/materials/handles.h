// The handle and the hinge side of the articles.
#pragma once

#include "core/planner.h"

namespace materials {

// The handles whose length follows the front: their meshes carry the
// drawer width (SH) or the door height class (SV) of each part.
bool isVariantHandle(const QString& code);

// The mesh a handle part of the given name wears with handle code: per
// position the part's name holds ("GRIFFLADE_" + SH, "GRIFFULINKS_" + SV,
// ...) the plain mesh (code, code + "ULINKS", ...) or, for variant
// handles, code + "_" + the first two characters of SH for drawers and
// code + "ULINKS_" + the first character of SV for doors.  Empty for a
// name that holds no position.  When a name holds several positions the
// last one in table order wins, as each is loaded in turn.
QString handleMeshFor(const QString& code, const QString& partName);

// GRIFFWECHSEL: applies the handle code to all articles (callers pass
// curGRIFF, opening a plan also "G000" after an unavailable handle).  Every
// handle part of every article wears the mesh of curGRIFF for its
// position, the slot named by GRIFF.MAT and a copy of that slot's
// material; with MAT "EIGEN" the material of template EIGEN with the
// picture of GRIFF.EIGENMAT ("Textur nicht gefunden!" once when that row is
// missing).  A code missing from GRIFF leaves the current row in place; a
// MAT that names no scene object leaves the parts' materials as they were.
void GRIFFWECHSEL(core::Planner& p, const QString& code);

// Swaps the selected article's hinge side: Tag 1 becomes 2 and 2 becomes 1;
// any other Tag (no hinged door) stays.  True when the side changed; the
// handle positions follow in the next photo look.
bool ANSCHLAGWECHSEL(core::Planner& p);

} // namespace materials
