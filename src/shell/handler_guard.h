// The one place where the window's events enter the planner's behaviour:
// no exception may leave an event handler, because the event loop cannot
// carry it and the program would end with the user's plan.
#pragma once

#include "core/planner.h"

#include <functional>

namespace shell {

// Runs one handler.  A failure that escapes it (a catalog file that cannot
// be read or written, a disk error, no memory, ...) is shown to the user in
// the interface language with what can be done; unfinished edits of the
// plan tables are dropped so that the tables take the next change, and the
// plan stays in the window so that it can be saved.  True when the handler
// finished.
bool runHandler(core::Planner& p, const std::function<void()>& handler) noexcept;

} // namespace shell
