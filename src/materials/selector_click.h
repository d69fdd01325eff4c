// A click on an entry of the article selector: a front colour, a material
// colour or a handle is applied; a cabinet entry is only marked.
#pragma once

#include "core/planner.h"

namespace materials {

// What the click leaves for the operations of other subsystems to do.
struct SelectorClickResult {
    bool photoMode = false;      // a front colour changed: run PHOTOMODUS
    bool handleExchange = false; // the handle changed: run GRIFFWECHSEL
};

// selectorClick: reads the current row of queryALIST (the clicked entry).
SelectorClickResult selectorClick(core::Planner& p);

// Whether KAT names a handle category.
bool isHandleKat(const QString& KAT);

} // namespace materials
