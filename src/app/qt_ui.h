// The Ui port with real dialogs: message boxes, questions, input boxes,
// file dialogs, the clipboard, the desktop's default programs, the beep.
// Control states are shown through the binder whenever behaviour lets
// events run or asks for a repaint.
#pragma once

#include "app/control_binder.h"
#include "app/handlers.h"
#include "core/ui_port.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace app {

class QtUi : public core::Ui {
public:
    QtUi();

    Handlers handlers;
    ControlBinder binder{controls, handlers};
    // Parent of the dialogs (the window on view).
    QPointer<QWidget> dialogParent;
    // Draws a canvas text on the named viewer.
    std::function<void(const core::CanvasText&)> onCanvasText;
    // Behaviour asked for a viewer to be drawn again: check the views soon.
    std::function<void()> onViewChange;

    void message(const QString& text) override;
    core::Answer question(const QString& text, const QString& title) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value) override;
    std::optional<QString> saveFile(const core::FileDialog& dialog) override;
    std::optional<QString> openFile(const core::FileDialog& dialog) override;
    void canvasText(const core::CanvasText& text) override;
    void repaint(const QString& control) override;
    void beep(int frequencyHz, int milliseconds) override;
    void setClipboardText(const QString& text) override;
    void processEvents() override;
    void waitForInput() override;
    bool openExternal(const QString& fileOrUrl) override;
    void showPage(const QString& title, const QString& file) override;

private:
    QString dialogTitle() const;
};

} // namespace app
