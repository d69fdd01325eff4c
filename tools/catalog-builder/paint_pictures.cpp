// Painters of drawn pictures: plan-view symbols (ALIST.MAP, front edge at
// the bottom of the picture), the maker's logo and the accessory pictures
// of the printed article list.
#include "texture_painters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace catalog_builder {

namespace {

// Returns an RGB32 image of the requested size filled with one colour, white unless another is
// given.
QImage white(const PaintArgs& a, const QColor& c = Qt::white) {
    QImage img(a.width, a.height, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Plan symbols: light fill, dark outline, front edge at the bottom.
QImage mapSymbol(const PaintArgs& a) {
    // kind picks the plan symbol; unknown kinds throw a RecipeError naming the texture.
    std::string kind = a.str("kind", "base");
    QImage img = white(a, QColor(246, 246, 244));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    double w = a.width, h = a.height;
    // Pen widths follow the picture width but never fall below 2 and 1 pixels, so small symbols
    // keep visible lines.
    QPen outline(QColor(40, 40, 40), std::max(2.0, w / 40));
    QPen thin(QColor(90, 90, 90), std::max(1.0, w / 90));
    QPen dashed(QColor(70, 70, 70), std::max(1.0, w / 90), Qt::DashLine);
    // Inset by one pixel so the outline is not clipped at the image edges.
    QRectF r(1, 1, w - 2, h - 2);
    auto fill = [&](const QColor& c) { p.fillRect(r, c); };
    // The front edge is drawn 6 pixels above the bottom, where the plan convention puts the front.
    auto frontLine = [&] {
        p.setPen(outline);
        p.drawLine(QPointF(2, h - 6), QPointF(w - 2, h - 6));
    };
    auto border = [&](const QPen& pen) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    };
    auto doorArc = [&](bool left) {
        p.setPen(thin);
        // The rect is 1.6 times the picture, so its centre lies on a bottom corner: for left false
        // the centre is (w, h), and a 90° span from 90° sweeps from straight up round to the left,
        // a door of radius 0.8 w hinged at the bottom right. Qt angles are sixteenths of a degree,
        // counter-clockwise from three o'clock.
        QRectF arcRect(left ? -w * 0.8 : w * 0.2, h * 0.2, w * 1.6, h * 1.6);
        p.drawArc(arcRect, left ? 0 : 90 * 16, 90 * 16);
    };
    if (kind == "base" || kind == "drawers" || kind == "corner" || kind == "display") {
        fill(kind == "display" ? QColor(226, 236, 240) : QColor(236, 234, 228));
        border(outline);
        frontLine();
        // Three drawer lines above the front line, each 0.08 h higher.
        if (kind == "drawers")
            for (int i = 1; i < 4; ++i) {
                p.setPen(thin);
                p.drawLine(QPointF(w * 0.15, h - 6 - i * h * 0.08), QPointF(w * 0.85, h - 6 - i * h * 0.08));
            }
        else if (kind == "corner") {
            p.setPen(thin);
            p.drawLine(QPointF(w * 0.5, 0), QPointF(w * 0.5, h));
            p.setBrush(QColor(210, 208, 200));
            // The blind half of the corner unit is darker and stops 8 px above the bottom, so the
            // front line stays visible.
            p.drawRect(QRectF(2, 2, w * 0.5 - 2, h - 8));
        } else
            doorArc(false);
    } else if (kind == "wall" || kind == "wallglass") {
        fill(kind == "wallglass" ? QColor(222, 234, 238) : QColor(240, 240, 236));
        // Wall units get a dashed border and a full cross.
        border(dashed);
        p.setPen(thin);
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(w, 0), QPointF(0, h));
        frontLine();
    } else if (kind == "tall" || kind == "dresser") {
        fill(QColor(228, 226, 220));
        border(outline);
        p.setPen(thin);
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        // tall gets a full cross, dresser a single diagonal.
        if (kind == "tall")
            p.drawLine(QPointF(w, 0), QPointF(0, h));
        frontLine();
    } else if (kind == "panel" || kind == "filler") {
        fill(kind == "panel" ? QColor(200, 196, 186) : QColor(220, 218, 210));
        border(outline);
    } else if (kind == "sink") {
        fill(QColor(236, 234, 228));
        border(outline);
        p.setPen(outline);
        p.setBrush(QColor(200, 205, 210));
        // Basin on the left, five drainer ribs on the right and a small circle for the tap at the
        // top.
        p.drawRoundedRect(QRectF(w * 0.12, h * 0.18, w * 0.45, h * 0.55), w * 0.06, w * 0.06);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(w * 0.65, h * (0.25 + i * 0.1)), QPointF(w * 0.88, h * (0.25 + i * 0.1)));
        p.drawEllipse(QPointF(w * 0.35, h * 0.1), w * 0.04, w * 0.04);
    } else if (kind == "hob" || kind == "appliance" || kind == "fridge" || kind == "washer") {
        // Hobs are dark with light rings; the other appliances are light with dark lines.
        fill(kind == "hob" ? QColor(60, 60, 64) : QColor(226, 228, 230));
        border(outline);
        p.setPen(QPen(kind == "hob" ? QColor(220, 220, 220) : QColor(60, 60, 60), std::max(1.5, w / 60)));
        p.setBrush(Qt::NoBrush);
        if (kind == "hob") {
            for (QPointF c : {QPointF(w * 0.3, h * 0.3), QPointF(w * 0.7, h * 0.3), QPointF(w * 0.3, h * 0.7),
                              QPointF(w * 0.7, h * 0.7)})
                p.drawEllipse(c, w * 0.15, w * 0.15);
        } else if (kind == "washer") {
            p.drawEllipse(QPointF(w * 0.5, h * 0.55), w * 0.3, w * 0.3);
        } else {
            // fridge is labelled "KS" and appliance "E", in the painter's default font; only these
            // two get a front line.
            p.drawText(r, Qt::AlignCenter, kind == "fridge" ? "KS" : "E");
            frontLine();
        }
    } else if (kind == "hood") {
        fill(QColor(232, 234, 236));
        border(dashed);
        p.setPen(thin);
        // A chimney rectangle at the top with two lines flaring to the bottom corners.
        p.drawRect(QRectF(w * 0.35, 2, w * 0.3, h * 0.45));
        p.drawLine(QPointF(0, h), QPointF(w * 0.35, h * 0.45));
        p.drawLine(QPointF(w, h), QPointF(w * 0.65, h * 0.45));
    } else if (kind == "window") {
        fill(QColor(214, 232, 244));
        border(outline);
        p.setPen(thin);
        p.drawLine(QPointF(0, h * 0.5), QPointF(w, h * 0.5));
    } else if (kind == "doorleft" || kind == "doorright" || kind == "passage") {
        fill(Qt::white);
        p.setPen(outline);
        // Door symbols put the wall line along the top, 2 px down.
        p.drawLine(QPointF(0, 2), QPointF(w, 2));
        if (kind != "passage") {
            bool left = kind == "doorleft";
            p.drawLine(QPointF(left ? 4 : w - 4, 2), QPointF(left ? 4 : w - 4, h - 2));
            p.setPen(thin);
            // For doorleft the rect's centre is the hinge (4, 2) with radii w − 8 and h − 4; the
            // span from 270° to 360° joins the lower end of the leaf to the far end of the wall
            // line. doorright mirrors it round (w − 4, 2), sweeping 180° to 270°.
            QRectF arcRect(left ? 4 - (w - 8) : 4, 2 - (h - 4), 2 * (w - 8), 2 * (h - 4));
            p.drawArc(arcRect, left ? 270 * 16 : 180 * 16, 90 * 16);
        } else {
            p.setPen(dashed);
            // A passage has no leaf, only a dashed opening.
            p.drawRect(QRectF(4, 4, w - 8, h - 8));
        }
    } else if (kind == "wallelement" || kind == "beam") {
        fill(QColor(200, 200, 196));
        border(outline);
        p.setPen(thin);
        // Each hatch line rises h over a run of h; starting at x = −h lets them reach into the
        // lower-left corner, w/8 apart.
        for (double x = -h; x < w; x += w / 8)
            p.drawLine(QPointF(x, h), QPointF(x + h, 0));
    } else if (kind == "niche" || kind == "shelf" || kind == "tiles" || kind == "radiator") {
        fill(kind == "tiles" ? QColor(230, 236, 240) : QColor(236, 232, 224));
        border(outline);
        p.setPen(thin);
        // Radiators get 12 sections, the others 6, drawn as n − 1 vertical dividers.
        int n = kind == "radiator" ? 12 : 6;
        for (int i = 1; i < n; ++i)
            p.drawLine(QPointF(w * i / n, 0), QPointF(w * i / n, h));
    } else if (kind == "light") {
        fill(QColor(255, 250, 230));
        // A warm radial glow, yellow at the centre and fading to the fill colour at radius w/2,
        // with only a thin border.
        QRadialGradient g(QPointF(w / 2, h / 2), w / 2);
        g.setColorAt(0, QColor(255, 230, 120));
        g.setColorAt(1, QColor(255, 250, 230));
        p.fillRect(r, g);
        border(thin);
    } else if (kind == "table" || kind == "chair") {
        fill(QColor(230, 214, 190));
        border(outline);
        if (kind == "chair") {
            p.setPen(outline);
            p.drawLine(QPointF(w * 0.1, h * 0.12), QPointF(w * 0.9, h * 0.12));
        }
    } else if (kind == "deco") {
        fill(QColor(240, 236, 244));
        p.setPen(outline);
        p.setBrush(QColor(200, 180, 220));
        p.drawEllipse(QPointF(w / 2, h / 2), w * 0.3, h * 0.3);
    } else if (kind == "question") {
        fill(QColor(255, 235, 235));
        border(outline);
        // The glyph's point size is half the picture height.
        QFont font("DejaVu Sans", static_cast<int>(h * 0.5), QFont::Bold);
        p.setFont(font);
        p.setPen(QColor(200, 30, 30));
        p.drawText(r, Qt::AlignCenter, "?");
    } else if (kind == "swatch") {
        fill(QColor(200, 200, 200));
        border(thin);
    } else {
        // The check for unknown kinds comes after the image has been filled, so nothing is
        // returned for them.
        throw RecipeError("texture " + a.ident + ": unknown map kind " + kind);
    }
    return img;
}

// A red rounded square of side 0.76 h near the left edge, with a white roof chevron and base line
// inside it, then the word beside it.
QImage logo(const PaintArgs& a) {
    QImage img = white(a);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    double w = a.width, h = a.height;
    p.setBrush(QColor(190, 20, 30));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(w * 0.03, h * 0.12, h * 0.76, h * 0.76), h * 0.12, h * 0.12);
    QPainterPath roof;
    roof.moveTo(w * 0.03 + h * 0.14, h * 0.56);
    roof.lineTo(w * 0.03 + h * 0.38, h * 0.3);
    roof.lineTo(w * 0.03 + h * 0.62, h * 0.56);
    p.setPen(QPen(Qt::white, h * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    p.drawLine(QPointF(w * 0.03 + h * 0.22, h * 0.7), QPointF(w * 0.03 + h * 0.54, h * 0.7));
    // the word as large as fits beside the mark
    double left = w * 0.03 + h * 0.9, room = w - left - w * 0.03;
    QFont font("DejaVu Sans");
    font.setWeight(QFont::Black);
    font.setPixelSize(static_cast<int>(h * 0.5));
    // Shrinks one pixel at a time from half the height until the word fits in room, but stops at 8
    // px even if it still overruns.
    while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance("MIRU") > room)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(QColor(40, 40, 44));
    p.drawText(QRectF(left, 0, room, h * 0.8), Qt::AlignVCenter | Qt::AlignLeft, "MIRU");
    QFont small("DejaVu Sans", static_cast<int>(h * 0.11));
    p.setFont(small);
    p.setPen(QColor(120, 120, 124));
    // The small second word sits under the main one, 2 px further right, in grey.
    p.drawText(QRectF(left + 2, h * 0.68, room, h * 0.25), Qt::AlignLeft, "KÜCHEN");
    return img;
}

// Accessory pictures of the report: a simple drawing of the fitting on a soft
// background with a caption.
QImage picture(const PaintArgs& a) {
    // kind has no default; an unknown kind throws only after the background and any shared drawing
    // are done, before the caption.
    std::string kind = a.str("kind");
    QImage img = white(a, QColor(244, 242, 238));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    double w = a.width, h = a.height;
    // The vertical gradient covers the whole image, hiding the plain fill from white().
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(250, 249, 246));
    bg.setColorAt(1, QColor(226, 222, 214));
    p.fillRect(img.rect(), bg);
    QPen line(QColor(60, 60, 64), 2.5);
    QColor wood(205, 170, 120), steel(185, 190, 196), front(236, 236, 232), dark(70, 70, 74);
    p.setPen(line);
    // Draws a rectangle with the given brush and whichever pen is current.
    auto box = [&](QRectF r, QColor c) {
        p.setBrush(c);
        p.drawRect(r);
    };
    // a drawer opened towards the viewer: front and the box seen from above
    auto drawerBox = [&](double top) {
        // The drawer body is a trapezoid narrow at the back (top) and 0.1 w wider on each side at
        // the front, with the front panel drawn under it.
        QPolygonF body({QPointF(w * 0.2, top), QPointF(w * 0.8, top), QPointF(w * 0.9, top + h * 0.35),
                        QPointF(w * 0.1, top + h * 0.35)});
        p.setBrush(QColor(250, 250, 250));
        p.drawPolygon(body);
        box(QRectF(w * 0.1, top + h * 0.35, w * 0.8, h * 0.14), front);
        return body;
    };
    QString caption;
    if (kind == "drawerinsert" || kind == "cutlery") {
        drawerBox(h * 0.12);
        p.setBrush(wood);
        // Five wooden compartments, 0.105 w apart.
        for (int i = 0; i < 5; ++i)
            p.drawRect(QRectF(w * (0.24 + i * 0.105), h * 0.17, w * 0.09, h * 0.25));
        if (kind == "cutlery") {
            p.setPen(QPen(steel.darker(130), 3));
            // Each piece of cutlery is a vertical stroke 0.045 w into its compartment, its middle.
            for (int i = 0; i < 5; ++i)
                p.drawLine(QPointF(w * (0.285 + i * 0.105), h * 0.19),
                           QPointF(w * (0.285 + i * 0.105), h * 0.4));
        }
        caption = kind == "cutlery" ? "Besteckeinsatz" : "Schubkasteneinteilung";
    } else if (kind == "bottlepullout" || kind == "larder") {
        box(QRectF(w * 0.35, h * 0.08, w * 0.3, h * 0.74), QColor(250, 250, 250));
        box(QRectF(w * 0.32, h * 0.08, w * 0.03, h * 0.74), front);
        int shelves = kind == "larder" ? 5 : 2;
        for (int i = 0; i < shelves; ++i) {
            // Shelves spread over 0.6 h from 0.2 h: the larder's five at 0.2, 0.32, 0.44, 0.56 and
            // 0.68 of h, the bottle pull-out's two at 0.2 and 0.5.
            double y = h * (0.2 + i * 0.6 / shelves);
            p.setBrush(steel);
            p.drawRect(QRectF(w * 0.36, y, w * 0.28, h * 0.02));
            // Jars 0.08 h high or bottles 0.2 h high stand on each shelf, their rects ending at
            // its top.
            p.setBrush(kind == "larder" ? QColor(200, 120, 80) : QColor(60, 120, 70));
            for (int b = 0; b < 3; ++b)
                p.drawRoundedRect(QRectF(w * (0.38 + b * 0.085), y - h * (kind == "larder" ? 0.08 : 0.2),
                                         w * 0.06, h * (kind == "larder" ? 0.08 : 0.2)),
                                  4, 4);
        }
        caption = kind == "larder" ? "Apothekerauszug" : "Flaschenauszug";
    } else if (kind == "wastebins") {
        drawerBox(h * 0.15);
        const QColor bins[] = {QColor(90, 90, 95), QColor(60, 130, 200), QColor(230, 200, 60)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(bins[i]);
            p.drawRoundedRect(QRectF(w * (0.24 + i * 0.18), h * 0.2, w * 0.15, h * 0.25), 6, 6);
        }
        caption = "Abfallsammler";
    } else if (kind == "carousel") {
        // Two trays, each a steel ellipse with a slightly smaller white one on top, on a vertical
        // mast.
        for (int i = 0; i < 2; ++i) {
            p.setBrush(steel);
            p.drawEllipse(QRectF(w * 0.2, h * (0.25 + i * 0.32), w * 0.6, h * 0.16));
            p.setBrush(QColor(250, 250, 250));
            p.drawEllipse(QRectF(w * 0.22, h * (0.25 + i * 0.32), w * 0.56, h * 0.13));
        }
        p.drawLine(QPointF(w * 0.5, h * 0.12), QPointF(w * 0.5, h * 0.85));
        caption = "Eckkarussell";
    } else if (kind == "lighting" || kind == "ledstrip") {
        box(QRectF(w * 0.1, h * 0.08, w * 0.8, h * 0.3), front);
        box(QRectF(w * 0.05, h * 0.75, w * 0.9, h * 0.06), QColor(220, 215, 205));
        // Light is drawn without a pen in translucent yellow; the cones' half-widths of 8 and 50
        // px are fixed, not scaled with the picture.
        p.setPen(Qt::NoPen);
        if (kind == "lighting") {
            for (int i = 0; i < 3; ++i) {
                QPolygonF cone({QPointF(w * (0.25 + i * 0.25) - 8, h * 0.38),
                                QPointF(w * (0.25 + i * 0.25) + 8, h * 0.38),
                                QPointF(w * (0.25 + i * 0.25) + 50, h * 0.75),
                                QPointF(w * (0.25 + i * 0.25) - 50, h * 0.75)});
                p.setBrush(QColor(255, 240, 180, 140));
                p.drawPolygon(cone);
            }
        } else {
            p.setBrush(QColor(255, 240, 190, 150));
            p.drawPolygon(QPolygonF({QPointF(w * 0.12, h * 0.38), QPointF(w * 0.88, h * 0.38),
                                     QPointF(w * 0.95, h * 0.75), QPointF(w * 0.05, h * 0.75)}));
            p.setBrush(QColor(255, 250, 220));
            p.drawRect(QRectF(w * 0.12, h * 0.37, w * 0.76, h * 0.015));
        }
        caption = kind == "lighting" ? "Unterbauleuchten" : "LED-Lichtleiste";
    } else if (kind == "railsystem" || kind == "hooks" || kind == "spicerack") {
        // Wall first, then the rail, five items hanging from it, and the worktop below.
        box(QRectF(0, 0, w, h * 0.85), QColor(236, 232, 222));
        p.setPen(QPen(steel.darker(120), 5));
        p.drawLine(QPointF(w * 0.1, h * 0.3), QPointF(w * 0.9, h * 0.3));
        // The rail's thick pen is replaced by the normal line before the items are drawn.
        p.setPen(line);
        for (int i = 0; i < 5; ++i) {
            double x = w * (0.18 + i * 0.16);
            if (kind == "spicerack") {
                p.setBrush(QColor(180, 120, 60));
                p.drawRoundedRect(QRectF(x - 12, h * 0.32, 24, h * 0.16), 4, 4);
            } else {
                p.drawLine(QPointF(x, h * 0.3), QPointF(x, h * 0.42));
                p.setBrush(kind == "hooks" ? QColor(200, 80, 60) : steel);
                p.drawEllipse(QRectF(x - 14, h * 0.42, 28, h * 0.14));
            }
        }
        box(QRectF(0, h * 0.85, w, h * 0.15), QColor(200, 195, 185));
        caption = kind == "railsystem" ? "Relingsystem" : kind == "hooks" ? "Hakenleiste" : "Gewürzbord";
    } else if (kind == "shelf" || kind == "nichepanel") {
        box(QRectF(0, 0, w, h), kind == "nichepanel" ? QColor(210, 220, 226) : QColor(236, 232, 222));
        for (int i = 0; i < 2; ++i)
            box(QRectF(w * 0.15, h * (0.3 + i * 0.3), w * 0.7, h * 0.04), wood);
        caption = kind == "shelf" ? "Regalsystem" : "Nischenpaneel";
    } else if (kind == "oven" || kind == "hob" || kind == "sink" || kind == "tap" || kind == "hood" ||
               kind == "fridge") {
        if (kind == "oven") {
            box(QRectF(w * 0.25, h * 0.1, w * 0.5, h * 0.7), steel);
            box(QRectF(w * 0.3, h * 0.28, w * 0.4, h * 0.45), dark);
            caption = "Einbaubackofen";
        } else if (kind == "hob") {
            box(QRectF(w * 0.15, h * 0.3, w * 0.7, h * 0.4), QColor(30, 30, 32));
            p.setPen(QPen(QColor(200, 80, 60), 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(w * 0.35, h * 0.5), 40, 25);
            p.drawEllipse(QPointF(w * 0.65, h * 0.5), 30, 18);
            caption = "Glaskeramik-Kochfeld";
        } else if (kind == "sink") {
            box(QRectF(w * 0.1, h * 0.35, w * 0.8, h * 0.3), steel);
            box(QRectF(w * 0.15, h * 0.4, w * 0.35, h * 0.2), steel.darker(130));
            caption = "Edelstahlspüle";
        } else if (kind == "tap") {
            QPainterPath path;
            path.moveTo(w * 0.45, h * 0.85);
            path.lineTo(w * 0.45, h * 0.3);
            path.quadTo(w * 0.45, h * 0.12, w * 0.6, h * 0.12);
            path.quadTo(w * 0.72, h * 0.12, w * 0.72, h * 0.35);
            p.setPen(QPen(steel.darker(110), 14, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(path);
            caption = "Armatur";
        } else if (kind == "hood") {
            box(QRectF(w * 0.42, h * 0.05, w * 0.16, h * 0.4), steel);
            p.setBrush(steel);
            p.drawPolygon(QPolygonF({QPointF(w * 0.42, h * 0.45), QPointF(w * 0.58, h * 0.45),
                                     QPointF(w * 0.8, h * 0.65), QPointF(w * 0.2, h * 0.65)}));
            caption = "Dunstesse";
        } else {
            box(QRectF(w * 0.3, h * 0.05, w * 0.4, h * 0.8), steel);
            p.drawLine(QPointF(w * 0.3, h * 0.35), QPointF(w * 0.7, h * 0.35));
            caption = "Kühlschrank";
        }
    } else {
        throw RecipeError("texture " + a.ident + ": unknown picture kind " + kind);
    }
    // The caption is centred in the bottom tenth, bold, at a point size of 5 % of the height.
    QFont font("DejaVu Sans", static_cast<int>(h * 0.05), QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(50, 50, 54));
    p.drawText(QRectF(0, h * 0.88, w, h * 0.1), Qt::AlignCenter, caption);
    return img;
}

} // namespace

// Registers the picture painters under "map", "logo" and "picture".
void addPicturePainters(PainterTable& t) {
    t["map"] = mapSymbol;
    t["logo"] = logo;
    t["picture"] = picture;
}

} // namespace catalog_builder
