/*
 * Shows local HTML pages in one reusable dialog: a function-static guarded pointer keeps it
 * between calls, and each call only retitles it, points its browser at the file and brings it to
 * the front.
 */
#include "app/page_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

void showPageWindow(QWidget* parent, const QString& title, const QString& file) {
    // QPointer clears itself once the dialog deletes itself on close, so the next call builds a
    // new one; parent counts only on that creating call.
    static QPointer<QDialog> window;
    if (!window) {
        window = new QDialog(parent);
        window->setObjectName(QStringLiteral("pageWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(window);
        auto* browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("pageBrowser"));
        browser->setOpenLinks(true);
        // Web links leave the program's window for the desktop (if it can).
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        QObject::connect(buttons, &QDialogButtonBox::rejected, window.data(), &QDialog::close);
        layout->addWidget(buttons);
        window->resize(760, 620);
    }
    window->setWindowTitle(title);
    window->findChild<QTextBrowser*>(QStringLiteral("pageBrowser"))->setSource(QUrl::fromLocalFile(file));
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace app
