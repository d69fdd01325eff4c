// The start screen widgets.
#include "app/start_screen_window.h"

#include "app/artwork.h"
#include "app/qt_ui.h"
#include "app/widget_factory.h"
#include "shell/form_design.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>

namespace app {

// A top-level dialog window with no parent and no border; its fixed size matches the background
// picture placed over the whole window below.
StartScreenWindow::StartScreenWindow(QtUi& ui) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(590, 390);
    setWindowIcon(plannerIcon());
    // The style rules pick widgets by the object names that come with the form's components, so a
    // renamed component loses its style.
    setStyleSheet(QStringLiteral(
        "QLabel { color: #2b2b2b; background: transparent; }"
        "QLabel#labelQPL, QLabel#Label1, QLabel#labelSORTIMENT, QLabel#labelDIEWELT { color: white; }"
        "QLabel#labelSYSINFO, QLabel#labelBEACHTEN { font-weight: bold; color: #5a0c16; }"
        "QLabel#labelLADEN { color: #d00000; font-weight: bold; }"
        "QListWidget, QPlainTextEdit { background: rgba(255,255,255,215); border: 1px solid #b8b2a8;"
        "  font-size: 11px; color: #202020; }"
        "QToolButton { background: #f4f2ee; border: 1px solid #8a8278; border-radius: 3px; font-weight: bold;"
        "  padding: 4px; color: #202020; }"
        "QToolButton:hover { background: #ffffff; }"
        "QToolButton:checked { background: #96182a; color: white; border-color: #5a0c16; }"
        "QProgressBar { border: 1px solid #8a8278; background: white; height: 14px; }"
        "QProgressBar::chunk { background: #96182a; }"));

    // The form's component list drives construction: the Window entry binds this widget itself,
    // and every other entry becomes a child widget that is then bound.
    for (const shell::Component& c : shell::form1Components()) {
        if (c.kind == shell::ControlKind::Window) {
            ui.binder.bind(this, c.kind);
            continue;
        }
        QWidget* w = createWidget(c, this);
        ui.binder.bind(w, c.kind);
    }
    auto* image = findChild<QLabel*>(QStringLiteral("Image1"));
    image->setPixmap(QPixmap::fromImage(startBackground()));
    // Lowered below its siblings, so every label and control is drawn over the picture.
    image->lower();

    // The coordinates are fixed pixels in the 590 x 390 window. Both memo boxes share one
    // rectangle, and the loading label and progress bar lie over the strip where the buttons sit.
    place("Image1", {0, 0, 590, 390});
    place("labelQPL", {22, 14, 400, 30});
    place("Label1", {24, 46, 200, 16});
    place("labelSORTIMENT", {24, 64, 200, 16});
    place("labelDIEWELT", {240, 64, 262, 16});
    place("labelSYSINFO", {22, 104, 270, 18});
    place("ListBox1", {22, 124, 270, 226});
    place("labelBEACHTEN", {306, 104, 262, 18});
    place("memoDEUTSCH", {306, 124, 262, 170});
    place("memoENGLISCH", {306, 124, 262, 170});
    place("buttonSTART", {306, 308, 124, 34});
    place("buttonABBRUCH", {444, 308, 124, 34});
    place("labelLADEN", {306, 302, 262, 20});
    place("ProgressBar1", {306, 326, 262, 16});
    place("labelENTWICKELT", {22, 360, 546, 18});

    auto* title = findChild<QLabel*>(QStringLiteral("labelQPL"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    title->setFont(titleFont);
    findChild<QLabel*>(QStringLiteral("labelDIEWELT"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    findChild<QLabel*>(QStringLiteral("labelENTWICKELT"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char* memo : {"memoDEUTSCH", "memoENGLISCH"})
        findChild<QPlainTextEdit*>(QString::fromLatin1(memo))->setFrameShape(QFrame::Box);
    for (const char* button : {"buttonSTART", "buttonABBRUCH"})
        findChild<QAbstractButton*>(QString::fromLatin1(button))->setCursor(Qt::PointingHandCursor);
    findChild<QListWidget*>(QStringLiteral("ListBox1"))->setFocusPolicy(Qt::NoFocus);
}

void StartScreenWindow::place(const char* name, const QRect& geometry) {
    // A name with no child is skipped without error.
    if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
        w->setGeometry(geometry);
}

void StartScreenWindow::centre() {
    // With no primary screen the window stays where it is. On a 1920 x 1080 screen at the origin,
    // the centre (959, 539) minus the window's centre (294, 194) moves the window to (665, 345).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace app
