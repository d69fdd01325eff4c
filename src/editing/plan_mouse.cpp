// Plan-view gestures, step by step in the order the planner has always run
// them.
#include "editing/plan_mouse.h"

#include "catalog/catalog_access.h"
#include "editing/article_drop.h"
#include "editing/article_search.h"
#include "selection/collision_handlers.h"
#include "selection/highlight.h"
#include "editing/property_panel.h"
#include "editing/tool_buttons.h"
#include "room/wall_distance.h"
#include "editing/plan_copy.h"
#include "selection/selection.h"
#include "editing/snapping.h"
#include "platform/pick/picker.h"

#include <cmath>
#include <cstdlib>

namespace editing {

using platform::scene::SceneObject;

namespace {

// The plan view's control name, used both as the focus name and as the repaint target.
const QString kPlanView = QStringLiteral("viewerAUF");

// The second light's marker sphere hangs over the room centre, drawn but
// not a thing the user places: clicks go through it.
platform::pick::Ignored notPicked(const core::Planner& p) { return {p.SPOTLICHT01}; }

// Makes the article the selection and sets hoeheOBERKANTE to its z plus the catalog HOEHE (z 0,
// HOEHE 85 gives 85). Only an exact Shift+left copies: copyAtPress replaces the selection with the
// copy, so the drag that follows moves the copy. flagKOPIEREN then keeps dragStep from turning it
// at walls.
void selectAt(core::Planner& p, SceneObject* article, HeldSet shift) {
    p.selARTIKEL = article;
    selection::setHighlight(article, selection::kSelectedColour);
    p.hoeheOBERKANTE = article->position().z + catalog::INFO(p, article, "HOEHE").toFloat();
    if (shift == HeldSet{.shift = true, .left = true}) {
        copyAtPress(p);
        p.flagKOPIEREN = true;
    } else {
        p.flagKOPIEREN = false;
    }
    // Reads p.selARTIKEL rather than article because copyAtPress may have replaced the selection.
    showArticleStatus(p, p.selARTIKEL);
    room::ZEIGEWANDABSTAND(p);
}

// The middle button drags the room along; a jump of 20 pixels or more on an
// axis (such as the first move after a press, when mausLETZT holds
// centimetres) is dropped.
void pan(core::Planner& p) {
    // Runs before viewerAUFMouseMove recomputes mausDELTA, so it uses the previous move's delta.
    // For example, a delta of (4, -2) moves the camera by +6 in x and -3 in z.
    glm::vec3 pos = p.camAUF->position();
    if (std::abs(p.mausDELTA.x()) < 20)
        pos.x += 1.5f * static_cast<float>(p.mausDELTA.x());
    if (std::abs(p.mausDELTA.y()) < 20)
        pos.z += 1.5f * static_cast<float>(p.mausDELTA.y());
    p.camAUF->setPosition(pos);
}

void rubberBand(core::Planner& p, int X, int Y, ViewSize view) {
    // An end equal to the start on either axis is pushed out by one pixel so the box is never
    // empty: a press at (100,50) and a move to (100,80) give an end of (101,80).
    QPoint end(X, Y);
    if (end.x() == p.rahmenANFANG.x())
        end.rx() += 1;
    if (end.y() == p.rahmenANFANG.y())
        end.ry() += 1;
    p.rahmenENDE = end;
    selection::DEMARKIEREN(p);
    p.ui.repaint(kPlanView);
    const auto hits =
        platform::pick::pickObjects(p.GLScene1, *p.camAUF, view, p.rahmenANFANG.x(), fromBottom(view, p.rahmenANFANG.y()),
                                    p.rahmenENDE.x(), fromBottom(view, p.rahmenENDE.y()), notPicked(p));
    // Every hit goes into the group, floor and walls included; only ARTIKEL hits are tinted, and
    // groupArticles filters the rest out later. The group is rebuilt from scratch on each move.
    std::vector<core::ObjectRef<>> group;
    group.reserve(hits.size());
    for (SceneObject* o : hits) {
        group.emplace_back(o);
        if (o->name.contains("ARTIKEL"))
            selection::setHighlight(o, selection::kGroupColour);
    }
    p.selGRUPPE = std::move(group);
}

// Moves the article by the change in the EPSILON-truncated room point since the previous move
// (mausWELT). Room depth grows as scene y falls, so the depth change is subtracted: from (100,50)
// to (103,52) adds 3 to x and subtracts 2 from y.
void dragStep(core::Planner& p, RoomPoint pt) {
    SceneObject* article = p.selARTIKEL;
    HIDEUH(p);
    p.flagGEAENDERT = true;
    const QPoint rounded = roundedCm(pt);
    // Press and earlier drag steps store mausLETZT in whole centimetres, so flagBEWEGT is set once
    // the rounded point leaves that centimetre. From then on the position is also truncated to
    // EPSILON.
    if (rounded != p.mausLETZT)
        p.flagBEWEGT = true;
    const QPointF now = truncatedToEpsilon(p, pt);
    glm::vec3 pos = article->position();
    pos.x += static_cast<float>(now.x()) - static_cast<float>(p.mausWELT.x());
    pos.y -= static_cast<float>(now.y()) - static_cast<float>(p.mausWELT.y());
    if (p.flagBEWEGT) {
        pos.x = truncateTo(pos.x, p.EPSILON);
        pos.y = truncateTo(pos.y, p.EPSILON);
    }
    article->setPosition(pos);
    p.flagGEFANGEN = false;
    // Right drags and copies skip wall turning. Object snap needs the option, a left drag and real
    // movement.
    if (!p.flagRECHTSZIEHEN && !p.flagKOPIEREN)
        runWallTurning(p);
    if (!p.flagRECHTSZIEHEN && p.ui["optionOBJEKTFANG"].checked && p.flagBEWEGT)
        runObjectSnap(p);
    p.ui.repaint(kPlanView);
    room::ZEIGEWANDABSTAND(p);
    // Stored in centimetres, so the next step compares centimetres with centimetres.
    p.mausLETZT = rounded;
}

void hideControl(core::Planner& p, const char* name) {
    auto& c = p.ui[name];
    c.visible = false;
    c.touch();
}

// Articles named with "xx" go back onto the wall behind them.
void wallSnap(core::Planner& p, SceneObject* article) {
    // Only the exact angles 0, -90, ±180 and 90 snap, each setting one coordinate onto the wall
    // line at 0, raumBREITE or -raumTIEFE. Any other turn leaves the article where it is.
    const float angle = article->rollAngle();
    if (angle == 0)
        article->setPositionY(0);
    else if (angle == -90)
        article->setPositionX(p.raumBREITE);
    else if (std::fabs(angle) == 180)
        article->setPositionY(-p.raumTIEFE);
    else if (angle == 90)
        article->setPositionX(0);
}

} // namespace

void viewerAUFMouseDown(core::Planner& p, MouseButton button, HeldSet shift, int X, int Y, ViewSize view) {
    p.flagNEUPLATZIEREN = true;
    // Shift+right only shows a hint that copying uses the left button; the press then goes on as a
    // normal right press.
    if (shift == HeldSet{.shift = true, .right = true})
        p.ui.message(p.text("Objekte kopieren mit linker Maustaste!", "Please copy objects with left mouse button!"));
    p.flagRECHTSZIEHEN = button == MouseButton::Right;
    focusControl(p, kPlanView);
    selection::DEMARKIEREN(p);
    p.mausLETZT = roundedCm(pointerToRoom(p, view, X, Y));
    // A press with neither left nor right held (a middle press) stops after setting focus,
    // clearing marks and storing the centimetre point.
    if (!shift.left && !shift.right)
        return;

    SceneObject* hit = platform::pick::pickObject(p.GLScene1, *p.camAUF, view, X, fromBottom(view, Y), notPicked(p));
    if (hit && hit->name.contains("ARTIKEL"))
        selectAt(p, hit, shift);
    else if (hit)
        selection::DEMARKIEREN(p);
    // A press on the floor or on nothing starts a rubber band of zero size at the press pixel.
    if (!hit || hit->name.contains("BODEN")) {
        p.rahmenANFANG = p.rahmenENDE = QPoint(X, Y);
        p.flagRAHMEN = true;
    }
}

void viewerAUFMouseMove(core::Planner& p, HeldSet shift, int X, int Y, ViewSize view) {
    if (!shift.empty())
        focusControl(p, kPlanView);
    if (shift == HeldSet{.middle = true})
        pan(p);
    const RoomPoint pt = pointerToRoom(p, view, X, Y);
    if (p.flagRAHMEN && shift == HeldSet{.left = true})
        rubberBand(p, X, Y, view);
    // This is a pixel difference only when mausLETZT holds the previous pixel (after a non-drag
    // move). After a press or a drag step it holds centimetres, which is why pan drops jumps of 20
    // or more.
    p.mausDELTA = p.mausLETZT - QPoint(X, Y);
    if (shift == HeldSet{.left = true} && p.flagSELEKTORZIEHEN)
        dropFromSelector(p, pt);

    // Any left or right drag with a selection counts, whatever other keys are held.
    const bool dragging = (shift.left || shift.right) && p.selARTIKEL;
    if (dragging)
        dragStep(p, pt);
    else
        p.mausLETZT = QPoint(X, Y);
    // Always refreshed, so the next drag step measures from this point.
    p.mausWELT = truncatedToEpsilon(p, pt);
}

void viewerAUFMouseUp(core::Planner& p, MouseButton button, HeldSet shift, int X, int Y, ViewSize view) {
    auto& turnLeft = p.ui["buttonDREHLINKS"];
    // The turn-left button is enabled only while no group selection exists.
    turnLeft.enabled = !p.selGRUPPE.has_value();
    turnLeft.touch();

    HIDEUH(p);
    p.flagNEUPLATZIEREN = false;
    p.HudTextX->visible = false;
    p.HudTextY->visible = false;
    p.flagKOPIEREN = false;
    p.flagRAHMEN = false;

    // The band's middle pixel, with half the span rounded half-even: a start of 100 and an end of
    // 151 give 25.5, rounded to 26, so 126. The pivot goes to that room point truncated to 2.5 cm
    // steps and keeps its own y.
    const QPoint middle(p.rahmenANFANG.x() + roundHalfEven((p.rahmenENDE.x() - p.rahmenANFANG.x()) / 2.0f),
                        p.rahmenANFANG.y() + roundHalfEven((p.rahmenENDE.y() - p.rahmenANFANG.y()) / 2.0f));
    const RoomPoint pivot = pointerToRoom(p, view, middle.x(), middle.y());
    p.FreeFormGROUP->setPosition({truncateTo(pivot.x, 2.5f), p.FreeFormGROUP->position().y, truncateTo(pivot.d, 2.5f)});
    p.ui.repaint(kPlanView);

    // The synthetic release is sent as Left, so this branch runs only once. The steps below run
    // only in that left release.
    if (button == MouseButton::Right) {
        // The left click that follows a right release, at the pointer and
        // with the keys still held.
        HeldSet press = shift;
        press.right = false;
        press.left = true;
        HeldSet release = press;
        release.left = false;
        viewerAUFMouseDown(p, MouseButton::Left, press, X, Y, view);
        viewerAUFMouseUp(p, MouseButton::Left, release, X, Y, view);
        return;
    }

    hideControl(p, "panelABSTANDOBEN");
    hideControl(p, "panelABSTANDLINKS");
    if (p.selARTIKEL && p.selARTIKEL->name.contains("xx") && p.ui["optionWANDSNAP"].checked)
        wallSnap(p, p.selARTIKEL);
    // Dragged more than 65 past raumBREITE in x, or past -(raumTIEFE + 65) in y, the article goes
    // to the trash.
    if (p.selARTIKEL && (p.selARTIKEL->position().x > p.raumBREITE + 65 ||
                         p.selARTIKEL->position().y < -(p.raumTIEFE + 65)))
        buttonPAPIERKORBClick(p);
    if (p.selARTIKEL)
        updatePOS(p);
    // Snaps once more on release, and only if the drag actually moved.
    if (p.ui["optionOBJEKTFANG"].checked && p.flagBEWEGT)
        runObjectSnap(p);
    selection::runCollisionWarning(p);
}

} // namespace editing
