// The plan's two record layouts, the header KOPF and the positions POS, and
// the operations that fill them from the planner: GENERIEREKOPF when a plan
// is saved, generatePOS when an article has been built.
#pragma once

#include "core/planner.h"
#include "plans/plan_layout.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace plans {

// The fields of KOPF (and KOPFTEMP) and of POS (and POSTEMP), in file order.
const std::vector<PlanField>& kopfFields();
const std::vector<PlanField>& posFields();

// Plan format version written into KOPF.VERSION.
inline const QString kPlanVersion = QStringLiteral("0.98a");

// The values GENERIEREKOPF writes, by field, without touching the table or
// the camera slots (what undo and autosave take between saves).
std::vector<std::pair<QString, QVariant>> kopfValues(core::Planner& p);

// Fills the first KOPF row (appending one when the table is empty) from the
// room panel, the colour codes, the camera slots (the live 3D view goes into
// the active slot first), the shadow light, the lamp and the shadow slider.
// KAT and SCENESCALE are left as they are.
void GENERIEREKOPF(core::Planner& p);

// Appends the POS row of the selected article: catalog values through INFO,
// the room height for wall elements, front 1, no plinth or worktop
// offsets, the accessory flags from its parts and catalog row, and its
// current placement.  Does nothing without a selected article.
void generatePOS(core::Planner& p);

} // namespace plans
