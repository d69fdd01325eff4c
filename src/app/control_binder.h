// Binds real widgets to the named control states: the state is shown out
// (only what changed since the last look) and user input is written back
// into the state before the control's handler runs.
#pragma once

#include "app/handlers.h"
#include "core/controls.h"
#include "shell/form_design.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QTreeWidget;

namespace app {

class ControlBinder : public QObject {
    Q_OBJECT
public:
    ControlBinder(core::Controls& controls, Handlers& handlers);

    // Binds object (a widget or an action) to the control of its objectName.
    void bind(QObject* object, shell::ControlKind kind);
    QObject* find(const QString& name) const;

    // Shows every state that changed since the last call.
    void showState();
    // Shows every state again (after handlers were added).
    void showAll();
    // Called after showState() applied changes (windows, timers, ...).
    std::function<void()> afterShow;
    // Called first by every showState(), the end of each handled event
    // (the undo history takes its step here).
    std::function<void()> beforeShow;

    // Runs a handler with the state shown out afterwards.
    void dispatch(const QString& control, const QString& event);
    // Called after every handler that dispatch() ran (the views are checked).
    std::function<void()> afterHandler;

    // The tree node whose check box the user changed last.
    int lastNode() const { return lastNode_; }

    // Commands whose handler is not there yet are shown disabled.
    bool needsHandler(const QString& name, shell::ControlKind kind) const;

private:
    struct Binding {
        QPointer<QObject> object;
        shell::ControlKind kind;
        QString name;
        unsigned seen = ~0u;
    };
    void apply(Binding& b, const core::ControlState& s);
    void connectInput(Binding& b);
    void connectTree(QTreeWidget* tree, const QString& name);
    void fillTree(QTreeWidget* tree, const core::ControlState& s);

    core::Controls& controls_;
    Handlers& handlers_;
    std::vector<Binding> bindings_;
    unsigned long long stamp_ = ~0ull;
    bool applying_ = false;
    int lastNode_ = -1;
};

} // namespace app
