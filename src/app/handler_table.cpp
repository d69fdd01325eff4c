// The handler table: start screen, main menu, mode buttons, trees, selector
// and search.  Commands of later work are not listed and stay disabled.
#include "app/handler_table.h"
#include "app/held_buttons.h"

#include "app/main_window.h"
#include "app/qt_ui.h"
#include "app/selector_widget.h"
#include "catalog/selector_handlers.h"
#include "catalog/selector_queries.h"
#include "catalog/tree_handlers.h"
#include "core/planner.h"
#include "app/viewer/gl_viewer.h"
#include "articles/catalog_refresh.h"
#include "accessories/plinth_worktop.h"
#include "editing/plan_keys.h"
#include "editing/plan_mouse.h"
#include "editing/property_panel.h"
#include "editing/tool_buttons.h"
#include "materials/selector_click.h"
#include "materials/surroundings.h"
#include "app/report_preview.h"
#include "output/article_list.h"
#include "output/model_export.h"
#include "output/plan_numbers.h"
#include "output/report_filling.h"
#include "plans/plan_commands.h"
#include "plans/opening/plan_open.h"
#include "room/room_generation.h"
#include "shell/handler_guard.h"
#include "shell/help_commands.h"
#include "shell/plan_history.h"
#include "shell/recovery.h"
#include "shell/shell.h"
#include "shell/start_screen.h"
#include "shell/window_handlers.h"
#include "views/edit3d.h"
#include "views/front_buttons.h"
#include "views/measuring_frame.h"
#include "views/lights.h"
#include "views/photo_mode.h"
#include "views/plan_mode.h"
#include "views/view_modes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace app {

namespace {

editing::HeldSet heldKeys(Qt::KeyboardModifiers m) {
    editing::HeldSet h;
    h.shift = m.testFlag(Qt::ShiftModifier);
    h.alt = m.testFlag(Qt::AltModifier);
    h.ctrl = m.testFlag(Qt::ControlModifier);
    return h;
}

editing::HeldSet heldOf(const QMouseEvent* e) {
    editing::HeldSet h = heldKeys(e->modifiers());
    const auto b = e->buttons();
    h.left = b.testFlag(Qt::LeftButton);
    h.right = b.testFlag(Qt::RightButton);
    h.middle = b.testFlag(Qt::MiddleButton);
    return h;
}

editing::MouseButton buttonOf(const QMouseEvent* e) {
    switch (e->button()) {
    case Qt::RightButton:
        return editing::MouseButton::Right;
    case Qt::MiddleButton:
        return editing::MouseButton::Middle;
    default:
        return editing::MouseButton::Left;
    }
}

// The 3D view's mouse: plain event data to its handlers.
void connect3DView(core::Planner& p, QtUi& ui, MainWindow& window, GLViewer* view) {
    auto done = [&ui] { ui.binder.showState(); };
    QObject::connect(view, &GLViewer::mousePressed, &window, [&p, view, done](QMouseEvent* e) {
        const QPoint at = e->position().toPoint();
        shell::runHandler(p, [&] {
            views::viewer3DMouseDown(p, buttonOf(e), heldOf(e), at.x(), at.y(), {view->width(), view->height()});
        });
        done();
    });
    QObject::connect(view, &GLViewer::mouseMoved, &window, [&p, done](QMouseEvent* e) {
        const QPoint at = e->position().toPoint();
        shell::runHandler(p, [&] { views::viewer3DMouseMove(p, heldOf(e), at.x(), at.y()); });
        done();
    });
    QObject::connect(view, &GLViewer::mouseReleased, &window, [&p, done](QMouseEvent* e) {
        const QPoint at = e->position().toPoint();
        shell::runHandler(p, [&] { views::viewer3DMouseUp(p, buttonOf(e), heldOf(e), at.x(), at.y()); });
        done();
    });
}

// The accessory switches and overhang fields of the property panel.  A
// box's click arrives with the box already changed, so its state is the
// accessory's new one.
void registerAccessoryHandlers(Handlers& h, core::Planner& p) {
    using accessories::Accessory;
    const std::pair<const char*, Accessory> boxes[] = {{"cbSOCKEL", Accessory::Plinth},
                                                      {"cbAPL", Accessory::Worktop},
                                                      {"cbKRANZ", Accessory::Cornice},
                                                      {"cbLichtblende", Accessory::Pelmet}};
    for (const auto& [box, which] : boxes)
        h.set(QString::fromLatin1(box), QStringLiteral("Click"),
              [&p, name = QString::fromLatin1(box), which = which] {
                  accessories::switchAccessory(p, which, p.ui[name].checked);
              });
    const std::pair<const char*, void (*)(core::Planner&)> edits[] = {
        {"editSOCKELLINKS", accessories::editSOCKELLINKSChange}, {"editSOCKELRECHTS", accessories::editSOCKELLINKSChange},
        {"editSOCKELHINTEN", accessories::editSOCKELHINTENChange}, {"editAPLLINKS", accessories::editAPLLINKSChange},
        {"editAPLRECHTS", accessories::editAPLLINKSChange},       {"editAPLHINTEN", accessories::editAPLHINTENChange},
    };
    for (const auto& [name, handler] : edits)
        h.set(QString::fromLatin1(name), QStringLiteral("Change"), [&p, handler = handler] { handler(p); });
}

} // namespace

void registerHandlers(QtUi& ui, core::Planner& p, shell::Shell& s, MainWindow& window) {
    Handlers& h = ui.handlers;
    // Everything below reaches the planner's behaviour through runHandler.
    h.guard = [&p](const Handlers::Handler& handler) { shell::runHandler(p, handler); };
    const QString click = QStringLiteral("Click");

    // Start screen.
    h.set("buttonSTART", click, [&p] { shell::buttonSTARTClick(p); });
    h.set("buttonABBRUCH", click, [&p] { shell::buttonABBRUCHClick(p); });

    // Menu "Planung" and "Hilfe".
    h.set("Beenden1", click, [&s, &window] {
        if (shell::Beenden2Click(s))
            window.close();
    });
    h.set("OfflineHilfe1", click, [&s] { shell::CustomItem4Click(s); });
    h.set("Hndlersuche1", click, [&s] { shell::HaendlersucheClick(s); });
    h.set("ProblemeAnregungenWirfreuenunsaufIhreemail1", click, [&s] { shell::ProblemeAnregungenClick(s); });
    h.set("MausKommandos1", click, [&p] { shell::MausKommandos2Click(p); });
    h.set("TastaturKommandos1", click, [&p] { shell::TastaturKommandos2Click(p); });
    h.set("ber1", click, [&p] { shell::ber2Click(p); });

    // Undo and redo: one step per handled event that changed the plan's
    // records, taken when the event's state is shown, never while a mouse
    // button is held.
    auto history = std::make_shared<shell::PlanHistory>();
    auto* buttons = new HeldButtons(&window);
    QCoreApplication::instance()->installEventFilter(buttons);
    // Autosave: a copy of a changed plan at most every two minutes (the
    // timer looks when no event comes); at the first look after the set-up
    // copies left by a crashed planner are offered.
    const QByteArray seconds = qgetenv("QPL_AUTOSAVE_SECONDS");
    auto autosave = std::make_shared<shell::Autosave>(
        shell::recoveryFolder(), std::chrono::seconds(seconds.isEmpty() ? 120 : std::max(1, seconds.toInt())));
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [autosave] { autosave->discard(); });
    auto* autosaveTimer = new QTimer(&window);
    QObject::connect(autosaveTimer, &QTimer::timeout, &window, [&p, autosave, buttons] {
        if (p.setUpDone && p.catalog)
            shell::runHandler(p, [&] { autosave->tick(p, buttons->held()); });
    });
    autosaveTimer->start(5000);
    auto offered = std::make_shared<bool>(false);
    ui.binder.beforeShow = [&p, &ui, &window, history, buttons, autosave, offered] {
        // The plan's tables exist only once the set-up has opened them.
        if (!p.setUpDone || !p.catalog)
            return;
        shell::runHandler(p, [&] {
            history->afterEvent(p, buttons->held(), buttons->inputs());
            autosave->tick(p, buttons->held());
        });
        if (!*offered) {
            *offered = true;
            QTimer::singleShot(0, &window, [&p, &ui, history] {
                shell::runHandler(p, [&] {
                    if (shell::offerRecovery(p))
                        history->history().reset(p);
                });
                ui.binder.showState();
            });
        }
    };
    h.set("Rueckgaengig1", click, [&p, history] { history->undo(p); });
    h.set("Wiederholen1", click, [&p, history] { history->redo(p); });
    h.set("Neu2", click, [&p, history] { history->newPlan(p); });
    h.set("Speichern2", click, [&p] { plans::Speichern1Click(p); });
    h.set("Modellexportieren1", click, [&p] { output::Modellexportieren1Click(p); });
    h.set("ffnen2", click, [&p, history] { history->open(p); });
    h.set("optionOBJEKTEIGENSCHAFTEN", click, [&p] { editing::optionOBJEKTEIGENSCHAFTENClick(p); });

    // Tool buttons of the plan view; a turn click ends with the button's
    // mouse-up, which resets the group pivot's pending turn.
    h.set("buttonDREHLINKS", click, [&p] {
        editing::buttonDREHLINKSClick(p);
        editing::buttonDREHRECHTSMouseUp(p);
    });
    h.set("buttonDREHRECHTS", click, [&p] {
        editing::buttonDREHRECHTSClick(p);
        editing::buttonDREHRECHTSMouseUp(p);
    });
    h.set("button25LINKS", click, [&p] { editing::button25LINKSClick(p); });
    h.set("button25RECHTS", click, [&p] { editing::button25RECHTSClick(p); });
    h.set("button25back", click, [&p] { editing::button25backClick(p); });
    h.set("button25vor", click, [&p] { editing::button25vorClick(p); });
    h.set("buttonPAPIERKORB", click, [&p] { editing::buttonPAPIERKORBClick(p); });
    h.set("buttonHERSTELLERMASSE", click, [&p] { editing::buttonHERSTELLERMASSEClick(p); });

    // Number edits of the property panel (a change arrives after Enter, on
    // leaving the field or from the arrows).
    const QString change = QStringLiteral("Change");
    const std::pair<const char*, void (*)(core::Planner&)> edits[] = {
        {"editXPOS", editing::editXPOSChange},       {"editYPOS", editing::editYPOSChange},
        {"editZPOS", editing::editZPOSChange},       {"editROLLANGLE", editing::editROLLANGLEChange},
        {"editBREITE", editing::editBREITEChange},   {"editTIEFE", editing::editTIEFEChange},
        {"editHOEHE", editing::editHOEHEChange},
    };
    for (const auto& [name, handler] : edits)
        h.set(QString::fromLatin1(name), change, [&p, handler] { handler(p); });
    registerAccessoryHandlers(h, p);

    // Mouse in the plan view: plain event data to the plan-view handlers
    // (window y from the top, the held keys and buttons as one set).
    if (GLViewer* plan = window.viewer(QStringLiteral("viewerAUF"))) {
        auto held = [](const QMouseEvent* e) {
            editing::HeldSet h;
            const auto m = e->modifiers();
            const auto b = e->buttons();
            h.shift = m.testFlag(Qt::ShiftModifier);
            h.alt = m.testFlag(Qt::AltModifier);
            h.ctrl = m.testFlag(Qt::ControlModifier);
            h.left = b.testFlag(Qt::LeftButton);
            h.right = b.testFlag(Qt::RightButton);
            h.middle = b.testFlag(Qt::MiddleButton);
            return h;
        };
        auto button = [](const QMouseEvent* e) {
            switch (e->button()) {
            case Qt::RightButton:
                return editing::MouseButton::Right;
            case Qt::MiddleButton:
                return editing::MouseButton::Middle;
            default:
                return editing::MouseButton::Left;
            }
        };
        auto size = [plan] { return platform::scene::ViewSize{plan->width(), plan->height()}; };
        // The views are drawn by the check that follows every event.
        auto done = [&ui] { ui.binder.showState(); };
        QObject::connect(plan, &GLViewer::mousePressed, &window, [&p, plan, held, button, size, done](QMouseEvent* e) {
            const QPoint at = e->position().toPoint();
            shell::runHandler(p, [&] { editing::viewerAUFMouseDown(p, button(e), held(e), at.x(), at.y(), size()); });
            done();
        });
        QObject::connect(plan, &GLViewer::mouseMoved, &window, [&p, held, size, done](QMouseEvent* e) {
            const QPoint at = e->position().toPoint();
            shell::runHandler(p, [&] { editing::viewerAUFMouseMove(p, held(e), at.x(), at.y(), size()); });
            done();
        });
        QObject::connect(plan, &GLViewer::mouseReleased, &window, [&p, held, button, size, done](QMouseEvent* e) {
            const QPoint at = e->position().toPoint();
            shell::runHandler(p, [&] { editing::viewerAUFMouseUp(p, button(e), held(e), at.x(), at.y(), size()); });
            done();
        });

        // The measuring frame of a rubber band: texts placed before the
        // render, the blue outline drawn over the picture.
        auto frame = std::make_shared<std::optional<QRect>>();
        plan->view().beforeRender = [&p, plan, frame] {
            // Only the scene is read here; should it fail, the frame goes
            // without its measures.  Lengths use the interface language's separator.
            const QLocale language(p.curSPRACHE == QLatin1String("D") ? QLocale::German : QLocale::English);
            try {
                *frame = views::viewerAUFAfterRender(p, {plan->width(), plan->height()}, language);
            } catch (const std::exception&) {
                frame->reset();
            }
        };
        plan->view().frame = [frame] { return *frame; };
        plan->view().frameColor = Qt::blue;

        // A drag from the selector: once the pointer is over the plan view the
        // article is built there and dragged on like a left drag in the view.
        window.selector()->dragOn = [&p, plan, size, done](QPoint global, Qt::KeyboardModifiers keys, bool released) {
            if (!plan->isVisible())
                return;
            const QPoint at = plan->mapFromGlobal(global);
            const bool dropped = !p.flagSELEKTORZIEHEN;
            if (!dropped && !plan->rect().contains(at))
                return;
            editing::HeldSet held = heldKeys(keys);
            shell::runHandler(p, [&] {
                if (released) {
                    if (dropped)
                        editing::viewerAUFMouseUp(p, editing::MouseButton::Left, held, at.x(), at.y(), size());
                } else {
                    held.left = true;
                    editing::viewerAUFMouseMove(p, held, at.x(), at.y(), size());
                }
            });
            done();
        };
    }

    // Modes.
    h.set("buttonPLANEN", click, [&p] { views::buttonPLANENClick(p); });

    // Output: the printed article list, the full-screen sheet and pictures.
    auto port = std::make_shared<output::OutputPort>(makeOutputPort(window, p));
    h.set("buttonARTIKELLISTE", click, [&p, port] { output::buttonARTIKELLISTEClick(p, *port); });
    h.set("buttonFULLSCREENDRUCK", click, [&p, port] { output::buttonFULLSCREENDRUCKClick(p, *port); });
    h.set("buttonFULLSCREENSAVE", click, [&p, port] { output::buttonFULLSCREENSAVEClick(p, *port); });

    // Room panel.
    h.set("buttonGENERIERERAUM", click, [&p] { room::buttonGENERIERERAUMClick(p); });

    // Trees.
    for (const char* tree : {"tvPLANEN", "tv3D"}) {
        const QString name = QString::fromLatin1(tree);
        h.set(name, QStringLiteral("Select"),
              [&p, name] { catalog::tvPLANENItemSelectedChange(p, name, p.ui[name].selectedNode); });
        h.set(name, QStringLiteral("Check"), [&p, &ui, name] { catalog::tvPLANENItemChecked(p, name, ui.binder.lastNode()); });
    }
    h.set("tvPLANEN", click, [&p] { catalog::tvPLANENClick(p); });
    h.set("tv3D", click, [&p] { catalog::tv3DClick(p); });

    // Selector and search.
    SelectorWidget* selector = window.selector();
    h.set("ScrollBar1", QStringLiteral("Change"), [&p, selector] {
        catalog::ScrollBar1Change(p, selector->model());
        selector->update();
    });
    // The search runs when its text changes and when the field is entered.
    for (const char* event : {"Change", "FocusIn"})
        h.set("editMATCHCODE", QString::fromLatin1(event), [&p, selector] {
            catalog::editMATCHCODEChange(p);
            selector->update();
        });
    selector->afterInput = [&ui] { ui.binder.showState(); };
    // A click on a colour, front or handle entry applies it.
    selector->model().materialClick = [](core::Planner& planner) { views::selectorClick3D(planner); };

    // ---- 3D view: mode buttons, full screen, camera and light resets, the
    // shadow and light options, the light window's sliders and the Caster
    // preview, and what runs before each 3D render.
    h.set("button3D", click, [&p] { views::button3DClick(p); });
    h.set("buttonVOLLBILD", click, [&p] { views::buttonVOLLBILDClick(p); });
    h.set("buttonBACK", click, [&p] { views::buttonBACKClick(p); });
    h.set("Kameraszurcksetzen1", click, [&p] { views::CustomItem6Click(p); });
    h.set("LichterundSchattenzurcksetzen1", click, [&p] { views::CustomItem7Click(p); });
    h.set("optionDYNSCHATT", click, [&p] { views::optionDYNSCHATTClick(p); });
    h.set("optionLICHTFENSTER", click, [&p] { views::optionLICHTFENSTERClick(p); });
    h.set("optionHIDEHAENGER", click, [&p] { views::optionHIDEHAENGERClick(p); });
    h.set("buttonFRONT1", click, [&p] { views::buttonFRONT1Click(p); });
    h.set("buttonFRONT2", click, [&p] { views::buttonFRONT2Click(p); });
    h.set("buttonANSCHLAG", click, [&p] { views::buttonANSCHLAGClick(p); });
    h.set("PassendeUmfeldfarbenzurFront1", click, [&p] { materials::PassendeUmfeldfarbenzurFront1Click(p); });
    const std::pair<const char*, void (*)(core::Planner&)> lightSliders[] = {
        {"AlphaBar", views::AlphaBarChange},
        {"trackbarLICHTX", views::trackbarLICHTXChange},
        {"trackbarLICHTZ", views::trackbarLICHTZChange},
        {"trackbarAUSBLENDEN", views::trackbarAUSBLENDENChange},
    };
    for (const auto& [name, handler] : lightSliders)
        h.set(QString::fromLatin1(name), change, [&p, handler] { handler(p); });
    if (GLViewer* caster = window.viewer(QStringLiteral("Caster"))) {
        auto last = std::make_shared<QPoint>();
        QObject::connect(caster, &GLViewer::mousePressed, &window, [&p, &ui](QMouseEvent*) {
            views::CasterMouseDown(p);
            ui.binder.showState();
        });
        QObject::connect(caster, &GLViewer::mouseMoved, &window, [&p, caster, last](QMouseEvent* e) {
            views::CasterButtons held;
            held.left = e->buttons().testFlag(Qt::LeftButton);
            held.right = e->buttons().testFlag(Qt::RightButton);
            held.middle = e->buttons().testFlag(Qt::MiddleButton);
            held.shift = e->modifiers().testFlag(Qt::ShiftModifier);
            held.ctrl = e->modifiers().testFlag(Qt::ControlModifier);
            held.alt = e->modifiers().testFlag(Qt::AltModifier);
            const QPoint at = e->position().toPoint();
            views::CasterMouseMove(p, *last, held, at.x(), at.y());
            caster->refresh();
        });
        QObject::connect(caster, &GLViewer::mouseReleased, &window, [&p, &ui](QMouseEvent*) {
            views::CasterMouseUp(p);
            ui.binder.showState();
        });
    }
    if (GLViewer* view3D = window.viewer(QStringLiteral("viewer3D"))) {
        view3D->view().beforeRender = [&p] { views::viewer3DBeforeRender(p); };
        connect3DView(p, ui, window, view3D);
    }
    h.set("button3Dup", click, [&p] { views::button3DupClick(p); });
    h.set("button3Ddown", click, [&p] { views::button3DdownClick(p); });
    h.set("button3Dlinks", click, [&p] { views::button3DlinksClick(p); });
    h.set("button3Drechts", click, [&p] { views::button3DrechtsClick(p); });
    h.set("buttonPAPIERKORB3D", click, [&p] { views::buttonPAPIERKORB3DClick(p); });
    // Maintenance mode only (the button is hidden otherwise).
    h.set("buttonUPDATE", click, [&p] { articles::buttonUPDATEClick(p); });

    // Keys of the window (key preview) and the wheel over it; the views follow
    // through the check after the event.
    editing::KeyTargets keys;
    keys.befehl_1 = [](core::Planner& planner) { shell::befehl_1(planner); };
    keys.SAVEAUFRISS = [port](core::Planner& planner) { output::SAVEAUFRISS(planner, *port); };
    keys.CSV = output::CSV;
    // 3D view keys: Enter in the search field, F9, F12, H.
    keys.PHOTOMODUS = [](core::Planner& planner) { views::PHOTOMODUS(planner); };
    keys.optionDYNSCHATTClick = views::optionDYNSCHATTClick;
    keys.buttonPAPIERKORB3DClick = views::buttonPAPIERKORB3DClick;
    keys.optionLICHTFENSTERClick = views::optionLICHTFENSTERClick;
    keys.optionHIDEHAENGERClick = views::optionHIDEHAENGERClick;
    keys.redo = [history](core::Planner& planner) { history->redo(planner); };
    window.keyPreview = [&p, keys](QKeyEvent* e) {
        shell::runHandler(p, [&] { editing::FormKeyDown(p, e->key(), heldKeys(e->modifiers()), keys); });
        return false; // the focused control still gets the key
    };
    window.keyRelease = [&p](QKeyEvent* e) {
        shell::runHandler(p, [&] { editing::FormKeyUp(p, e->key(), heldKeys(e->modifiers())); });
    };
    window.wheelPreview = [&p](QWheelEvent* e) {
        const int delta = e->angleDelta().y();
        bool used = false;
        if (delta != 0)
            shell::runHandler(p, [&] { used = editing::MouseWheelHandler(p, delta); });
        return used;
    };
}

} // namespace app
