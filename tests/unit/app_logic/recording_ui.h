// A scripted Ui that also remembers what the start screen showed at each of
// its repaints, and can press a start-screen button after some waiting.
#pragma once

#include "designed_ui.h"
#include "core/ui_port.h"

#include <ostream>
#include <utility>
#include <vector>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace shelltest {

class RecordingUi : public testsupport::DesignedUi {
public:
    // Start-screen repaints that showed a new protocol line: the line and
    // the progress-bar position.
    std::vector<std::pair<QString, int>> startScreenFrames;
    qsizetype shownLines = 0;
    // Pressed after this many waits (−1: never).
    int pressAfterWaits = -1;
    QString buttonToPress = QStringLiteral("buttonSTART");
    int waits = 0;

    void repaint(const QString& control) override {
        DesignedUi::repaint(control);
        if (control != QLatin1String("Form1"))
            return;
        const core::ControlState& list = controls["ListBox1"];
        if (list.items.size() > shownLines)
            startScreenFrames.emplace_back(list.items.last(), controls["ProgressBar1"].position);
        shownLines = list.items.size();
    }
    void waitForInput() override {
        DesignedUi::processEvents();
        if (++waits == pressAfterWaits)
            controls[buttonToPress].down = true;
    }
};

} // namespace shelltest
