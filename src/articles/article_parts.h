// The parts of an article: one mesh per PLIST row (or a niche light), with
// its material slot, position and angles.
#pragma once

#include "articles/catalog_rows.h"

namespace articles {

// Builds the parts of the article in list order.  BREITE is the catalog
// width (worktop flares are scaled by it).
void addParts(core::Planner& p, platform::scene::FreeForm& article, const std::vector<PartRow>& parts, float BREITE);

// Handle parts by name: the marker in the part's name, the mesh suffix
// after the handle code, and whether the part takes the drawer variant SH
// (else the door variant SV).
struct HandleKind {
    const char* marker;
    const char* meshSuffix;
    bool drawer;
};
extern const HandleKind kHandleKinds[7];

// Whether a part's slot name is one of the slots served by a template cube.
bool isTemplateSlot(const QString& slot);

} // namespace articles
