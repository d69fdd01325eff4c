// Main window handlers.
#include "shell/window_handlers.h"

#include "shell/shell.h"

namespace shell {

bool FormClose(Shell& s) {
    core::Planner& p = s.p;
    // An unchanged plan closes without asking.
    if (!p.flagGEAENDERT)
        return true;
    switch (p.ui.question(p.text(QStringLiteral("Planung speichern?"), QStringLiteral("Save planning?")),
                          p.text(QStringLiteral("Bestätigung"), QStringLiteral("Confirmation")))) {
    case core::Answer::Cancel:
        return false;
    case core::Answer::Yes:
        // The window closes only when the plan is on disk: a failed save
        // (it has said why) or a cancelled save dialog keeps the plan here.
        return s.ops.Speichern1Click && s.ops.Speichern1Click(p);
    case core::Answer::No:
        return true;
    }
    // Reached only for an Answer value outside the three cases.
    return true;
}

bool Beenden2Click(Shell& s) { return s.p.accessCodeGiven(); }

void FormResize(Shell& s, int width) {
    core::Planner& p = s.p;
    // The warning comes only when the width crosses from 1024 or less to above 1024. For example,
    // 1024→1280 warns, 1280→1440 does not, and 1440→800→1280 warns again.
    if (width > 1024 && s.window.lastWidth <= 1024)
        p.ui.message(p.text(QStringLiteral("Sie haben das Programmfenster maximiert.\n"
                                           "Falls es zu Fehldarstellungen oder Programmabstürzen \n"
                                           "kommt, reicht der Speicher Ihrer Grafikkarte nicht aus.\n"
                                           "Starten Sie in diesem Fall die Anwendung erneut ohne   \n"
                                           "das Fenster zu maximieren!"),
                            QStringLiteral("You have maximized the application window.\n"
                                           "If the application crashes, please restart \n"
                                           "the programm without maximizing the application\n"
                                           "window.")));
    // Stored after the check, so the next resize compares against this width.
    s.window.lastWidth = width;
    p.ui.repaint(QStringLiteral("viewer3D"));
}

void Timer1Timer(Shell& s) {
    core::Planner& p = s.p;
    // Shadows come back only when the box is checked and a schattenein operation is set.
    if (p.ui["optionDYNSCHATT"].checked && s.ops.schattenein)
        s.ops.schattenein(p);
    p.Timer1Enabled = false;
    p.ui["viewer3D"].cursor = Qt::SizeAllCursor;
    p.ui["viewer3D"].touch();
    p.ui.repaint(QStringLiteral("viewer3D"));
}

void timerKIOSKTimer(Shell& s, const WindowSeen& seen) {
    // The window is moved only when it is elsewhere, so a tick that finds it in place changes
    // nothing.
    if (seen.topLeft != QPoint(0, 0)) {
        core::ControlState& w = s.p.ui["MainFm"];
        w.geometry.moveTo(0, 0);
        w.touch();
    }
    // Set and touched only when the real window is not maximised, so ticks that find it maximised
    // do not bump the version.
    if (!seen.maximized) {
        s.window.maximized = true;
        s.window.touch();
    }
}

} // namespace shell
