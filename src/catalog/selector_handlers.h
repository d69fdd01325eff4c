// Mouse and scroll-bar handlers of the article selector: the start of a
// placement drag, the click that selects (and through the materials hook
// applies) an entry, and ScrollBar1.
#pragma once

namespace core {
class Planner;
}

namespace catalog {

class SelectorModel;

struct SelectorPress {
    // A drag from the selector started (there was a row under the pointer).
    bool dragStarted = false;
    // The press was a right one: the shell releases the right button and
    // presses the left one at the pointer, so the drag goes on as a left drag.
    bool continueAsLeftDrag = false;
};

// Button pressed at viewport y of the selector.  The row under the pointer
// becomes queryALIST's current row; the selector is hidden and shown again
// (the shell then drops its mouse grab so the plan view sees the moves);
// flagSELEKTORZIEHEN and flagNEUPLATZIEREN are set, for a right press also
// flagRECHTSZIEHEN.  Below the last cell nothing happens.
SelectorPress selectorMouseDown(core::Planner& p, SelectorModel& selector, int y, bool rightButton);

// Clears flagSELEKTORZIEHEN.
void selectorMouseUp(core::Planner& p);

// Click on the cell at viewport y: the row becomes current, flagGEAENDERT is
// set, selARTNR := its ARTNR (red frame), the materials hook runs, and
// ScrollBar1 moves to the row (record number − 1).
void selectorClick(core::Planner& p, SelectorModel& selector, int y);

// ScrollBar1 moved: queryALIST goes to record position + 1 and the grid
// scrolls to show it.
void ScrollBar1Change(core::Planner& p, SelectorModel& selector);

} // namespace catalog
