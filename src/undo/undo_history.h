// Undo and redo of the plan.  The plan's own records are the truth: after
// each user action the header (as saving fills KOPF) and the positions POS
// are kept as compressed recordset bytes, and a step back or forward puts
// such a pair into the window through the code that opens a plan, so undo
// can never drift from what is saved.
#pragma once

#include "core/planner.h"
#include "platform/adtg/recordset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace undo {

// What a step did, named in the menu ("Rückgängig: Verschieben").
enum class Action {
    Change, // anything not named below
    New,
    Insert,
    Delete,
    Move,
    Turn,
    Size,
    Hinge,
    Front,
    Plinth,
    Worktop,
    Cornice,
    Pelmet,
    Room,
    Colour,
    Handle,
    Light,
    Hide,
    Show,
};

// The action's name in the planner's language.
QString actionText(const core::Planner& p, Action action);

// The plan's records as they stand: KOPF filled from the planner first, as
// saving does, and POS.
struct PlanRecords {
    platform::adtg::Recordset kopf, pos;
    QStringList hidden; // articles hidden by hand, sorted: not saved, but a step
};
PlanRecords currentRecords(core::Planner& p);

// Which action turned the records before into the records after.
Action describeChange(const PlanRecords& before, const PlanRecords& after);

// One state of the plan: KOPF (without the camera slots: looking around is
// no change of the plan) and POS as compressed recordset bytes, the plan's
// file name, and the action that led to it.
struct Snapshot {
    QByteArray kopf, pos;
    QStringList hidden;
    QString fileName;
    Action action = Action::Change;
    bool sameRecords(const Snapshot& o) const { return kopf == o.kopf && pos == o.pos && hidden == o.hidden; }
    size_t bytes() const {
        size_t n = static_cast<size_t>(kopf.size() + pos.size());
        for (const QString& h : hidden)
            n += static_cast<size_t>(h.size()) * sizeof(QChar);
        return n;
    }
};

class UndoHistory {
  public:
    // Steps kept back; the oldest go first.
    static constexpr size_t kMaxSteps = 200;

    // Forgets every step: the plan as it stands is the only state (after
    // opening a plan or at the start).
    void reset(core::Planner& p);

    // Called at the end of a handled user action: when the plan's records
    // differ from the current state they become a new step, named after
    // what changed (or as nameNext said), and the steps that could be
    // redone are dropped.  A plan whose changed flag is clear is the saved
    // state.  Returns true when a step was added.
    bool record(core::Planner& p);

    // The next recorded step is named action ("Neu" empties the plan, which
    // would otherwise read as deleting).
    void nameNext(Action action) { named_ = action; }

    // The number of the user's input (press, key, wheel) the current event
    // follows.  Changes recorded after the same input as the step before
    // (a drop and the posted events that settle it) amend that step.
    void setInput(std::uint64_t input) { input_ = input; }

    // A gesture (mouse button held, a drag from the selector, a frame being
    // drawn) is in progress: nothing is recorded and undo and redo do
    // nothing until it ends, so a whole drag is one step.
    void setGesture(bool held) { gesture_ = held; }
    bool gestureInProgress(const core::Planner& p) const;

    // The end of one handled event: outside a gesture, when the scene or
    // the changed flag moved since the last look, record(p).
    bool afterAction(core::Planner& p);

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < states_.size(); }
    // The action the next undo takes back / the next redo repeats.
    std::optional<Action> undoAction() const;
    std::optional<Action> redoAction() const;

    // One step back / forward; false (nothing changes) when there is none,
    // during a gesture, or when the state cannot be put back.  The view and
    // cameras stay.  The changed flag is cleared when the plan is back at
    // its saved state and set otherwise.
    bool undo(core::Planner& p);
    bool redo(core::Planner& p);

    size_t steps() const { return states_.empty() ? 0 : states_.size() - 1; }
    size_t memoryBytes() const;

  private:
    bool moveTo(core::Planner& p, size_t index);
    void remember(const core::Planner& p);

    std::deque<Snapshot> states_;
    // The current state's records, to name the next change.
    PlanRecords currentRecords_;
    std::optional<Action> named_;
    std::optional<std::uint64_t> input_, stepInput_;
    bool gesture_ = false;
    bool restoring_ = false;
    std::uint64_t seenStamp_ = 0;
    bool seenChanged_ = false;
    size_t current_ = 0;
    // Index of the saved state in states_, or npos when it is not kept.
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t saved_ = npos;
};

} // namespace undo
