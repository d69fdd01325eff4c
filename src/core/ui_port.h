// How behaviour reaches the screen and the human: control states, message
// boxes, questions, file dialogs, canvas text, repaints, the clipboard.
// The Qt shell implements it with real widgets and dialogs; tests use
// ScriptedUi, which records what was shown and answers from a script.
#pragma once

#include "core/controls.h"

#include <QColor>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace core {

enum class Answer { Yes, No, Cancel };

struct FileDialog {
    QString title;
    QString filter;      // e.g. "MIRU Küchenplanungen (*.QPL)"
    QString defaultName; // file name proposed
    QString folder;      // initial folder
};

struct CanvasText {
    QString viewer; // control name of the viewer, e.g. "viewer3D"
    int x = 0, y = 0;
    QString text;
    int fontSize = 10;
    int brushStyle = 0; // 0 solid black background, 1 clear
    QColor color;
};

class Ui {
public:
    virtual ~Ui() = default;

    Controls controls;
    ControlState& operator[](const QString& name) { return controls[name]; }

    // A plain message box in the current language (caller picks the text).
    virtual void message(const QString& text) = 0;
    // Yes / No / Cancel question with a title.
    virtual Answer question(const QString& text, const QString& title) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> input(const QString& title, const QString& prompt, const QString& value) = 0;
    virtual std::optional<QString> saveFile(const FileDialog& dialog) = 0;
    virtual std::optional<QString> openFile(const FileDialog& dialog) = 0;
    // Draw one line of text over a viewer until its next rendering.
    virtual void canvasText(const CanvasText& text) = 0;
    // Repaint a control (a viewer renders at once).
    virtual void repaint(const QString& control) = 0;
    virtual void beep(int frequencyHz, int milliseconds) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // Let pending user-interface events run (long operations, waiting loops).
    virtual void processEvents() = 0;
    // The same inside a loop that waits for the user: may sleep until the
    // next event arrives instead of spinning.
    virtual void waitForInput() { processEvents(); }
    // Open a local file or a web address with the user's default program;
    // false when nothing could open it (no browser launcher, say).
    virtual bool openExternal(const QString& fileOrUrl) = 0;
    // Show a local HTML page in a window of the program's own.
    virtual void showPage(const QString& title, const QString& file) = 0;
};

// A Ui for tests: messages and canvas texts are recorded, questions and
// dialogs are answered from queues (an empty queue answers Cancel / nothing).
class ScriptedUi : public Ui {
public:
    std::vector<QString> messages;
    std::vector<std::pair<QString, QString>> questions; // text, title
    std::vector<CanvasText> canvasTexts;
    std::vector<QString> repaints;
    std::vector<std::pair<int, int>> beeps;
    std::vector<QString> opened;
    std::vector<std::pair<QString, QString>> pages; // title, file
    bool externalOpens = true; // false: as on a machine without a browser launcher
    QString clipboard;
    int processEventsCalls = 0;

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<QString>> files;
    std::vector<FileDialog> fileDialogs;

    void message(const QString& text) override { messages.push_back(text); }
    Answer question(const QString& text, const QString& title) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value) override;
    std::optional<QString> saveFile(const FileDialog& dialog) override;
    std::optional<QString> openFile(const FileDialog& dialog) override;
    void canvasText(const CanvasText& text) override { canvasTexts.push_back(text); }
    void repaint(const QString& control) override { repaints.push_back(control); }
    void beep(int frequencyHz, int milliseconds) override { beeps.emplace_back(frequencyHz, milliseconds); }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void processEvents() override { ++processEventsCalls; }
    bool openExternal(const QString& fileOrUrl) override {
        if (externalOpens)
            opened.push_back(fileOrUrl);
        return externalOpens;
    }
    void showPage(const QString& title, const QString& file) override { pages.emplace_back(title, file); }

private:
    std::optional<QString> nextFile(const FileDialog& dialog);
};

} // namespace core
