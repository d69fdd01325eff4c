// The program from its entry to the main window on view: the screen-width
// check, the start screen, the main window and its staged set-up.
#pragma once

#include <QStringList>

#include <memory>

namespace core {
class Planner;
}
namespace shell {
struct Shell;
}

namespace app {

class QtUi;
class MainWindow;
class StartScreenWindow;

class Program {
public:
    // arguments: the command line after the program name.  Needs a QApplication.
    explicit Program(QStringList arguments);
    ~Program();

    // Runs the entry steps and the set-up; true when the main window is on
    // view and the event loop should run, false when the program ends.
    bool start();

    // Screen width for the entry check (the primary screen's unless given).
    int screenWidth = -1;

    QtUi& ui() { return *ui_; }
    core::Planner& planner() { return *planner_; }
    MainWindow* mainWindow() { return main_.get(); }
    StartScreenWindow* startScreen() { return startScreen_.get(); }

private:
    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<core::Planner> planner_;
    std::unique_ptr<shell::Shell> shell_;
    std::unique_ptr<StartScreenWindow> startScreen_;
    std::unique_ptr<MainWindow> main_;
};

} // namespace app
