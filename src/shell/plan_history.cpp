/*
 * Keeps the window's Undo and Redo entries in step with an undo::UndoHistory: after each history
 * call, showMenu rewrites both entries with the name of the next step and disables an entry that
 * has no step. afterEvent sets the gesture and input state before afterAction closes the step. A
 * successful "Neu" is recorded as a named step, and a plan opened from a file resets the history.
 */
#include "shell/plan_history.h"

#include "plans/opening/plan_open.h"
#include "plans/plan_commands.h"

namespace shell {

namespace {

void entry(core::Planner& p, const char* name, const QString& german, const QString& english,
           std::optional<undo::Action> action) {
    auto& item = p.ui[QString::fromLatin1(name)];
    QString text = p.text(german, english);
    if (action)
        text += QStringLiteral(": ") + undo::actionText(p, *action);
    const bool enabled = action.has_value();
    // An unchanged entry is left alone, so calling this after every event touches an item only
    // when its text or enabled state really changes.
    if (item.text != text || item.enabled != enabled) {
        item.text = text;
        item.enabled = enabled;
        item.touch();
    }
}

} // namespace

void PlanHistory::showMenu(core::Planner& p) {
    entry(p, "Rueckgaengig1", QStringLiteral("Rückgängig"), QStringLiteral("Undo"), history_.undoAction());
    entry(p, "Wiederholen1", QStringLiteral("Wiederholen"), QStringLiteral("Redo"), history_.redoAction());
}

void PlanHistory::afterEvent(core::Planner& p, bool buttonHeld, std::uint64_t input) {
    history_.setGesture(buttonHeld);
    history_.setInput(input);
    history_.afterAction(p);
    showMenu(p);
}

void PlanHistory::undo(core::Planner& p) {
    history_.undo(p);
    showMenu(p);
}

void PlanHistory::redo(core::Planner& p) {
    history_.redo(p);
    showMenu(p);
}

void PlanHistory::newPlan(core::Planner& p) {
    if (history_.gestureInProgress(p))
        return;
    // Changes not yet taken (none should be) stay a step of their own.
    history_.afterAction(p);
    if (plans::Neu1Click(p)) {
        history_.nameNext(undo::Action::New);
        history_.record(p);
    }
    showMenu(p);
}

void PlanHistory::open(core::Planner& p) {
    if (plans::ffnen1Click(p))
        history_.reset(p);
    showMenu(p);
}

} // namespace shell
