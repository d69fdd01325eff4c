// The program's own window for a local HTML page (help, dealer search,
// contact), used where the desktop has no program to open it.
#pragma once

#include <QString>

class QWidget;

namespace app {

// Shows the page in the one page window (made on first use, objectName
// "pageWindow", its browser "pageBrowser"); links to other local pages
// open in it too.
void showPageWindow(QWidget* parent, const QString& title, const QString& file);

} // namespace app
