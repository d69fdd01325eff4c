// The tool panel panelTOOLS below the plan view: turning the selection by
// the step of editROTATE, nudging it by the step of editMOVE (in the room's
// axes, or with Alt in the article's own), and the waste bin.  The turn-
// right, arrow and waste-bin buttons also work on a group selection.
#pragma once

#include "core/planner.h"

#include <QString>

#include <optional>

namespace editing {

// A step list's text as a number: "22,5", "2,5" and "0,5" mean 22.5, 2.5
// and 0.5 whatever the locale (a decimal point is read as well).  Nothing
// for a text that is no number; the buttons then change nothing.
std::optional<float> stepValue(const QString& text);

// Turn the selected article about its centre: left by +step, right by
// -step.  The plan is marked changed, warning colours are refreshed and
// updatePOS runs.  buttonDREHRECHTSClick turns a group about the pivot
// FreeFormGROUP instead (storing X, Y and WINKEL of every article);
// buttonDREHLINKSClick has no group case.
void buttonDREHLINKSClick(core::Planner& p);
void buttonDREHRECHTSClick(core::Planner& p);
// Mouse released over either turn button (after its click): the pivot's
// pending turn goes back to 0, so each click turns a group by one step.
void buttonDREHRECHTSMouseUp(core::Planner& p);

// Nudge left (-x), right (+x), back (towards WANDVORN, smaller d) and
// forward (towards WANDHINTEN, larger d).  With tasteALT the selected
// article moves along its own axes (slide and lift) instead.  A group
// moves with its pivot in the room's axes.
void button25LINKSClick(core::Planner& p);
void button25RECHTSClick(core::Planner& p);
void button25backClick(core::Planner& p);
void button25vorClick(core::Planner& p);

// The waste bin: deletes the selected article (with its niche lights and
// all its pieces) or every article of the group, and their POS records.
void buttonPAPIERKORBClick(core::Planner& p);

} // namespace editing
