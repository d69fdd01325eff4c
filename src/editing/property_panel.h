// The object property panel panelOBJEKTEIGENSCHAFTEN: the selected
// article's catalog texts, position, rotation and size, the accessory
// switches and the front buttons.  Its refresh, updatePOS, is also where the
// selected article's placement is copied into its POS record.
#pragma once

#include "core/planner.h"

#include <QString>

namespace editing {

// A number edit of the panel: its range, step and large step.
struct EditRange {
    const char* control;
    double minimum, maximum, step, largeStep;
};
// The range of editXPOS ... editHOEHE; nullptr for other controls.
const EditRange* propertyEditRange(const QString& control);

// value truncated towards zero to a whole multiple of step.  For steps of
// 1, 0.1, 0.01, ... (EPSILON is 0.0001) the decimals are cut from the
// value as it reads, so 123.456 stays 123.456 and 0.7 (kept as
// 0.699999988) stays 0.7.
float truncateTo(float value, float step);
// A stored single truncated towards zero to one decimal as it reads: 123.456
// gives 123.4, and 0.7 (kept as 0.699999988) stays 0.7.
double oneDecimal(double value);

// Shows panelOBJEKTAKTIV, cuts the article's X to a multiple of EPSILON and
// stores X, Y (= -position Y), Z, WINKEL and ANSCHLAG (the tag) in its POS
// record (re-read first while flagPOSREQUERY is set), then fills the panel:
// labelT1T2, the position and rotation edits (one decimal), the sizes
// (catalog size times scale), the accessory boxes and offsets from the POS
// flags (-1 or less: box disabled and cleared, its edits disabled) and the
// pressed front button from FRONTNR.  Without a POS record nothing is
// written and the panel shows the article's own placement with the
// accessories disabled.  Does nothing without a selected article.
void updatePOS(core::Planner& p);

// Change handlers of the edits (the new value is the control's value; a
// value outside the range is brought into it).  Position and rotation are
// applied to the article and stored in POS (positions cut to EPSILON);
// sizes set the article's scale against its catalog size, are stored in
// POS and keep the texture density of stretched worktop and panel parts.
// Each marks the plan changed and, while the plan view is shown, runs the
// collision warning.
void editXPOSChange(core::Planner& p);
void editYPOSChange(core::Planner& p);
void editZPOSChange(core::Planner& p);
void editROLLANGLEChange(core::Planner& p);
void editBREITEChange(core::Planner& p);
void editTIEFEChange(core::Planner& p);
void editHOEHEChange(core::Planner& p);

// "Hersteller-Maße": back to the catalog size (scale 1, catalog sizes in POS).
void buttonHERSTELLERMASSEClick(core::Planner& p);

// Menu "Objekteigenschaften einblenden" (F4), a check item: the click has
// toggled its check already.  Checked shows the panel and closes the light
// window; cleared hides the panel.
void optionOBJEKTEIGENSCHAFTENClick(core::Planner& p);

} // namespace editing
