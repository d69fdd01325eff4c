// The 3D view ("3D+Farben"), full screen ("Vollbild") and back ("zurück"),
// the 3D camera reset and what runs before each render of the 3D view.
#pragma once

#include <QString>

namespace core {
class Planner;
}

namespace views {

void button3DClick(core::Planner& p);
// From the plan view this first switches to the 3D view.
void buttonVOLLBILDClick(core::Planner& p);
// Leaves full screen; the 3D view stays as it is.
void buttonBACKClick(core::Planner& p);

// Menu "Kameras zurücksetzen" (F2): the pivot to the room centre at eye
// height, turn and pitch 0, stored into the active camera slot.
void CustomItem6Click(core::Planner& p);

// Before every render of the 3D view: articles with a self-illuminated part
// move to freeformSELFILUM (drawn without shadow darkening).
void viewer3DBeforeRender(core::Planner& p);

// A click on a colour, front or handle in the selector with its follow-ups:
// a new front runs the photo look, a new handle is put on every article.
void selectorClick3D(core::Planner& p);

// The selector filler for a material category: fronts, handles or articles.
void fillMaterialSelector(core::Planner& p, const QString& kat);

} // namespace views
