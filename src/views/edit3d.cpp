// The 3D view's mouse and tool buttons.  The buttons run no collision check
// and change no highlight colour: in the 3D view the selection is the box.
#include "views/edit3d.h"

#include "catalog/catalog_access.h"
#include "editing/article_search.h"
#include "editing/plan_copy.h"
#include "editing/property_panel.h"
#include "editing/snapping.h"
#include "editing/tool_buttons.h"
#include "platform/media/jpeg_codec.h"
#include "platform/pick/picker.h"
#include "plans/pos_record.h"
#include "room/window_mirror.h"
#include "selection/selection.h"
#include "views/lights.h"
#include "views/photo_mode.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace views {

using platform::scene::SceneObject;

namespace {

const QString k3DView = QStringLiteral("viewer3D");

void unmark(core::Planner& p) {
    p.MARKER3D->moveTo(p.Raum);
    p.MARKER3D->visible = false;
}

void setCursor(core::Planner& p, Qt::CursorShape shape) {
    auto& view = p.ui[k3DView];
    if (view.cursor == shape)
        return;
    view.cursor = shape;
    view.touch();
}

// Shift held at a tool button: the copy takes the selection's place and is
// what the button then moves.  It gets the photo look at once and the
// marker; its front button (front 1, a fresh POS record) follows with the
// updatePOS after the move.
void copyFirstWhenShift(core::Planner& p) {
    if (!p.tasteSHIFT)
        return;
    editing::copyAtPress(p);
    p.flagNEUBERECHNEN = true;
    PHOTOMODUS(p);
    if (p.selARTIKEL)
        editing::markIn3D(p, p.selARTIKEL);
    editing::HIDEUH(p);
}

void raise(core::Planner& p, float direction) {
    if (!p.selARTIKEL)
        return;
    const std::optional<float> s = editing::stepValue(p.ui["edit3dupdown"].text);
    if (!s)
        return;
    schattenaus(p);
    p.flagGEAENDERT = true;
    copyFirstWhenShift(p);
    SceneObject* article = p.selARTIKEL;
    float z = article->position().z + direction * *s;
    if (z < 0 && !p.flagPROFI)
        z = 0;
    article->setPositionZ(z);
    p.startTimer1();
    editing::updatePOS(p);
    p.ui.repaint(k3DView);
}

void shiftSideways(core::Planner& p, float direction) {
    if (!p.selARTIKEL)
        return;
    const std::optional<float> s = editing::stepValue(p.ui[p.tasteALT ? "editMOVE" : "edit3DMove"].text);
    if (!s)
        return;
    p.flagGEAENDERT = true;
    schattenaus(p);
    p.startTimer1();
    copyFirstWhenShift(p);
    SceneObject* article = p.selARTIKEL;
    if (p.tasteALT) {
        article->slide(direction * *s);
    } else {
        const SideStep step = sideStepFor(p.Blickfang->turnAngle());
        const float by = direction * step.sign * *s;
        const glm::vec3 at = article->position();
        if (step.axis == SideStep::X)
            article->setPositionX(at.x + by);
        else if (step.axis == SideStep::Y)
            article->setPositionY(at.y + by);
    }
    editing::updatePOS(p);
    p.ui.repaint(k3DView);
}

// Ctrl+press on a mesh or box: its name and height, then a picture of the
// user's own for it.  The object gets its own copy of the EIGEN material,
// so the picture shows on this object only; a file that cannot be read as a
// JPEG is reported and the object stays as it was.
void pictureOnObject(core::Planner& p, SceneObject* object) {
    using platform::scene::Kind;
    if (object->kind() != Kind::FreeForm && object->kind() != Kind::Box)
        return;
    p.ui.message(object->name + " " + QString::number(object->position().z));
    core::FileDialog dialog;
    dialog.title = p.text(QStringLiteral("Bild wählen"), QStringLiteral("Choose a picture"));
    dialog.filter = QStringLiteral("JPEG-Grafikdatei (*.jpg *.jpeg)");
    const std::optional<QString> file = p.ui.openFile(dialog);
    if (!file)
        return;
    SceneObject* eigen = p.templateCube(QStringLiteral("EIGEN"));
    if (!eigen)
        return;
    QImage picture;
    QFile in(*file);
    try {
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error("unreadable");
        picture = platform::media::decodeJpeg(in.readAll());
    } catch (const std::exception&) {
        p.ui.message(p.text(QStringLiteral("Das Bild kann nicht geladen werden: ") + *file,
                            QStringLiteral("The picture cannot be loaded: ") + *file));
        return;
    }
    platform::scene::Material material = eigen->material().effective();
    material.texture.setImage(picture);
    object->material().clearLibraryReference();
    object->material().own() = material;
    p.ui.repaint(k3DView);
}

} // namespace

SideStep sideStepFor(float blickfangTurn) {
    const float a = platform::scene::normalizeAngle(blickfangTurn);
    if (a >= -90 && a < 0)
        return {SideStep::X, -1};
    if (a >= -180 && a < -90)
        return {SideStep::Y, +1};
    if (a >= 90 && a < 180)
        return {SideStep::X, +1};
    if (a >= 0 && a < 90)
        return {SideStep::Y, -1};
    return {};
}

void viewer3DMouseDown(core::Planner& p, MouseButton, HeldSet shift, int X, int Y, ViewSize view) {
    editing::focusControl(p, k3DView);
    schattenaus(p);
    p.ui.repaint(k3DView);
    // Shadows stay off while the viewpoint moves.
    p.Timer1Enabled = false;
    p.mausLETZT = QPoint(X, Y);
    if (!p.ui["Planung1"].visible)
        return; // full screen: navigate only

    selection::DEMARKIEREN(p);
    SceneObject* hit = platform::pick::pickObject(p.GLScene1, *p.cam3D, view, X, editing::fromBottom(view, Y),
                                                  {p.SPOTLICHT01});
    if (!hit)
        return;
    if (shift.ctrl)
        pictureOnObject(p, hit);
    if (hit->parent() && hit->parent()->name.contains(QLatin1String("ARTIKEL")))
        hit = hit->parent();
    p.MARKER3D->material().own().front.emission = {0, 0.5f, 0, 1};
    if (hit->name.contains(QLatin1String("ARTIKEL"))) {
        p.selARTIKEL = hit;
        editing::markIn3D(p, hit);
        editing::updatePOS(p);
        p.hoeheOBERKANTE = hit->position().z + catalog::INFO(p, hit, "HOEHE").toFloat();
        editing::showArticleStatus(p, hit);
    } else {
        unmark(p);
        p.selARTIKEL = nullptr;
    }
}

void viewer3DMouseMove(core::Planner& p, HeldSet shift, int X, int Y) {
    p.mausDELTA = p.mausLETZT - QPoint(X, Y);
    const auto dX = static_cast<float>(p.mausDELTA.x()), dY = static_cast<float>(p.mausDELTA.y());
    SceneObject* pivot = p.Blickfang;
    if (shift.right) {
        pivot->setTurnAngle(pivot->turnAngle() + 0.3f * dX);
        p.cam3D->setPitchAngle(p.cam3D->pitchAngle() + 0.2f * dY);
    }
    if (shift == HeldSet{.left = true}) {
        p.flagGEAENDERT = true;
        pivot->setTurnAngle(pivot->turnAngle() + 0.3f * dX);
        pivot->move(-dY);
    }
    if (shift == HeldSet{.shift = true, .left = true} || shift == HeldSet{.middle = true}) {
        p.flagGEAENDERT = true;
        pivot->lift(dY);
        pivot->setPositionY(std::clamp(pivot->position().y, kLowestViewpoint, kHighestViewpoint));
        pivot->slide(dX);
        setCursor(p, Qt::SizeVerCursor);
    }
    p.mausLETZT = QPoint(X, Y);
}

void viewer3DMouseUp(core::Planner& p, MouseButton, HeldSet, int, int) {
    setCursor(p, Qt::SizeAllCursor);
    room::FENSTERMIRROR(p);
    p.startTimer1();
}

void button3DupClick(core::Planner& p) { raise(p, +1); }
void button3DdownClick(core::Planner& p) { raise(p, -1); }
void button3DlinksClick(core::Planner& p) { shiftSideways(p, +1); }
void button3DrechtsClick(core::Planner& p) { shiftSideways(p, -1); }

void buttonPAPIERKORB3DClick(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    p.flagGEAENDERT = true;
    // The marker lives on after the article.
    unmark(p);
    for (int i = article->count() - 1; i >= 0; --i)
        if (article->child(i)->name.contains(QLatin1String("NISCHENLICHT")))
            article->child(i)->destroy();
    plans::deletePOS(p, article);
    article->destroy();
    p.selARTIKEL = nullptr;
    p.startTimer1();
    selection::DEMARKIEREN(p);
    p.ui.repaint(k3DView);
}

} // namespace views
