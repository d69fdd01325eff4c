// Progress notes over the 3D view.
#include "materials/view_notice.h"

namespace materials {

void notice3D(core::Planner& p, const QString& text) {
    const QRect viewer = p.ui["viewer3D"].geometry;
    core::CanvasText note;
    note.viewer = "viewer3D";
    // The note starts 70 pixels left of the viewer's horizontal middle, at its vertical middle: a
    // 450 by 300 viewer puts it at 155, 150.
    note.x = viewer.width() / 2 - 70;
    note.y = viewer.height() / 2;
    note.text = text;
    note.fontSize = 16;
    note.brushStyle = 0;
    note.color = QColor(Qt::yellow);
    p.ui.canvasText(note);
}

} // namespace materials
