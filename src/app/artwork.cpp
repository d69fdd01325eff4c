// The start screen picture: a light room corner with a row of base and wall
// units in the planner's plan colours, drawn in soft perspective behind the
// texts; and the icon, a kitchen unit seen from the front.
#include "app/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace app {

namespace {

const QColor kBrand(150, 24, 36);
const QColor kBrandDark(90, 12, 22);

// One cabinet front: a rounded panel with a bar handle.
void front(QPainter& p, const QRectF& r, const QColor& colour, bool handleTop) {
    p.setPen(QPen(colour.darker(125), 1));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, colour.lighter(108));
    g.setColorAt(1, colour.darker(106));
    p.setBrush(g);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(QPen(QColor(150, 150, 155), 2.0, Qt::SolidLine, Qt::RoundCap));
    const qreal y = handleTop ? r.top() + 8 : r.bottom() - 8;
    p.drawLine(QPointF(r.center().x() - r.width() * 0.22, y), QPointF(r.center().x() + r.width() * 0.22, y));
}

} // namespace

QImage startBackground() {
    QImage image(590, 390, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Wall and floor.
    QLinearGradient wall(0, 0, 0, 390);
    wall.setColorAt(0, QColor(250, 248, 244));
    wall.setColorAt(1, QColor(232, 228, 220));
    p.fillRect(image.rect(), wall);

    // A faint kitchen along the bottom: wall units, tiles, base units, worktop.
    p.setOpacity(0.22);
    const qreal left = 12, unit = 62, baseTop = 322, wallTop = 196;
    for (int i = 0; i < 9; ++i) {
        const qreal x = left + i * unit;
        front(p, QRectF(x, baseTop, unit - 3, 56), QColor(236, 234, 228), true);
        if (i != 4)
            front(p, QRectF(x, wallTop, unit - 3, 62), QColor(236, 234, 228), false);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 96, 72));
    p.drawRect(QRectF(left - 4, baseTop - 9, 9 * unit + 5, 9));
    p.setBrush(QColor(150, 150, 155));
    p.drawRect(QRectF(left + 4 * unit + 6, wallTop + 10, unit - 15, 34)); // cooker hood
    p.setOpacity(1.0);

    // Header band.
    QLinearGradient band(0, 0, 590, 0);
    band.setColorAt(0, kBrandDark);
    band.setColorAt(1, kBrand);
    p.fillRect(QRect(0, 0, 590, 92), band);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(0, 92, 590, 92);

    // A small plan symbol in the band: an L-shaped kitchen seen from above.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    const QRectF room(512, 18, 56, 56);
    p.drawRect(room);
    p.setBrush(QColor(255, 255, 255, 150));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(room.left() + 3, room.top() + 3, room.width() - 6, 12));
    p.drawRect(QRectF(room.left() + 3, room.top() + 15, 12, room.height() - 30));

    // Frame.
    p.setPen(QPen(kBrandDark, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, 588, 388));
    return image;
}

QIcon plannerIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 64.0, size / 64.0);
        p.setPen(Qt::NoPen);
        p.setBrush(kBrand);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
        front(p, QRectF(10, 12, 20, 16), QColor(245, 243, 238), false);
        front(p, QRectF(34, 12, 20, 16), QColor(245, 243, 238), false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 96, 72));
        p.drawRect(QRectF(8, 34, 48, 4));
        front(p, QRectF(10, 38, 20, 16), QColor(245, 243, 238), true);
        front(p, QRectF(34, 38, 20, 16), QColor(245, 243, 238), true);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace app
