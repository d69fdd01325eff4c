// The handler table: start screen, main menu, mode buttons, trees, selector
// and search.  Commands of later work are not listed and stay disabled.
#include "app/handler_table.h"

#include "app/main_window.h"
#include "app/qt_ui.h"
#include "app/selector_widget.h"
#include "catalog/selector_handlers.h"
#include "catalog/selector_queries.h"
#include "catalog/tree_handlers.h"
#include "core/planner.h"
#include "app/viewer/gl_viewer.h"
#include "articles/catalog_refresh.h"
#include "editing/plan_keys.h"
#include "editing/plan_mouse.h"
#include "editing/property_panel.h"
#include "editing/tool_buttons.h"
#include "materials/selector_click.h"
#include "plans/plan_commands.h"
#include "plans/opening/plan_open.h"
#include "room/room_generation.h"
#include "shell/handler_guard.h"
#include "shell/help_commands.h"
#include "shell/shell.h"
#include "shell/start_screen.h"
#include "shell/window_handlers.h"
#include "views/edit3d.h"
#include "views/measuring_frame.h"
#include "views/lights.h"
#include "views/photo_mode.h"
#include "views/plan_mode.h"
#include "views/view_modes.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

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

    h.set("Neu2", click, [&p] { plans::Neu1Click(p); });
    h.set("Speichern2", click, [&p] { plans::Speichern1Click(p); });
    h.set("ffnen2", click, [&p] { plans::ffnen1Click(p); });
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
        plan->view().afterRender = [frame](QPainter& painter, QSize) {
            if (!*frame)
                return;
            painter.setPen(QPen(Qt::blue, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect((*frame)->adjusted(0, 0, -1, -1));
        };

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
    // 3D view keys: Enter in the search field, F9, F12, H.
    keys.PHOTOMODUS = [](core::Planner& planner) { views::PHOTOMODUS(planner); };
    keys.optionDYNSCHATTClick = views::optionDYNSCHATTClick;
    keys.buttonPAPIERKORB3DClick = views::buttonPAPIERKORB3DClick;
    keys.optionLICHTFENSTERClick = views::optionLICHTFENSTERClick;
    keys.optionHIDEHAENGERClick = views::optionHIDEHAENGERClick;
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
