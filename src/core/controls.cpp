// Named control states.
#include "core/controls.h"

#include <QtGlobal>

namespace core {

UnknownControl::UnknownControl(const QString& name)
    : std::logic_error("unknown control \"" + name.toStdString() + "\": not in the form design") {}

// Only the value 1 makes the controls strict; an unset variable or any other value leaves them
// lenient.
Controls::Controls() : strict_(qEnvironmentVariableIntValue("QPL_STRICT_CONTROLS") == 1) {}

ControlState& Controls::operator[](const QString& name) {
    const auto it = states_.find(name);
    if (it != states_.end())
        return *it->second;
    // Strict mode throws before anything is made. Lenient mode declares the name, so the warning
    // comes once per name.
    if (strict_)
        throw UnknownControl(name);
    qWarning("unknown control \"%s\": not in the form design", qPrintable(name));
    return declare(name);
}

ControlState& Controls::declare(const QString& name) {
    auto it = states_.find(name);
    if (it == states_.end()) {
        // Each state lives in its own heap object, so the references handed out stay valid when
        // more controls are added.
        auto state = std::make_unique<ControlState>();
        state->name = name;
        it = states_.emplace(name, std::move(state)).first;
    }
    return *it->second;
}

const ControlState* Controls::find(const QString& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : it->second.get();
}

std::vector<QString> Controls::names() const {
    std::vector<QString> out;
    out.reserve(states_.size());
    for (const auto& [name, state] : states_)
        out.push_back(name);
    return out;
}

unsigned long long Controls::stamp() const {
    // Example: three controls with versions 0, 2 and 1 give 3 + 3 = 6, and touching or adding a
    // control raises the sum.
    unsigned long long s = states_.size();
    for (const auto& [name, state] : states_)
        s += state->version;
    return s;
}

} // namespace core
