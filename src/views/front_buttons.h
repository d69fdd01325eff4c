// The buttons of the selected article's front and hinge side, which redraw
// through the photo look.
#pragma once

namespace core {
class Planner;
}

namespace views {

// buttonFRONT1Click / buttonFRONT2Click: moves the selected article to
// front colour 1 or 2 (POS.FRONTNR) and prepares the photo look again.
// Nothing without a selection.
void buttonFRONT1Click(core::Planner& p);
void buttonFRONT2Click(core::Planner& p);

// buttonANSCHLAGClick: only for an article whose catalog ANSCHLAG is 1 the
// hinge side flips (Tag 1 <-> 2); the photo look shows the handles of the
// new side and the property panel and POS record follow.
void buttonANSCHLAGClick(core::Planner& p);

} // namespace views
