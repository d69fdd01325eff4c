// Lights, shadows and the visibility aids of the 3D view: shadows on and
// off (deferred: every change switches them off and arms Timer1, which
// switches them on one second after the last change), the light window with
// the preview Caster that aims the main light, the intensity and the second
// light's sliders, fading near objects and hiding wall units.
#pragma once

#include <QPoint>

namespace core {
class Planner;
}

namespace views {

// Shadows on: only with optionDYNSCHATT checked and the 3D view shown; the
// 3D view is refreshed in every case.
void schattenein(core::Planner& p);
// Shadows off; self-illuminated articles go back under FreeForm1.
void schattenaus(core::Planner& p);

// Moves every article with a self-illuminated mesh part (hint "EIGENILUM",
// the first mesh part decides) from FreeForm1 to freeformSELFILUM, so that
// no shadow darkens it.
void moveSelfIlluminated(core::Planner& p);

// Option boxes (their checked state already holds the new value).
void optionDYNSCHATTClick(core::Planner& p);
void optionLICHTFENSTERClick(core::Planner& p);
void optionHIDEHAENGERClick(core::Planner& p);

// Sliders (their value already holds the new position).
void AlphaBarChange(core::Planner& p);
void trackbarLICHTXChange(core::Planner& p);
void trackbarLICHTZChange(core::Planner& p);
void trackbarAUSBLENDENChange(core::Planner& p);

// The darkening alpha of an intensity slider position.
float darkeningAlpha(int intensity);

// Aiming the main light in the 128 x 128 preview.
struct CasterButtons {
    bool left = false, right = false, middle = false;
    bool shift = false, ctrl = false, alt = false;
};
void CasterMouseDown(core::Planner& p);
// last: the pointer position at the previous move over the preview (kept
// by the viewer, updated here).
void CasterMouseMove(core::Planner& p, QPoint& last, CasterButtons held, int x, int y);
void CasterMouseUp(core::Planner& p);

// Menu "Lichter und Schatten zurücksetzen" (F3).
void CustomItem7Click(core::Planner& p);

} // namespace views
