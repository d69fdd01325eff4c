// Selector drag start, click and scroll bar.
#include "catalog/selector_handlers.h"

#include "catalog/selector_model.h"
#include "core/planner.h"

#include <algorithm>

namespace catalog {

SelectorPress selectorMouseDown(core::Planner& p, SelectorModel& selector, int y, bool rightButton) {
    SelectorPress press;
    const int row = selector.rowAt(y);
    if (row < 0)
        return press;
    p.db().queryALIST.moveTo(row + 1);
    // Hiding and showing the grid again releases its mouse capture.
    auto& grid = p.ui["selector"];
    grid.visible = false;
    grid.touch();
    grid.visible = true;
    grid.touch();
    p.flagSELEKTORZIEHEN = true;
    p.flagNEUPLATZIEREN = true;
    if (rightButton) {
        p.flagRECHTSZIEHEN = true;
        press.continueAsLeftDrag = true;
    }
    press.dragStarted = true;
    return press;
}

void selectorMouseUp(core::Planner& p) { p.flagSELEKTORZIEHEN = false; }

void selectorClick(core::Planner& p, SelectorModel& selector, int y) {
    const int row = selector.rowAt(y);
    if (row < 0)
        return;
    auto& q = p.db().queryALIST;
    q.moveTo(row + 1);
    p.flagGEAENDERT = true;
    p.selARTNR = q.hasField("ARTNR") ? q.asText("ARTNR") : QString();
    p.ui["selector"].touch(); // the red frame moves
    if (selector.materialClick)
        selector.materialClick(p);
    // ScrollBar1 follows the row (record number - 1) as far as its range goes;
    // the cursor already stands on the row, so only the grid scrolls.
    auto& bar = p.ui["ScrollBar1"];
    bar.position = std::clamp(row, static_cast<int>(bar.minimum), static_cast<int>(bar.maximum));
    bar.touch();
    selector.ensureVisible(row);
}

void ScrollBar1Change(core::Planner& p, SelectorModel& selector) {
    auto& q = p.db().queryALIST;
    if (!q.isOpen())
        return;
    if (q.moveTo(p.ui["ScrollBar1"].position + 1))
        selector.ensureVisible(q.recNo() - 1);
}

} // namespace catalog
