// CANVASTEXT: one line of text written straight onto a viewer's surface,
// for the "Berechne ..." / "calculating ..." notes of long operations.  The
// next rendering of the viewer paints over it.
#pragma once

#include "core/ui_port.h"

namespace core {

// brushStyle 0: on a black background; 1: clear background.  Font Arial.
inline void CANVASTEXT(Ui& ui, const QString& viewer, int x, int y, const QString& text, int fontSize,
                       int brushStyle, const QColor& fontColour) {
    ui.canvasText({viewer, x, y, text, fontSize, brushStyle, fontColour});
}

} // namespace core
