// Caption panels.
#include "app/caption_panel.h"

#include <QPainter>

namespace app {

// Draws the frame first, then the caption centred in the contents area in the window-text colour;
// an empty caption adds nothing.
void CaptionPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

} // namespace app
