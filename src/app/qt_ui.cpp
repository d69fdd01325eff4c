// Real dialogs for the Ui port.
#include "app/qt_ui.h"

#include "app/page_window.h"
#include "app/viewer/gl_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace app {

QtUi::QtUi() = default;

QString QtUi::dialogTitle() const {
    const core::ControlState* title = controls.find(QStringLiteral("Application"));
    return title && !title->text.isEmpty() ? title->text : QCoreApplication::applicationName();
}

void QtUi::message(const QString& text) {
    binder.showState();
    QMessageBox box(QMessageBox::NoIcon, dialogTitle(), text, QMessageBox::Ok, dialogParent);
    box.exec();
    binder.showState();
}

core::Answer QtUi::question(const QString& text, const QString& title) {
    binder.showState();
    const auto answer = QMessageBox::question(dialogParent, title, text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    binder.showState();
    switch (answer) {
    case QMessageBox::Yes:
        return core::Answer::Yes;
    case QMessageBox::No:
        return core::Answer::No;
    default:
        return core::Answer::Cancel;
    }
}

std::optional<QString> QtUi::input(const QString& title, const QString& prompt, const QString& value) {
    binder.showState();
    bool ok = false;
    // The kiosk access code is not shown while it is typed.
    const QLineEdit::EchoMode echo = prompt == QLatin1String("Passwort") ? QLineEdit::Password : QLineEdit::Normal;
    const QString text = QInputDialog::getText(dialogParent, title, prompt, echo, value, &ok);
    binder.showState();
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtUi::saveFile(const core::FileDialog& dialog) {
    const QString start = QDir(dialog.folder.isEmpty() ? QDir::currentPath() : dialog.folder).filePath(dialog.defaultName);
    QString selected;
    QString file = QFileDialog::getSaveFileName(dialogParent, dialog.title, start, dialog.filter, &selected);
    binder.showState();
    if (file.isEmpty())
        return std::nullopt;
    // A name typed without an extension gets the one of the chosen file type.
    const QRegularExpressionMatch pattern = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(selected);
    if (pattern.hasMatch() && QFileInfo(file).suffix().isEmpty())
        file += "." + pattern.captured(1);
    return file;
}

std::optional<QString> QtUi::openFile(const core::FileDialog& dialog) {
    const QString start = dialog.folder.isEmpty() ? QDir::currentPath() : dialog.folder;
    const QString file = QFileDialog::getOpenFileName(dialogParent, dialog.title, start, dialog.filter);
    binder.showState();
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

void QtUi::canvasText(const core::CanvasText& text) {
    if (onCanvasText)
        onCanvasText(text);
}

// A viewer is drawn by the view check that follows every event, once, however
// often behaviour asked.  A widget in a window with viewers is only marked for
// the next paint, so that the window is painted once per event.  Other
// windows (the start screen during the set-up, which runs without the event
// loop) are painted at once.
void QtUi::repaint(const QString& control) {
    binder.showState();
    auto* widget = qobject_cast<QWidget*>(binder.find(control));
    if (!widget || !widget->isVisible())
        return;
    if (auto* viewer = qobject_cast<GLViewer*>(widget)) {
        viewer->markDirty();
        if (onViewChange)
            onViewChange();
    } else if (widget->window()->findChild<GLViewer*>()) {
        widget->update();
    } else {
        widget->repaint();
    }
}

void QtUi::beep(int, int) { QApplication::beep(); }

void QtUi::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void QtUi::processEvents() {
    binder.showState();
    QCoreApplication::processEvents();
}

void QtUi::waitForInput() {
    binder.showState();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool QtUi::openExternal(const QString& fileOrUrl) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(fileOrUrl, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void QtUi::showPage(const QString& title, const QString& file) { showPageWindow(dialogParent, title, file); }

} // namespace app
