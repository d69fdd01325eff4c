// The main window's components, layout, menu, timers and window events.
#include "app/main_window.h"

#include "app/artwork.h"
#include "app/qt_ui.h"
#include "app/selector_widget.h"
#include "app/viewer/gl_viewer.h"
#include "app/widget_factory.h"
#include "core/planner.h"
#include "shell/form_design.h"
#include "shell/shell.h"
#include "shell/handler_guard.h"
#include "shell/window_handlers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>
#include <QVBoxLayout>

#include <array>
#include <map>
#include <utility>

namespace app {

using K = shell::ControlKind;

namespace {

// Width of the article selector column (cells plus scroll bar) and of the trees.
constexpr int kSelectorWidth = 199 + 17;
// kSelectorWidth comes to 216 pixels. layOut fixes panelSELEKTOR to that width and panelKAT to
// this 226, so panel3D is the only column that grows with the window.
constexpr int kTreeWidth = 226;

// Creates a vertical box layout installed on w, with the same margin on all four sides and one
// spacing between items. The layout becomes w's own layout, so w owns it.
QVBoxLayout* vbox(QWidget* w, int margin = 0, int spacing = 0) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(spacing);
    return l;
}

// The horizontal twin of vbox: the same margin on every side and one spacing between items.
QHBoxLayout* hbox(QWidget* w, int margin = 0, int spacing = 0) {
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(spacing);
    return l;
}

// A single sheet is set on the main window, so it cascades to every child. Qt writes a namespaced
// class in a selector with '--' in place of '::', so app--CaptionPanel matches app::CaptionPanel.
// Most rules select by the object names from the component table, so renaming a control there
// drops its style without any error.
QString mainStyleSheet() {
    return QStringLiteral(
        "QMainWindow#MainFm { background: rgb(85,85,85); }"
        "app--CaptionPanel { background: rgb(85,85,85); color: #e8e8e8; }"
        "app--CaptionPanel#panelMODUS, app--CaptionPanel#panelTOOLS, app--CaptionPanel#panelTOOLS3D,"
        "app--CaptionPanel#statusPANEL { background: rgb(70,70,72); }"
        "app--CaptionPanel#panelRAUM, app--CaptionPanel#panelMATCHCODE, app--CaptionPanel#panelLICHT,"
        "app--CaptionPanel#panelOBJEKTEIGENSCHAFTEN, app--CaptionPanel#panelOBJEKTAKTIV"
        " { background: rgb(70,70,72); }"
        "app--CaptionPanel#panelABSTANDOBEN, app--CaptionPanel#panelABSTANDLINKS { background: silver; }"
        "app--CaptionPanel#panelOBEN, app--CaptionPanel#panelUNTEN"
        " { background: white; color: black; border: 1px solid silver; }"
        "app--CaptionPanel#panelMITTE { background: rgb(112,218,147); color: black; border: 1px solid silver; }"
        "#centralArea QLabel { color: #e8e8e8; }"
        "#centralArea QLabel#statictextLINKS, QLabel#statictextRECHTS"
        " { background: white; color: black; border: 1px solid silver; }"
        "#centralArea QLabel#statictextMITTE { background: rgb(112,218,147); color: black; border: 1px solid silver; }"
        "#centralArea QLabel#labelRAUMMASSE, QLabel#labelARTIKEL, QLabel#labelMATCHCODE { font-weight: bold; color: white; }"
        "#centralArea QCheckBox, #centralArea QRadioButton, #centralArea QGroupBox { color: #e8e8e8; }"
        "#centralArea QGroupBox { border: 1px solid rgb(110,110,112); margin-top: 14px; padding-top: 2px; }"
        "#centralArea QGroupBox::title { subcontrol-origin: margin; left: 6px; }"
        "#centralArea QToolButton { background: rgb(235,235,236); color: #1e1e1e; border: 1px solid rgb(40,40,40);"
        "  border-radius: 3px; padding: 3px 8px; }"
        "#centralArea QToolButton:hover { background: white; }"
        "#centralArea QToolButton:checked { background: rgb(150,24,36); color: white; }"
        "#centralArea QToolButton:disabled { background: rgb(120,120,122); color: rgb(175,175,175); border-color: rgb(95,95,95); }"
        "#centralArea QToolButton#buttonPLANEN, QToolButton#button3D, QToolButton#buttonVOLLBILD,"
        "#centralArea QToolButton#buttonARTIKELLISTE { font-weight: bold; min-width: 104px; min-height: 26px; }"
        "#centralArea QTreeWidget { background: rgb(246,246,247); color: #1e1e1e; border: none; }"
        "#centralArea QTreeWidget::item:selected { background: rgb(150,24,36); color: white; }"
        "#centralArea QLabel#statuslabel { color: #f0f0f0; }");
}

} // namespace

// createComponents must run before layOut, because layOut finds every control by name through w().
// Timers and application-wide watchers are wired only after the widget tree exists.
MainWindow::MainWindow(QtUi& ui, core::Planner& p, shell::Shell& s) : ui_(ui), p_(p), s_(s) {
    // MainFm is the name the sheet's QMainWindow#MainFm rule and the MainFm control state both
    // refer to.
    setObjectName(QStringLiteral("MainFm"));
    setWindowIcon(plannerIcon());
    setStyleSheet(mainStyleSheet());
    createComponents();
    layOut();

    // Single-shot with a one-second interval. syncTimers restarts it whenever the planner asks for
    // a new start.
    timer1_.setSingleShot(true);
    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, [this] {
        // The behaviour runs inside runHandler, and showState then pushes whatever it changed back
        // to the widgets.
        shell::runHandler(p_, [this] { shell::Timer1Timer(s_); });
        ui_.binder.showState();
    });
    // An application-wide filter lets eventFilter see input for every object, which it needs to
    // schedule view checks and to preview keys.
    qApp->installEventFilter(this);
    // Each focus change goes through noteFocus, which keeps the ActiveControl state in step with
    // the focused widget.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { noteFocus(now); });
    // Polls every 100 ms and hands the behaviour the window's position and maximized flag. sync()
    // afterwards applies any window, timer or focus changes the handler made.
    timerKiosk_.setInterval(100);
    connect(&timerKiosk_, &QTimer::timeout, this, [this] {
        shell::runHandler(p_, [this] { shell::timerKIOSKTimer(s_, {pos(), isMaximized()}); });
        ui_.binder.showState();
        sync();
    });
}

// findChild searches all descendants by object name and returns null when none matches. layOut
// dereferences the result without checks, so every name it uses must exist in the component table.
QWidget* MainWindow::w(const char* name) const { return findChild<QWidget*>(QString::fromLatin1(name)); }

// Walks the component table in order, creates one Qt object per entry, and records it by name so
// that later entries can name it as their parent. A parent must therefore come before its
// children.
void MainWindow::createComponents() {
    std::map<QString, QObject*> made;
    for (const shell::Component& c : shell::mainFmComponents()) {
        // A parent name that has not been made yet yields nullptr. Checking count first keeps
        // operator[] from inserting an empty entry.
        QObject* parent = made.count(c.parent) ? made[c.parent] : nullptr;
        QObject* object = nullptr;
        switch (c.kind) {
        // The Window entry maps to this very object, so entries that name it as parent land on the
        // main window.
        case K::Window:
            object = this;
            break;
        // QMainWindow creates and owns its menu bar; the entry only gives it a name.
        case K::MenuBar:
            object = menuBar();
            menuBar()->setObjectName(c.name);
            break;
        case K::Menu: {
            // Every menu goes onto the window's menu bar, whatever parent its entry names.
            auto* menu = menuBar()->addMenu(QString());
            menu->setObjectName(c.name);
            object = menu;
            break;
        }
        case K::MenuItem:
        case K::MenuCheckItem: {
            // Items are QActions, not widgets, so the parent must be a QMenu made earlier. Only
            // MenuCheckItem entries become checkable, and a non-empty shortcut string is parsed by
            // QKeySequence.
            auto* action = qobject_cast<QMenu*>(parent)->addAction(QString());
            action->setObjectName(c.name);
            action->setCheckable(c.kind == K::MenuCheckItem);
            if (!c.shortcut.isEmpty())
                action->setShortcut(QKeySequence(c.shortcut));
            object = action;
            break;
        }
        case K::Viewer: {
            // setUpView fills in the scene, camera and settings, including the sample count,
            // before applyViewFormat runs. main.cpp leaves the window's own format unsampled for
            // this reason.
            auto* viewer = new GLViewer(qobject_cast<QWidget*>(parent));
            viewer->setObjectName(c.name);
            setUpView(viewer->view(), c.name);
            viewer->applyViewFormat();
            object = viewer;
            break;
        }
        case K::Selector: {
            // Besides its entry under its name, the selector is also held in selector_, and it
            // receives the planner.
            selector_ = new SelectorWidget(p_, qobject_cast<QWidget*>(parent));
            selector_->setObjectName(c.name);
            object = selector_;
            break;
        }
        default:
            // Every other kind goes to createWidget. A parent that is not a widget becomes nullptr
            // through qobject_cast.
            object = createWidget(c, qobject_cast<QWidget*>(parent));
            break;
        }
        // Recording the object by name and binding it by kind is what later lets binder.find(name)
        // return this object.
        made[c.name] = object;
        ui_.binder.bind(object, c.kind);
    }
    // The selector's data-bound texts are the template of its cells, drawn by the selector itself.
    for (const char* t : {"dbtextIDENT", "dbtextT1", "dbtextT2"})
        w(t)->setFixedSize(0, 0);
}

// Reparents the four top-level panels onto the central widget, then gives each panel its own
// layout. Several grid cells hold two widgets each (the viewers, the tool panels, the trees, the
// selector and its overlays), so which one shows depends only on which is visible.
void MainWindow::layOut() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);
    // Spacing 2 below the areas row. Stretch 1 on that row keeps the status panel at its fixed
    // height.
    auto* outer = vbox(central, 0, 2);
    auto* areas = new QHBoxLayout;
    areas->setSpacing(3);
    outer->addLayout(areas, 1);
    for (const char* top : {"panel3D", "panelSELEKTOR", "panelKAT", "statusPANEL"})
        w(top)->setParent(central);
    // Stretch 1 on panel3D alone: the two side columns get fixed widths below, so all extra width
    // goes to the views.
    areas->addWidget(w("panel3D"), 1);
    areas->addWidget(w("panelSELEKTOR"));
    areas->addWidget(w("panelKAT"));
    outer->addWidget(w("statusPANEL"));
    w("panelSELEKTOR")->setFixedWidth(kSelectorWidth);
    w("panelKAT")->setFixedWidth(kTreeWidth);

    // ---- central area: mode bar, the two viewers on top of each other, tool bars
    auto* centre = new QGridLayout(w("panel3D"));
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addWidget(w("panelMODUS"), 0, 0);
    // viewer3D and viewerAUF share row 1, and the two tool panels share row 2. Whichever of each
    // pair is visible fills the cell.
    centre->addWidget(w("viewer3D"), 1, 0);
    centre->addWidget(w("viewerAUF"), 1, 0);
    centre->addWidget(w("panelTOOLS"), 2, 0);
    centre->addWidget(w("panelTOOLS3D"), 2, 0);
    // Row 1 takes all spare height, so the mode bar and the tool bars keep their natural heights.
    centre->setRowStretch(1, 1);

    auto* modes = hbox(w("panelMODUS"), 5, 5);
    for (const char* b : {"buttonPLANEN", "button3D", "buttonVOLLBILD", "buttonARTIKELLISTE"})
        modes->addWidget(w(b));
    // The stretch pushes buttonUPDATE to the far right of the mode bar.
    modes->addStretch(1);
    modes->addWidget(w("buttonUPDATE"));

    // Full-screen buttons and wall-distance bars lie over the view.
    w("buttonBACK")->setGeometry(10, 10, 90, 28);
    // These widgets stay outside every layout, so these rectangles in their parent's coordinates
    // are final. The buttons keep a 10-pixel margin and 8-pixel gaps: 10+90+8=108 and
    // 108+130+8=246.
    w("buttonFULLSCREENDRUCK")->setGeometry(108, 10, 130, 28);
    w("buttonFULLSCREENSAVE")->setGeometry(246, 10, 140, 28);
    // The top bar spans y 78 to 98, and the left bar starts at y=98, so the two bars meet without
    // overlapping.
    w("panelABSTANDOBEN")->setGeometry(40, 78, 500, 20);
    w("panelABSTANDLINKS")->setGeometry(2, 98, 46, 400);
    // The views draw in native windows of their own: these are native
    // windows too, siblings of the views' windows and stacked above them.
    for (const char* over : {"buttonBACK", "buttonFULLSCREENDRUCK", "buttonFULLSCREENSAVE", "panelABSTANDOBEN",
                             "panelABSTANDLINKS"})
        GLViewer::keepAbove(w(over));
    // Their segments are sized and placed by the wall-distance display.
    for (const char* t : {"statictextLINKS", "statictextMITTE", "statictextRECHTS"})
        qobject_cast<QLabel*>(w(t))->setAlignment(Qt::AlignCenter);

    // Turns a tool button into a compact glyph button that is never checkable, so it never takes
    // the sheet's :checked colour. The empty tips passed here are filled per language by
    // setToolTips.
    const auto glyph = [this](const char* name, const QString& text, const QString& tip) {
        auto* b = qobject_cast<QToolButton*>(w(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setCheckable(false);
        b->setMinimumSize(30, 28);
    };
    glyph("buttonDREHLINKS", QStringLiteral("↺"), QString());
    glyph("buttonDREHRECHTS", QStringLiteral("↻"), QString());
    glyph("button25LINKS", QStringLiteral("←"), QString());
    glyph("button25RECHTS", QStringLiteral("→"), QString());
    glyph("button25back", QStringLiteral("↑"), QString());
    glyph("button25vor", QStringLiteral("↓"), QString());
    glyph("button3Dup", QStringLiteral("⇡"), QString());
    glyph("button3Ddown", QStringLiteral("⇣"), QString());
    glyph("button3Dlinks", QStringLiteral("←"), QString());
    glyph("button3Drechts", QStringLiteral("→"), QString());
    glyph("buttonANSCHLAG", QStringLiteral("⇄"), QString());
    // Both waste bins drop their text and show only the style's trash icon.
    for (const char* bin : {"buttonPAPIERKORB", "buttonPAPIERKORB3D"}) {
        glyph(bin, QString(), QString());
        auto* b = qobject_cast<QToolButton*>(w(bin));
        b->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // The four step fields share a fixed width of 64 pixels.
    for (const char* combo : {"editROTATE", "editMOVE", "edit3dupdown", "edit3DMove"})
        w(combo)->setFixedWidth(64);

    // Plan tools: buttons above, options below.
    auto* tools = vbox(w("panelTOOLS"), 6, 4);
    auto* planButtons = new QHBoxLayout;
    planButtons->setSpacing(4);
    for (const char* b : {"buttonDREHLINKS", "buttonDREHRECHTS", "editROTATE"})
        planButtons->addWidget(w(b));
    // 16-pixel gaps separate the rotate, move and delete groups. The final stretch keeps the whole
    // row packed at the left.
    planButtons->addSpacing(16);
    for (const char* b : {"button25LINKS", "button25RECHTS", "button25back", "button25vor", "editMOVE"})
        planButtons->addWidget(w(b));
    planButtons->addSpacing(16);
    planButtons->addWidget(w("buttonPAPIERKORB"));
    planButtons->addStretch(1);
    tools->addLayout(planButtons);
    // The options form a 2×2 grid. The empty column 2 takes the spare width, so both option
    // columns stay at the left.
    auto* planOptions = new QGridLayout;
    planOptions->setHorizontalSpacing(18);
    planOptions->setVerticalSpacing(2);
    planOptions->addWidget(w("optionWANDROT"), 0, 0);
    planOptions->addWidget(w("optionHIDEHAENGER"), 1, 0);
    planOptions->addWidget(w("optionOBJEKTFANG"), 0, 1);
    planOptions->addWidget(w("optionWANDSNAP"), 1, 1);
    planOptions->setColumnStretch(2, 1);
    tools->addLayout(planOptions);

    // 3D tools: buttons and shadow options above, the fading slider below.
    auto* tools3d = vbox(w("panelTOOLS3D"), 6, 4);
    auto* buttons3d = new QHBoxLayout;
    buttons3d->setSpacing(4);
    for (const char* b : {"button3Dup", "button3Ddown", "edit3dupdown"})
        buttons3d->addWidget(w(b));
    buttons3d->addSpacing(16);
    for (const char* b : {"button3Dlinks", "button3Drechts", "edit3DMove"})
        buttons3d->addWidget(w(b));
    // The 3D row mirrors the plan row: height step, side step, then delete and the hinge-side
    // button.
    buttons3d->addSpacing(16);
    buttons3d->addWidget(w("buttonPAPIERKORB3D"));
    buttons3d->addWidget(w("buttonANSCHLAG"));
    buttons3d->addStretch(1);
    tools3d->addLayout(buttons3d);
    // Two rows, so that the 3D tools fit the window's 1024 pixels (a wider
    // panel would widen the window when the 3D view is switched on).
    auto* options3d = new QGridLayout;
    options3d->setHorizontalSpacing(12);
    options3d->setVerticalSpacing(2);
    options3d->addWidget(w("optionDYNSCHATT"), 0, 0);
    options3d->addWidget(w("optionLICHTFENSTER"), 0, 1);
    options3d->addWidget(w("labelKAMERANAHEOBJEKTE"), 1, 0);
    // The slider keeps at least 80 pixels. Column 1 stretches, so any extra width goes to it.
    w("trackbarAUSBLENDEN")->setMinimumWidth(80);
    options3d->addWidget(w("trackbarAUSBLENDEN"), 1, 1);
    options3d->setColumnStretch(1, 1);
    tools3d->addLayout(options3d);

    // ---- right: the selector; the light window and the property panel take its place
    auto* right = new QGridLayout(w("panelSELEKTOR"));
    // The selector sits in cell (0,0) with its scroll bar beside it. The light and property panels
    // span both columns of that cell, so whichever is visible covers the selector and its scroll
    // bar.
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(w("selector"), 0, 0);
    right->addWidget(w("ScrollBar1"), 0, 1);
    right->addWidget(w("panelLICHT"), 0, 0, 1, 2);
    right->addWidget(w("panelOBJEKTEIGENSCHAFTEN"), 0, 0, 1, 2);

    auto* light = vbox(w("panelLICHT"), 8, 6);
    qobject_cast<QLabel*>(w("LabelBLICKRICHTUNG"))->setWordWrap(true);
    light->addWidget(w("LabelBLICKRICHTUNG"));
    // Caster is fixed at 128×128 and centred horizontally.
    w("Caster")->setFixedSize(128, 128);
    light->addWidget(w("Caster"), 0, Qt::AlignHCenter);
    light->addWidget(w("LabelMAUSSTEUERUNG"));
    light->addWidget(w("labelINTENSITY"));
    light->addWidget(w("AlphaBar"));
    auto* lightY = new QHBoxLayout;
    lightY->addWidget(w("labelLICHTY"));
    // The vertical trackbarLICHTZ stands beside labelLICHTY with a fixed height of 120 pixels.
    w("trackbarLICHTZ")->setFixedHeight(120);
    lightY->addWidget(w("trackbarLICHTZ"));
    light->addLayout(lightY);
    light->addWidget(w("labelLICHTX"));
    light->addWidget(w("trackbarLICHTX"));
    light->addStretch(1);

    auto* properties = vbox(w("panelOBJEKTEIGENSCHAFTEN"), 8, 4);
    properties->addWidget(w("labelARTIKEL"));
    // The active-object panel lies over the "no object" note and hides it.
    auto* stack = new QGridLayout;
    // The note is aligned to the top of the shared cell, while the panel fills the whole cell.
    stack->addWidget(w("labelKEINOBJEKTSELEKTIERT"), 0, 0, Qt::AlignTop);
    stack->addWidget(w("panelOBJEKTAKTIV"), 0, 0);
    properties->addLayout(stack, 1);
    // Without an auto-filled background the panel would stay transparent and the note under it
    // would show through. raise() puts it above the note in stacking order.
    w("panelOBJEKTAKTIV")->setAutoFillBackground(true);
    w("panelOBJEKTAKTIV")->raise();
    auto* form = new QGridLayout(w("panelOBJEKTAKTIV"));
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(3);
    qobject_cast<QLabel*>(w("labelT1T2"))->setWordWrap(true);
    // row counts down the three-column grid. labelT1T2 takes row 0, the seven label/edit pairs
    // take rows 1–7 (each edit spans columns 1–2), labelPITCHANGLE takes row 8 and
    // buttonHERSTELLERMASSE row 9.
    int row = 0;
    form->addWidget(w("labelT1T2"), row++, 0, 1, 3);
    const std::pair<const char*, const char*> edits[] = {
        {"labelXPOS", "editXPOS"},           {"labelYPOS", "editYPOS"},         {"labelZPOS", "editZPOS"},
        {"labelROLLANGLE", "editROLLANGLE"}, {"labelOBJEKTBREITE", "editBREITE"}, {"labelOBJEKTTIEFE", "editTIEFE"},
        {"labelOBJEKTHOEHE", "editHOEHE"}};
    for (const auto& [label, edit] : edits) {
        form->addWidget(w(label), row, 0);
        form->addWidget(w(edit), row++, 1, 1, 2);
    }
    form->addWidget(w("labelPITCHANGLE"), row++, 0);
    form->addWidget(w("buttonHERSTELLERMASSE"), row++, 0, 1, 3);
    // Two checkboxes per row: rows 10 and 11.
    form->addWidget(w("cbSOCKEL"), row, 0);
    form->addWidget(w("cbAPL"), row++, 1, 1, 2);
    form->addWidget(w("cbKRANZ"), row, 0);
    form->addWidget(w("cbLichtblende"), row++, 1, 1, 2);
    // Each array holds a heading, three labels and three edits. Index 0 spans a row, indices 1–3
    // fill columns 0–2 and indices 4–6 fill the same columns one row down. For example,
    // editSOCKELHINTEN (index 5) lands under labelSOCKELHINTEN (index 2). The Sokkel group uses
    // rows 12–14 and the APL group rows 15–17.
    for (const auto& group : {std::array{"labelSOCKELUEBERSTAND", "labelSOCKELLINKS", "labelSOCKELHINTEN",
                                         "labelSOCKELRECHTS", "editSOCKELLINKS", "editSOCKELHINTEN", "editSOCKELRECHTS"},
                              std::array{"labelAPLUEBERSTAND", "labelAPLLINKS", "labelAPLHINTEN", "labelAPLRECHTS",
                                         "editAPLLINKS", "editAPLHINTEN", "editAPLRECHTS"}}) {
        form->addWidget(w(group[0]), row++, 0, 1, 3);
        for (int i = 0; i < 3; ++i) {
            form->addWidget(w(group[1 + i]), row, i);
            form->addWidget(w(group[4 + i]), row + 1, i);
        }
        row += 2;
    }
    auto* fronts = new QHBoxLayout;
    fronts->setSpacing(4);
    for (const char* b : {"buttonFRONT1", "buttonFRONT2"}) {
        // With their minimum width cleared and stretch 1 each, the two front buttons split row 18
        // evenly.
        w(b)->setMinimumWidth(0);
        fronts->addWidget(w(b), 1);
    }
    form->addLayout(fronts, row++, 0, 1, 3);
    // row is now 19, an empty row that takes all spare height and keeps the form packed at the
    // top.
    form->setRowStretch(row, 1);

    // ---- far right: article search, the trees, the room panel
    auto* kat = vbox(w("panelKAT"), 0, 3);
    kat->addWidget(w("panelMATCHCODE"));
    auto* trees = new QGridLayout;
    // The two trees share one cell, like the two viewers.
    trees->addWidget(w("tvPLANEN"), 0, 0);
    trees->addWidget(w("tv3D"), 0, 0);
    kat->addLayout(trees, 1);
    kat->addWidget(w("panelRAUM"));

    auto* search = vbox(w("panelMATCHCODE"), 6, 3);
    search->addWidget(w("labelMATCHCODE"));
    search->addWidget(w("editMATCHCODE"));
    search->addWidget(w("rgPLANUNGSRICHTUNG"));
    // The radio group gets its own row layout for the two direction buttons, pushed to the left.
    auto* direction = hbox(w("rgPLANUNGSRICHTUNG"), 6, 8);
    direction->addWidget(w("planungsrichtunglinks"));
    direction->addWidget(w("planungsrichtungrechts"));
    direction->addStretch(1);

    auto* roomPanel = new QGridLayout(w("panelRAUM"));
    roomPanel->setContentsMargins(6, 6, 6, 6);
    roomPanel->setVerticalSpacing(3);
    // Three columns: label, edit, and a third label per row. The heading and the generate button
    // span all three.
    roomPanel->addWidget(w("labelRAUMMASSE"), 0, 0, 1, 3);
    roomPanel->addWidget(w("labelBREITE"), 1, 0);
    roomPanel->addWidget(w("editRAUMBREITE"), 1, 1);
    roomPanel->addWidget(w("Label7"), 1, 2);
    roomPanel->addWidget(w("labelTIEFE"), 2, 0);
    roomPanel->addWidget(w("editRAUMTIEFE"), 2, 1);
    roomPanel->addWidget(w("Label8"), 2, 2);
    roomPanel->addWidget(w("labelHOEHE"), 3, 0);
    roomPanel->addWidget(w("editRAUMHOEHE"), 3, 1);
    roomPanel->addWidget(w("Label14"), 3, 2);
    roomPanel->addWidget(w("buttonGENERIERERAUM"), 4, 0, 1, 3);

    // ---- status line
    // As high as its text with descenders, plus a small margin.
    auto* status = hbox(w("statusPANEL"), 6, 6);
    // Top and bottom margins shrink to 3, while left and right stay 6. The fixed height below is
    // the text height plus 10: with a 16-pixel font the panel is 26 high and the label gets 20.
    status->setContentsMargins(6, 3, 6, 3);
    status->addWidget(w("statuslabel"), 1);
    w("statusPANEL")->setFixedHeight(w("statuslabel")->fontMetrics().height() + 10);
    // The progress bar keeps 180 pixels at the right, and the status label takes the rest of the
    // line.
    w("ProgressBar")->setFixedWidth(180);
    status->addWidget(w("ProgressBar"));

    // Hidden helpers stay out of every layout.
    for (const char* hidden : {"tvPLANENE", "tv3DE", "DBGrid1", "memoCSV", "imageNEU"})
        w(hidden)->setGeometry(0, 0, 0, 0);
}

// Every view draws the same scene root with the global material library; only the camera and
// settings depend on the name. Any name other than viewerAUF or viewer3D gets the shadow camera
// and no smoothing.
void MainWindow::setUpView(platform::render::View& view, const QString& name) {
    view.root = &p_.GLScene1;
    view.settings.library = &p_.matlibGLOBAL;
    if (name == QLatin1String("viewerAUF")) {
        view.camera = p_.camAUF;
        view.settings.background = {0.753f, 0.753f, 0.753f, 1.0f}; // silver
        view.settings.viewLight = 0.5f; // a drawing: evenly lit, no spot cones
        view.settings.samples = 0;      // axis-aligned edges: smoothing would only cost
    } else if (name == QLatin1String("viewer3D")) {
        view.camera = p_.cam3D;
        view.settings.ambient = {1.0f, 1.0f, 1.0f, 1.0f};
        view.settings.samples = 2;
    } else {
        view.camera = p_.camSHADOW;
        view.settings.samples = 0;
    }
}

// Searches all descendant GLViewers by object name and returns null when none matches.
GLViewer* MainWindow::viewer(const QString& name) const { return findChild<GLViewer*>(name); }

// Text meant for an unknown viewer is dropped. brushStyle 0 passes black as the last colour, and
// any other value passes transparent.
void MainWindow::canvasText(const core::CanvasText& text) {
    if (GLViewer* v = viewer(text.viewer))
        v->canvasText(text.text, {text.x, text.y}, text.color, text.fontSize,
                      text.brushStyle == 0 ? QColor(Qt::black) : QColor(Qt::transparent));
}

// Merges requests: however many events arrive before the queued call runs, checkViews runs once
// for all of them.
void MainWindow::requestViewCheck() {
    if (viewCheckPending_)
        return;
    viewCheckPending_ = true;
    // A queued invocation waits for the event loop, so the check runs after the current event has
    // been fully handled.
    QMetaObject::invokeMethod(this, &MainWindow::checkViews, Qt::QueuedConnection);
}

void MainWindow::checkViews() {
    // The flag is cleared before rendering, so events that arrive during the renders queue a new
    // check instead of being lost.
    viewCheckPending_ = false;
    // The check runs once the event has been handled: a view whose picture
    // changed draws it now, one render per check.
    for (GLViewer* v : findChildren<GLViewer*>())
        v->renderIfChanged();
}

// Focus comes last because syncFocus only focuses visible widgets, and a change of window flags in
// syncWindowProperties may have just shown the window again.
void MainWindow::sync() {
    syncWindowProperties();
    syncTimers();
    syncFocus();
}

// The focus moved: the nearest named control of this window becomes the active control.
void MainWindow::noteFocus(QWidget* now) {
    // Climbs from the newly focused widget through its parents, and stops at once on reaching a
    // widget of another window.
    for (QWidget* widget = now; widget; widget = widget->parentWidget()) {
        if (widget->window() != this)
            return;
        const QString name = widget->objectName();
        // Skips unnamed widgets and any widget whose name the binder maps to a different object.
        if (name.isEmpty() || ui_.binder.find(name) != widget)
            continue;
        core::ControlState& active = ui_.controls[QStringLiteral("ActiveControl")];
        // Only a real change touches the state and fires FocusIn. Storing the new version in
        // focusVersion_ keeps syncFocus from mistaking this change for one made by behaviour and
        // moving the focus again.
        if (active.text != name) {
            active.text = name;
            active.touch();
            focusVersion_ = active.version;
            // The control is entered: its "FocusIn" handler, if it has one.
            ui_.binder.dispatch(name, QStringLiteral("FocusIn"));
        }
        return;
    }
}

// Behaviour named another active control: it gets the focus.
void MainWindow::syncFocus() {
    // A version different from the last one seen means behaviour wrote ActiveControl. The request
    // is consumed even when the named widget is missing, hidden, in another window or already
    // focused.
    const core::ControlState& active = ui_.controls[QStringLiteral("ActiveControl")];
    if (active.version == focusVersion_)
        return;
    focusVersion_ = active.version;
    auto* widget = qobject_cast<QWidget*>(ui_.binder.find(active.text));
    if (widget && widget->window() == this && widget->isVisible() && !widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
}

void MainWindow::syncWindowProperties() {
    const shell::WindowProperties& wp = s_.window;
    // Applied only when the window properties' version moves. The flags are rebuilt from scratch:
    // the title bar is always on, and the system menu and close, minimize and maximize buttons
    // appear only under borderIcons.
    if (wp.version != windowVersion_) {
        windowVersion_ = wp.version;
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (wp.borderIcons) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (wp.minimizeButton)
                flags |= Qt::WindowMinimizeButtonHint;
            if (wp.maximizeButton)
                flags |= Qt::WindowMaximizeButtonHint;
        }
        if (wp.stayOnTop)
            flags |= Qt::WindowStaysOnTopHint;
        // setWindowFlags hides a visible window, so the window is shown again afterwards.
        // Comparing the flags first avoids that hide and show when nothing changed.
        if (windowFlags() != flags) {
            const bool wasVisible = isVisible();
            setWindowFlags(flags);
            if (wasVisible)
                show();
        }
        // With sizeLimited the window cannot grow past 1024×768; otherwise it is unbounded.
        setMaximumSize(wp.sizeLimited ? QSize(1024, 768) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        // maximized only ever maximizes the window; a false value never restores it.
        if (wp.maximized && isVisible() && !isMaximized())
            showMaximized();
    }
    const core::ControlState& state = ui_.controls["MainFm"];
    // A new version of MainFm's state applies its geometry. While the window is maximized only the
    // position is used, and only if it differs. An invalid geometry is skipped, but its version is
    // still consumed.
    if (state.version != geometryVersion_) {
        geometryVersion_ = state.version;
        if (isMaximized() && state.geometry.isValid()) {
            if (pos() != state.geometry.topLeft())
                move(state.geometry.topLeft());
        } else if (state.geometry.isValid()) {
            move(state.geometry.topLeft());
            resize(state.geometry.size());
        }
    }
}

void MainWindow::syncTimers() {
    // Timer1 restarts when the planner's start count has moved or when the timer is idle, so each
    // new request waits a full second. Being single-shot, it stops after firing and is started
    // again on the next sync while Timer1Enabled still holds.
    if (p_.Timer1Enabled) {
        if (p_.Timer1Starts != timer1Starts_ || !timer1_.isActive())
            timer1_.start();
        timer1Starts_ = p_.Timer1Starts;
    } else if (timer1_.isActive()) {
        timer1_.stop();
    }
    // The kiosk timer changes only when its enabled flag and its running state disagree.
    if (p_.timerKIOSKEnabled != timerKiosk_.isActive()) {
        if (p_.timerKIOSKEnabled)
            timerKiosk_.start();
        else
            timerKiosk_.stop();
    }
}

// Sees events for every object in the application. Input, timer and drop events from any window
// queue one view check. Keys, wheel, resize and move get further handling only for widgets of this
// window.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool mine = widget && widget->window() == this;
    switch (event->type()) {
    // Whatever handles these may change the scene: look at the views after it.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Timer:
    case QEvent::Drop:
        requestViewCheck();
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key goes first to the focused control and then up to its parents:
        // the window previews it once, at the first of them.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (!mine || watched != first || !isActiveWindow())
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        // A release never consumes the key, and auto-repeats are skipped, so holding a key gives
        // keyRelease a single call.
        if (event->type() == QEvent::KeyRelease) {
            if (keyRelease && !key->isAutoRepeat()) {
                keyRelease(key);
                ui_.binder.showState();
            }
            break;
        }
        // When keyPreview returns true, the key is consumed and never reaches the control.
        // showState runs either way, since the preview may have changed state.
        if (keyPreview && keyPreview(key)) {
            ui_.binder.showState();
            return true;
        }
        ui_.binder.showState();
        break;
    }
    case QEvent::Wheel:
        // A wheel event on any widget of this window is offered to wheelPreview; a true result
        // consumes it.
        if (mine && wheelPreview && wheelPreview(static_cast<QWheelEvent*>(event))) {
            ui_.binder.showState();
            return true;
        }
        break;
    case QEvent::Resize:
    case QEvent::Move:
        // Behaviour measures the plan view (wall-distance bars) in panel3D's coordinates.
        if (mine && qobject_cast<GLViewer*>(widget)) {
            core::ControlState& s = ui_.controls[widget->objectName()];
            if (s.geometry != widget->geometry()) {
                s.geometry = widget->geometry();
                s.touch();
            }
        }
        break;
    default:
        break;
    }
    // Every event that no preview consumed continues through normal processing.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setToolTips(bool german) {
    const struct {
        const char* name;
        const char* de;
        const char* en;
    } tips[] = {
        {"buttonDREHLINKS", "Objekt gegen den Uhrzeigersinn drehen", "Rotate object counter-clockwise"},
        {"buttonDREHRECHTS", "Objekt im Uhrzeigersinn drehen", "Rotate object clockwise"},
        {"editROTATE", "Drehwinkel in Grad", "Rotation step in degrees"},
        {"button25LINKS", "Objekt nach links schieben", "Move object left"},
        {"button25RECHTS", "Objekt nach rechts schieben", "Move object right"},
        {"button25back", "Objekt nach hinten schieben", "Move object back"},
        {"button25vor", "Objekt nach vorne schieben", "Move object forward"},
        {"editMOVE", "Schrittweite in cm", "Step in cm"},
        {"buttonPAPIERKORB", "Objekt löschen", "Delete object"},
        {"button3Dup", "Objekt anheben", "Raise object"},
        {"button3Ddown", "Objekt absenken", "Lower object"},
        {"edit3dupdown", "Höhenschritt in cm", "Height step in cm"},
        {"button3Dlinks", "Objekt nach links schieben", "Move object left"},
        {"button3Drechts", "Objekt nach rechts schieben", "Move object right"},
        {"edit3DMove", "Schrittweite in cm", "Step in cm"},
        {"buttonPAPIERKORB3D", "Objekt löschen", "Delete object"},
        {"buttonANSCHLAG", "Türanschlag wechseln", "Change hinge side"},
    };
    // Names that w cannot find are skipped. The texts are decoded as UTF-8 because the German ones
    // contain umlauts.
    for (const auto& t : tips)
        if (QWidget* widget = w(t.name))
            widget->setToolTip(QString::fromUtf8(german ? t.de : t.en));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // closes starts false, so if FormClose fails before returning, the event is ignored and the
    // window stays open.
    bool closes = false;
    // A failure while closing keeps the window and the plan.
    shell::runHandler(p_, [&] { closes = shell::FormClose(s_); });
    if (closes)
        event->accept();
    else
        event->ignore();
    ui_.binder.showState();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    // The base handler runs first. Resizes that happen while the window is hidden, such as during
    // construction and layout, never reach behaviour, and FormResize is given the new width only.
    QMainWindow::resizeEvent(event);
    if (!isVisible())
        return;
    shell::runHandler(p_, [this] { shell::FormResize(s_, width()); });
    ui_.binder.showState();
}

} // namespace app
