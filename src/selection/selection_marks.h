// Marking the selection after an edit: every article back to the neutral
// colour (which clears warning reds), the selected one in the selection
// colour.
#pragma once

#include "core/planner.h"
#include "selection/highlight.h"

namespace selection {

inline void markSelectionOnly(core::Planner& p) {
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        auto* child = p.FreeForm1->child(i);
        if (child->name.contains(QLatin1String("ARTIKEL")))
            setHighlight(child, kNeutralColour);
    }
    setHighlight(p.selARTIKEL, kSelectedColour);
}

} // namespace selection
