// The event handlers the widgets call, by control name and event ("Click",
// "Change", "Select", "Check", "Expand", ...).  The binder updates the
// control's state from the widget first, then calls the handler, then shows
// the state out again.
#pragma once

#include <QString>

#include <functional>
#include <map>
#include <utility>

namespace app {

class Handlers {
public:
    using Handler = std::function<void()>;

    void set(const QString& control, const QString& event, Handler handler) {
        table_[{control, event}] = std::move(handler);
    }
    bool has(const QString& control, const QString& event) const { return table_.count({control, event}) > 0; }
    // Runs the handler (through the guard when there is one); false when
    // there is none.
    bool call(const QString& control, const QString& event) const {
        const auto it = table_.find({control, event});
        if (it == table_.end())
            return false;
        if (guard)
            guard(it->second);
        else
            it->second();
        return true;
    }

    // Every handler runs inside it: no exception may reach the event loop.
    std::function<void(const Handler&)> guard;

private:
    std::map<std::pair<QString, QString>, Handler> table_;
};

} // namespace app
