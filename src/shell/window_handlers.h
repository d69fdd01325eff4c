// Handlers of the main window itself: closing, the exit command, resizing
// and the two timers.
#pragma once

#include <QPoint>

namespace shell {

struct Shell;

// The closing protocol: a changed plan asks "Planung speichern?" (Yes saves
// and closes once the plan was saved, No closes, Cancel keeps the window).
// A save that failed or whose dialog was cancelled keeps the window open.
// True when the window may close.
bool FormClose(Shell& s);

// Menu "Beenden": in kiosk mode only with the access code (a wrong or empty
// answer does nothing and says nothing).  True when the window should now
// be closed, which runs FormClose.
bool Beenden2Click(Shell& s);

// The window's width changed to width: a warning when it grows beyond 1024
// pixels; the 3D view is refreshed in every case.
void FormResize(Shell& s, int width);

// Timer1 fired (one second after the last change): shadows on again when
// optionDYNSCHATT is checked; the timer stops; the 3D view gets its
// four-way cursor and is refreshed.
void Timer1Timer(Shell& s);

// The real window as a timer tick sees it (its own stored state can be out
// of date: the user or the desktop may have moved or restored it).
struct WindowSeen {
    QPoint topLeft;
    bool maximized = false;
};

// timerKIOSK (100 ms, kiosk mode): the window back to (0,0), maximised,
// whenever the real window is anywhere else or restored.
void timerKIOSKTimer(Shell& s, const WindowSeen& seen);

} // namespace shell
