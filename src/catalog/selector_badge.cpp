// The badge is drawn from strokes so that it needs no font.
#include "catalog/selector_badge.h"

#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace catalog {

namespace {

using Stroke = std::vector<QPointF>;

// Letters in a 6 x 10 box.
std::vector<Stroke> letter(char c) {
    // Coordinates run with y pointing down. Each inner list is one polyline. Any other character
    // gives no strokes and leaves a gap.
    switch (c) {
    case 'N':
        return {{{0, 10}, {0, 0}, {6, 10}, {6, 0}}};
    case 'E':
        return {{{6, 0}, {0, 0}, {0, 10}, {6, 10}}, {{0, 5}, {4.5, 5}}};
    case 'U':
        return {{{0, 0}, {0, 8}, {1.5, 10}, {4.5, 10}, {6, 8}, {6, 0}}};
    case 'W':
        return {{{0, 0}, {1.5, 10}, {3, 4}, {4.5, 10}, {6, 0}}};
    default:
        return {};
    }
}

} // namespace

QImage newBadgePicture(bool german) {
    // Premultiplied ARGB cleared to transparent leaves only the rounded tag opaque.
    QImage image(40, 18, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 0, 0), 1));
    painter.setBrush(QColor(220, 20, 20));
    // The half-pixel inset puts the 1-pixel border on pixel centres so it stays sharp.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 39, 17), 4, 4);

    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const char* word = german ? "NEU" : "NEW";
    for (int i = 0; i < 3; ++i) {
        // The letters start at x 8, 17 and 26 with a width of 6, which ends at 32. At y 4 to 14
        // they leave 4 pixels above and below in the 18-pixel image.
        const QPointF origin(8.0 + 9.0 * i, 4.0);
        for (const auto& stroke : letter(word[i])) {
            QPainterPath path(origin + stroke.front());
            for (size_t k = 1; k < stroke.size(); ++k)
                path.lineTo(origin + stroke[k]);
            painter.drawPath(path);
        }
    }
    // The painter must be ended before the image is returned.
    painter.end();
    return image;
}

} // namespace catalog
