// Lights and shadows.
#include "views/lights.h"

#include "catalog/tree_handlers.h"
#include "core/canvas_text.h"
#include "core/planner.h"

#include <algorithm>
#include <cmath>

namespace views {

using platform::scene::Kind;
using platform::scene::SceneObject;
using platform::scene::ShadowVolume;

namespace {

// Articles are told apart from the other children of FreeForm1 only by "ARTIKEL" in their name.
bool isArticle(const SceneObject* o) { return o->name.contains(QLatin1String("ARTIKEL")); }

// Only the article's direct parts are checked: one FreeForm part with the hint "EIGENILUM" is
// enough to count the whole article as self-illuminated.
bool selfIlluminated(const SceneObject* article) {
    for (int j = 0; j < article->count(); ++j) {
        const SceneObject* part = article->child(j);
        if (part->kind() == Kind::FreeForm && part->hint == QLatin1String("EIGENILUM"))
            return true;
    }
    return false;
}

void stopTimer1(core::Planner& p) { p.Timer1Enabled = false; }

// std::nearbyint rounds to the nearest integer and, under the default rounding mode, ties go to
// the even one: 2.5 gives 2 and 3.5 gives 4.
float roundHalfEven(float v) { return std::nearbyint(v); }

} // namespace

// Counts down, so an article that moves out of FreeForm1 does not shift the children still to be
// visited.
void moveSelfIlluminated(core::Planner& p) {
    for (int i = p.FreeForm1->count() - 1; i >= 0; --i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (isArticle(article) && selfIlluminated(article))
            article->moveTo(p.freeformSELFILUM);
    }
}

// Does its work only with optionDYNSCHATT checked and the 3D view visible, but repaints the view
// in every case. The notice is drawn near the centre: an 800×600 view gives x = 400 − 70 = 330 and
// y = 300.
void schattenein(core::Planner& p) {
    if (p.ui["optionDYNSCHATT"].checked && p.ui["viewer3D"].visible) {
        const QRect& view = p.ui["viewer3D"].geometry;
        core::CANVASTEXT(p.ui, QStringLiteral("viewer3D"),
                         static_cast<int>(roundHalfEven(view.width() / 2.0f)) - 70,
                         static_cast<int>(roundHalfEven(view.height() / 2.0f)),
                         p.text(QStringLiteral("Berechne Schatten..."), QStringLiteral("calculating shadows...")), 16,
                         0, Qt::yellow);
        // Self-illuminated articles are parked under freeformSELFILUM while shadows are on.
        // schattenaus moves them back.
        moveSelfIlluminated(p);
        for (int i = 0; i < p.FreeForm1->count(); ++i) {
            SceneObject* article = p.FreeForm1->child(i);
            for (int j = 0; j < article->count(); ++j) {
                SceneObject* part = article->child(j);
                // Parts whose name holds both "APL" and "FLARE" are hidden while shadows are on.
                // schattenaus shows them again.
                if (part->name.contains(QLatin1String("APL")) && part->name.contains(QLatin1String("FLARE")))
                    part->visible = false;
            }
        }
        for (int i = 0; i < p.FreeForm1->count(); ++i) {
            SceneObject* article = p.FreeForm1->child(i);
            for (int j = 0; j < article->count(); ++j) {
                SceneObject* part = article->child(j);
                // These parts stop casting shadows.
                if (part->name.contains(QLatin1String("TBL90")) || part->name.contains(QLatin1String("KRISTALLKUGEL")) ||
                    part->name.contains(QLatin1String("BALKENH")))
                    p.GLShadowVolume1->removeCaster(part);
            }
        }
        p.GLShadowVolume1->mode = ShadowVolume::Mode::Darkening;
    }
    p.ui.repaint(QStringLiteral("viewer3D"));
}

// Undoes schattenein whatever the option says, so callers run it before changing the scene. It
// counts down because each moveTo takes a child out of freeformSELFILUM. Every "LICHTFLARE" part
// and every "APL…FLARE" part is made visible, even ones that schattenein never hid.
void schattenaus(core::Planner& p) {
    for (int i = p.freeformSELFILUM->count() - 1; i >= 0; --i)
        p.freeformSELFILUM->child(i)->moveTo(p.FreeForm1);
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        for (int j = 0; j < article->count(); ++j)
            if (article->child(j)->name.contains(QLatin1String("LICHTFLARE")))
                article->child(j)->visible = true;
        for (int j = 0; j < article->count(); ++j) {
            SceneObject* part = article->child(j);
            if (part->name.contains(QLatin1String("APL")) && part->name.contains(QLatin1String("FLARE")))
                part->visible = true;
        }
    }
    p.GLShadowVolume1->mode = ShadowVolume::Mode::Off;
}

void optionDYNSCHATTClick(core::Planner& p) {
    if (p.ui["optionDYNSCHATT"].checked)
        schattenein(p);
    else
        schattenaus(p);
}

void optionLICHTFENSTERClick(core::Planner& p) {
    catalog::hideObjectProperties(p);
    core::ControlState& panel = p.ui["panelLICHT"];
    // A radius of 10 while the light panel is open and 0.1 when it closes.
    if (p.ui["optionLICHTFENSTER"].checked) {
        panel.visible = true;
        p.SPOTLICHT01->radius = 10.0f;
        p.ui.repaint(QStringLiteral("Caster"));
    } else {
        panel.visible = false;
        p.SPOTLICHT01->radius = 0.1f;
    }
    panel.touch();
}

void optionHIDEHAENGERClick(core::Planner& p) {
    const bool hide = p.ui["optionHIDEHAENGER"].checked;
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        // Only articles whose base is at height 147 or higher are hidden or shown. Lower articles
        // keep their visibility.
        if (isArticle(article) && article->position().z >= 147.0f)
            article->visible = !hide;
    }
}

// Intensity / 512: a value of 256 gives an alpha of 0.5 and 128 gives 0.25.
float darkeningAlpha(int intensity) { return static_cast<float>(intensity) / 256.0f / 2.0f; }

// The timer is stopped and the shadows are turned off before the change. startTimer1 then starts
// the timer again once the new value is set.
void AlphaBarChange(core::Planner& p) {
    stopTimer1(p);
    schattenaus(p);
    p.GLShadowVolume1->darkeningColor.a = darkeningAlpha(static_cast<int>(p.ui["AlphaBar"].value));
    p.startTimer1();
}

void trackbarLICHTXChange(core::Planner& p) {
    stopTimer1(p);
    schattenaus(p);
    p.SPOTLICHT01->setPositionX(static_cast<float>(p.ui["trackbarLICHTX"].value));
    p.startTimer1();
}

void trackbarLICHTZChange(core::Planner& p) {
    stopTimer1(p);
    schattenaus(p);
    p.SPOTLICHT01->setPositionZ(static_cast<float>(p.ui["trackbarLICHTZ"].value));
    p.startTimer1();
}

void trackbarAUSBLENDENChange(core::Planner& p) {
    schattenaus(p);
    p.cam3D->nearPlaneBias = static_cast<float>(p.ui["trackbarAUSBLENDEN"].value);
    p.startTimer1();
}

void CasterMouseDown(core::Planner& p) {
    schattenaus(p);
    stopTimer1(p);
}

// Works like walking in the 3D view, but drives BlickfangSHADOW and camSHADOW with larger factors:
// turn 1×dx, forward −4×dy, lift and slide 5×. The height is clamped to 15…900. dx and dy are the
// previous point minus the new one, so a move to the right gives a negative dx. last belongs to
// the caller and is updated here.
void CasterMouseMove(core::Planner& p, QPoint& last, CasterButtons held, int x, int y) {
    p.flagGEAENDERT = true;
    const float dx = static_cast<float>(last.x() - x), dy = static_cast<float>(last.y() - y);
    SceneObject* pivot = p.BlickfangSHADOW;
    const bool noKey = !held.shift && !held.ctrl && !held.alt;
    if (held.right) {
        pivot->setTurnAngle(pivot->turnAngle() + dx);
        p.camSHADOW->setPitchAngle(p.camSHADOW->pitchAngle() + dy);
    }
    // The plain left button walks only when no other button or key is held. Right+left therefore
    // only looks around.
    if (held.left && !held.right && !held.middle && noKey) {
        pivot->setTurnAngle(pivot->turnAngle() + dx);
        pivot->move(-4.0f * dy);
    }
    const bool shiftLeft = held.left && held.shift && !held.ctrl && !held.alt && !held.right && !held.middle;
    const bool middleOnly = held.middle && !held.left && !held.right && noKey;
    if (shiftLeft || middleOnly) {
        pivot->lift(5.0f * dy);
        pivot->setPositionY(std::clamp(pivot->position().y, 15.0f, 900.0f));
        pivot->slide(5.0f * dx);
    }
    last = QPoint(x, y);
}

void CasterMouseUp(core::Planner& p) { p.startTimer1(); }

// Puts the light and the shadow viewpoint over the room's centre and fits the trackbars to the
// room. For a raumBREITE of 401, halfW = nearbyint(200.5) = 200, and trackbarLICHTX gets maximum
// 401 and value 200. The viewpoint sits at height 500 and looks down at −60 degrees.
void CustomItem7Click(core::Planner& p) {
    const float halfW = roundHalfEven(p.raumBREITE / 2.0f), halfD = roundHalfEven(p.raumTIEFE / 2.0f);
    p.SPOTLICHT01->setPositionX(halfW);
    p.SPOTLICHT01->setPositionZ(halfD);
    p.BlickfangSHADOW->setPosition({halfW, 500.0f, halfD});
    p.BlickfangSHADOW->setTurnAngle(0.0f);
    p.camSHADOW->setPitchAngle(-60.0f);
    core::ControlState& x = p.ui["trackbarLICHTX"];
    x.maximum = roundHalfEven(p.raumBREITE);
    x.value = halfW;
    x.touch();
    core::ControlState& z = p.ui["trackbarLICHTZ"];
    z.maximum = roundHalfEven(p.raumTIEFE);
    z.value = halfD;
    z.touch();
}

} // namespace views
