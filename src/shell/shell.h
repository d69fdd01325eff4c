// The main window's behaviour beside the planner: which operations of the
// other subsystems the set-up and the handlers call, the window's own
// properties (border icons, size limit, always on top, maximised) and the
// installation settings.  The Qt main window holds one Shell; tests make
// their own with a scripted Ui.
#pragma once

#include "core/planner.h"
#include "core/settings.h"

#include <QString>

#include <functional>

namespace shell {

// Operations of other subsystems.  defaultOperations() fills in those that
// this build has; an empty entry is skipped.
struct Operations {
    std::function<void(core::Planner&)> loadTrees;
    // Opens a plan pair by its header file (the command line's plan).
    std::function<bool(core::Planner&, const QString& headerFile)> openPlan;
    std::function<void(core::Planner&)> collapseTrees;
    std::function<void(core::Planner&)> useEnglishTrees;
    std::function<void(core::Planner&, const QString& key)> HOLEARTIKELTHUMBS;
    std::function<void(core::Planner&)> loadStartTextures;
    std::function<void(core::Planner&)> buttonPLANENClick;
    std::function<void(core::Planner&)> GENERIERERAUM;
    // True when the plan was saved.
    std::function<bool(core::Planner&)> Speichern1Click;
    std::function<void(core::Planner&)> schattenein;
    // English texts of the article-list report (language switch).
    std::function<void(core::Planner&)> reportLanguage;
};

Operations defaultOperations();

struct WindowProperties {
    bool minimizeButton = true;
    bool maximizeButton = false;
    bool sizeLimited = true; // at most 1024 x 768
    bool stayOnTop = false;
    bool borderIcons = true;
    bool maximized = false;
    int lastWidth = 0;     // width seen by the last FormResize
    unsigned version = 0;  // bumped on every change, like a control's
    void touch() { ++version; }
};

struct Shell {
    explicit Shell(core::Planner& planner, Operations operations = defaultOperations());
    core::Planner& p;
    Operations ops;
    WindowProperties window;
    core::Settings settings;
};

} // namespace shell
