// The undo history as the window uses it: a step at the end of each
// handled event, the menu entries naming the next step, "Neu" as a step of
// its own and opening a plan as a fresh start.
#pragma once

#include "core/planner.h"
#include "undo/undo_history.h"

#include <cstdint>

namespace shell {

class PlanHistory {
  public:
    // The end of one handled event; buttonHeld: a mouse button is down,
    // so a gesture is still going on; input counts the user's presses and
    // keys so far.
    void afterEvent(core::Planner& p, bool buttonHeld, std::uint64_t input = 0);

    void undo(core::Planner& p);
    void redo(core::Planner& p);
    // "Neu": an undoable step named "Neu".
    void newPlan(core::Planner& p);
    // "Öffnen": a plan opened from a file starts a history of its own.
    void open(core::Planner& p);

    undo::UndoHistory& history() { return history_; }

  private:
    void showMenu(core::Planner& p);
    undo::UndoHistory history_;
};

} // namespace shell
