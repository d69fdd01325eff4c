// The article search of editMATCHCODE: Enter places the article whose
// ARTNRNEU equals the typed text next to the selected article, in the
// planning direction chosen with planungsrichtunglinks/-rechts.
#pragma once

#include "core/planner.h"

#include <functional>

namespace editing {

// Locates the text of editMATCHCODE in queryALIST (ARTNRNEU, exact).  Not
// found: "<text> nicht gefunden!" / "<text> not found!".  Found: the article
// is built at its catalog height — at the origin with turn 0 when nothing
// is selected (also on an empty plan); with "rechts" on the selected
// article's right back connection point, with "links" directly to its left,
// both with its turn — then selected, given its POS record and shown in the
// property panel.  With the 3D view shown the accessories are recomputed
// (photoLook, when given) and the 3D marker is put into the new article.
// The search field is cleared in every case.
// Status line for a newly selected article: ARTNRNEU and T1 (T1E in
// English), shown and drawn at once.
void showArticleStatus(core::Planner& p, const platform::scene::SceneObject* article);

// Puts the 3D marker MARKER3D into the article: a box of its catalog
// BREITE, TIEFE and HOEHE plus 2 cm each, centred on its shape, shown.
void markIn3D(core::Planner& p, platform::scene::SceneObject* article);

void articleSearchInsert(core::Planner& p, const std::function<void(core::Planner&)>& photoLook = {});

} // namespace editing
