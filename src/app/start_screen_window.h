// The start screen Form1: borderless, 590 x 390, centred, its labels, the
// system report list, the notice, the latching Start/Abbruch buttons, the
// loading label and the progress bar, on a background picture of our own.
#pragma once

#include <QWidget>

namespace app {

class QtUi;

class StartScreenWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartScreenWindow(QtUi& ui);
    // Centres the window on the primary screen.
    void centre();

private:
    void place(const char* name, const QRect& geometry);
};

} // namespace app
