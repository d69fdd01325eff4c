// The main window MainFm: every component of the window with its name, laid
// out as the planner's areas (central view with mode bar and tool bars,
// selector on the right, trees, room panel and article search at the far
// right, status line), the main menu, the two timers, closing and resizing.
// Its behaviour lives in the shell and the subsystems; the window shows the
// control states and forwards input.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QWheelEvent;

namespace core {
class Planner;
struct CanvasText;
}
namespace shell {
struct Shell;
}
namespace platform::render {
struct View;
}

namespace app {

class QtUi;
class SelectorWidget;
class GLViewer;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(QtUi& ui, core::Planner& p, shell::Shell& s);

    // Applies what changed in the window's own properties and the timers'
    // logical state (called after every showing of the control states).
    void sync();
    SelectorWidget* selector() const { return selector_; }
    // viewer3D, viewerAUF or Caster.
    GLViewer* viewer(const QString& name) const;
    // Draws a canvas text on a viewer.
    void canvasText(const core::CanvasText& text);
    // Asks for one check of the views once the current event is handled:
    // each visible viewer whose picture would change is drawn once.
    void requestViewCheck();
    // The check itself.
    void checkViews();
    // Tool tips of the picture buttons in the planner's language.
    void setToolTips(bool german);
    // Key preview: sees every key pressed in the window before the focused
    // control; returns true when it handled the key.
    std::function<bool(QKeyEvent*)> keyPreview;
    // Sees every key released in the window.
    std::function<void(QKeyEvent*)> keyRelease;
    // Sees every wheel turn in the window first; returns true when it used it.
    std::function<bool(QWheelEvent*)> wheelPreview;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createComponents();
    void setUpView(platform::render::View& view, const QString& name);
    void layOut();
    void syncWindowProperties();
    void syncTimers();
    void syncFocus();
    void noteFocus(QWidget* now);
    QWidget* w(const char* name) const;

    QtUi& ui_;
    core::Planner& p_;
    shell::Shell& s_;
    SelectorWidget* selector_ = nullptr;
    QTimer timer1_;
    QTimer timerKiosk_;
    unsigned windowVersion_ = ~0u;
    unsigned geometryVersion_ = ~0u;
    unsigned timer1Starts_ = 0;
    unsigned focusVersion_ = ~0u;
    bool viewCheckPending_ = false;
};

} // namespace app
