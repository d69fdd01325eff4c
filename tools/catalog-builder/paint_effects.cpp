// Painters of effect pictures: sphere-mapped reflection maps, light flares,
// the plan grid, LED light, ceramic hob, oven glass, clock face, window
// views and paintings.
#include "noise.h"
#include "texture_painters.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace catalog_builder {

namespace {

constexpr float kPi = 3.14159265f;

// An opaque RGB32 image of the requested size, filled with one colour, which the painters then
// draw over.
QImage canvas(const PaintArgs& a, const QColor& fill) {
    QImage img(a.width, a.height, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// Sphere map of a bright room: the reflected direction for every point of
// the disc, coloured by a simple environment (sky, windows, walls, floor).
QImage env(const PaintArgs& a) {
    std::string kind = a.str("kind", "chrome");
    struct Look {
        QColor sky, wall, floor, window;
        float contrast, gain;
        bool additive; // reflection layers added on top: mostly black
    };
    Look l{QColor(200, 215, 235),
           QColor(150, 150, 155),
           QColor(70, 60, 55),
           QColor(255, 255, 255),
           1.0f,
           1.0f,
           false};
    // The checks run in order and a later match overrides an earlier one. "nickel" first takes the
    // steel look here, and then only its sky is changed below.
    if (kind == "steel" || kind == "alu" || kind == "nickel")
        l = {QColor(190, 195, 200),
             QColor(150, 153, 158),
             QColor(95, 95, 98),
             QColor(235, 238, 240),
             0.6f,
             1.0f,
             false};
    if (kind == "alu2")
        l = {QColor(205, 215, 228),
             QColor(170, 176, 186),
             QColor(110, 112, 118),
             QColor(245, 248, 252),
             0.5f,
             1.0f,
             false};
    if (kind == "nickel")
        l.sky = QColor(200, 196, 188);
    if (kind == "gold")
        l = {QColor(255, 230, 150),
             QColor(200, 160, 70),
             QColor(110, 75, 25),
             QColor(255, 250, 220),
             1.0f,
             1.0f,
             false};
    if (kind == "white")
        l = {QColor(250, 250, 250),
             QColor(232, 232, 232),
             QColor(200, 200, 200),
             QColor(255, 255, 255),
             0.4f,
             1.0f,
             false};
    if (kind == "black")
        l = {QColor(60, 62, 66),
             QColor(22, 22, 24),
             QColor(8, 8, 8),
             QColor(170, 170, 175),
             1.0f,
             1.0f,
             false};
    if (kind == "glass" || kind == "frontglass" || kind == "front" || kind == "frontdark" ||
        kind == "glasshigh" || kind == "crystal") {
        // Glass kinds reflect as additive layers: dark sky, black floor, white windows. Only the
        // gain differs: glasshigh and crystal get 1.0, frontdark gets 0.35, the others get 0.6.
        float g = kind == "glasshigh" || kind == "crystal" ? 1.0f : kind == "frontdark" ? 0.35f : 0.6f;
        l = {QColor(40, 44, 50), QColor(10, 10, 12), QColor(0, 0, 0), QColor(255, 255, 255), 1.0f, g, true};
        if (kind == "crystal")
            l.sky = QColor(150, 170, 210);
    }
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        // Maps u and v to disc coordinates with y growing upward. u = 0.75, v = 0.25 gives x =
        // 0.5, y = 0.5.
        float x = u * 2 - 1, y = 1 - v * 2;
        float r2 = x * x + y * y;
        // Outside the unit disc, additive looks return black so nothing is added, and the others
        // return the wall colour.
        if (r2 > 1)
            return (l.additive ? QColor(0, 0, 0) : l.wall).rgb();
        // sphere-map normal → reflected direction (viewer along -z)
        float nz = std::sqrt(1 - r2);
        // Mirrors the view ray about the sphere normal (x, y, nz). At the disc centre, nz = 1
        // gives ry = 0 and rz = 1. Towards the rim, rz approaches −1.
        float ry = 2 * nz * y, rz = 2 * nz * nz - 1;
        QColor c;
        // Above ry = 0.15 the colour blends from wall to sky, reaching full sky at ry = 0.65 (ry =
        // 0.4 gives a factor of 0.5). Below −0.1 it blends to floor, which is full at about ry =
        // −0.433.
        if (ry > 0.15f)
            c = QColor(mixRgb(l.wall, l.sky, std::min(1.0f, (ry - 0.15f) * 2)));
        else if (ry > -0.1f)
            c = l.wall;
        else
            c = QColor(mixRgb(l.wall, l.floor, std::min(1.0f, (-ry - 0.1f) * 3)));
        // two bright windows behind the viewer and a ceiling light
        float wx = std::atan2(x, rz + 1.2f);
        // The windows lie in the band 0 < ry < 0.55 and in two angular ranges of wx: centred at
        // 0.55 with half-width 0.18, and at −0.7 with half-width 0.12.
        bool window =
            ry > 0.0f && ry < 0.55f && (std::fabs(wx - 0.55f) < 0.18f || std::fabs(wx + 0.7f) < 0.12f);
        if (window)
            c = l.window;
        // The ceiling light is a narrow strip near straight up (ry > 0.85, |x| < 0.12).
        if (ry > 0.85f && std::fabs(x) < 0.12f)
            c = l.window;
        // The noise uses an 8×8 lattice with period 8 over u, v in 0..1, so the texture tiles. n
        // lies roughly in ±0.5, which moves the shade factor by up to ±4% times contrast. Steel's
        // contrast of 0.6 gives at most ±2.4%, and the gain then scales the result.
        float n = fbm(u * 8, v * 8, 8, 8, 3, s) - 0.5f;
        c = shade(c, (1 + n * 0.08f * l.contrast) * l.gain);
        return c.rgb();
    });
}

QImage flare(const PaintArgs& a) {
    std::string kind = a.str("kind", "light");
    QImage img = canvas(a, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == "worktop") {
        // The worktop's overlay is black with the picture's intensity as its
        // alpha: a soft darkening where the worktop meets the wall (the top
        // rows lie at the back), clear over the front two thirds.
        QLinearGradient g(0, 0, 0, a.height);
        g.setColorAt(0.0, QColor(110, 110, 110));
        g.setColorAt(0.12, QColor(55, 55, 55));
        g.setColorAt(0.35, QColor(12, 12, 12));
        g.setColorAt(0.5, QColor(0, 0, 0));
        g.setColorAt(1.0, QColor(0, 0, 0));
        p.fillRect(img.rect(), g);
        return img;
    }
    QPointF centre(a.width / 2.0, a.height / 2.0);
    if (kind == "room" || kind == "wall") {
        // The light layer of the room surfaces and the wall panels: it is
        // multiplied into their colour, so it stays bright everywhere, with a
        // soft falloff from the middle of the face to its corners.
        const int edge = kind == "room" ? 170 : 190;
        // The radius is half the diagonal, so the last stop lands exactly on the image corners.
        QRadialGradient g(centre, std::hypot(a.width, a.height) / 2.0);
        g.setColorAt(0.0, QColor(255, 255, 255));
        g.setColorAt(0.35, QColor(245, 245, 245));
        g.setColorAt(1.0, QColor(edge, edge, edge));
        p.fillRect(img.rect(), g);
        return img;
    }
    // Any other kind gets a warm glow. It is bright at the centre, dims to 0.6 by 15% of the
    // radius and is black at half the width. Qt's default pad spread keeps the corners beyond that
    // radius black.
    double radius = a.width / 2.0;
    QColor core = QColor(255, 244, 214);
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, core);
    g.setColorAt(0.15, shade(core, 0.6f));
    g.setColorAt(1.0, QColor(0, 0, 0));
    p.fillRect(img.rect(), g);
    return img;
}

// Plan grid: one texture per metre; the border is the metre line, with
// finer lines every 10 cm.
QImage raster(const PaintArgs& a) {
    QImage img = canvas(a, a.colour("background", Qt::white));
    QPainter p(&img);
    p.setPen(QPen(a.colour("sub"), 1));
    // Draws nine thin lines at each tenth, using integer division. A width of 256 puts them at 25,
    // 51, 76 and so on.
    for (int i = 1; i < 10; ++i) {
        int x = a.width * i / 10, y = a.height * i / 10;
        p.drawLine(x, 0, x, a.height);
        p.drawLine(0, y, a.width, y);
    }
    // The thick border is drawn on all four edges, at 0 and at width−1 or height−1, so each tile
    // carries its own metre line.
    p.setPen(QPen(a.colour("line"), 2));
    p.drawLine(0, 0, a.width, 0);
    p.drawLine(0, 0, 0, a.height);
    p.drawLine(0, a.height - 1, a.width, a.height - 1);
    p.drawLine(a.width - 1, 0, a.width - 1, a.height);
    return img;
}

QImage frame(const PaintArgs& a) {
    QImage img = canvas(a, QColor(235, 235, 232));
    QPainter p(&img);
    QColor c = a.colour("colour");
    // Border thickness comes from the width alone and is used on every side: a 128-pixel texture
    // gives 12.
    int b = a.width / 10;
    p.fillRect(0, 0, a.width, b, c);
    p.fillRect(0, a.height - b, a.width, b, c);
    p.fillRect(0, 0, b, a.height, c);
    p.fillRect(a.width - b, 0, b, a.height, c);
    // A thin line runs along the middle of the border in a brighter shade of the frame colour.
    p.setPen(shade(c, 1.8f));
    p.drawRect(b / 2, b / 2, a.width - b, a.height - b);
    return img;
}

QImage led(const PaintArgs& a) {
    QColor c = a.colour("colour", QColor(255, 246, 222));
    bool round = a.num("round", 0) != 0;
    return fillPixels(a.width, a.height, [&](float u, float v) {
        // d is the distance from the centre scaled so that it is 1 at the mid-edges. Round mode
        // measures it radially, and the strip mode measures only the vertical offset from the
        // middle row. Brightness 1−0.25d² gives 0.75 at d = 1, and 0.5 in round mode at the
        // corners (d = √2).
        float d = round ? std::hypot(u - 0.5f, v - 0.5f) * 2 : std::fabs(v - 0.5f) * 2;
        return shade(c, 1.0f - 0.25f * d * d).rgb();
    });
}

QImage ceran(const PaintArgs& a) {
    QImage img = canvas(a, QColor(18, 18, 20));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    int zones = static_cast<int>(a.num("zones", 4));
    std::vector<QPointF> centres;
    std::vector<double> radii;
    // Exactly 2 zones gives a front and back pair on the centreline. Any other count draws the
    // four-zone layout. Radii are fractions of the width.
    if (zones == 2) {
        centres = {{a.width * 0.5, a.height * 0.28}, {a.width * 0.5, a.height * 0.72}};
        radii = {a.width * 0.3, a.width * 0.24};
    } else {
        centres = {{a.width * 0.28, a.height * 0.3},
                   {a.width * 0.72, a.height * 0.3},
                   {a.width * 0.28, a.height * 0.72},
                   {a.width * 0.72, a.height * 0.72}};
        radii = {a.width * 0.19, a.width * 0.15, a.width * 0.15, a.width * 0.2};
    }
    for (size_t i = 0; i < centres.size(); ++i) {
        p.setPen(QPen(QColor(150, 150, 150), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centres[i], radii[i], radii[i]);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.drawEllipse(centres[i], radii[i] * 0.6, radii[i] * 0.6);
    }
    p.setPen(QPen(QColor(200, 200, 200), 1)); // touch controls along the front
    // Six dots at 25% to 75% of the width, 95% of the way down.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(a.width * (0.25 + i * 0.1), a.height * 0.95), 3, 3);
    // A faint white sheen (alpha 30) fades to clear 40% of the way along the diagonal.
    QLinearGradient shine(0, 0, a.width, a.height);
    shine.setColorAt(0.0, QColor(255, 255, 255, 30));
    shine.setColorAt(0.4, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), shine);
    return img;
}

QImage ovenglass(const PaintArgs& a) {
    QImage img = canvas(a, QColor(22, 22, 24));
    QPainter p(&img);
    p.setPen(QPen(QColor(55, 55, 58), 2));
    for (int i = 1; i < 4; ++i) // shelf rails inside
        p.drawLine(a.width / 8, a.height * i / 4, a.width * 7 / 8, a.height * i / 4);
    QLinearGradient shine(0, 0, a.width, a.height);
    shine.setColorAt(0.0, QColor(255, 255, 255, 70));
    shine.setColorAt(0.3, QColor(255, 255, 255, 10));
    // The jump from alpha 10 to 0 between stops 0.3 and 0.31 gives the reflection a sharp edge.
    shine.setColorAt(0.31, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), shine);
    return img;
}

QImage clock(const PaintArgs& a) {
    QImage img = canvas(a, QColor(250, 250, 248));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPointF c(a.width / 2.0, a.height / 2.0);
    double r = a.width * 0.45;
    // Sixty ticks 6 degrees apart. Every fifth starts further in (0.82r instead of 0.9r) with a
    // thicker pen. Using sin for x and −cos for y puts angle 0 at the top and turns clockwise.
    for (int i = 0; i < 60; ++i) {
        double ang = i * 6 * kPi / 180.0;
        double r0 = i % 5 == 0 ? r * 0.82 : r * 0.9;
        p.setPen(QPen(Qt::black, i % 5 == 0 ? 4 : 1.5));
        p.drawLine(QPointF(c.x() + r0 * std::sin(ang), c.y() - r0 * std::cos(ang)),
                   QPointF(c.x() + r * std::sin(ang), c.y() - r * std::cos(ang)));
    }
    // The point size scales with the width, but each label is centred in a fixed 60×40 box around
    // its anchor at 0.65r.
    QFont font("DejaVu Sans", a.width / 12, QFont::Bold);
    p.setFont(font);
    // Only 3, 6, 9 and 12 get numerals.
    for (int h = 3; h <= 12; h += 3) {
        double ang = h * 30 * kPi / 180.0;
        QPointF q(c.x() + r * 0.65 * std::sin(ang), c.y() - r * 0.65 * std::cos(ang));
        p.drawText(QRectF(q.x() - 30, q.y() - 20, 60, 40), Qt::AlignCenter, QString::number(h));
    }
    return img;
}

// Window views: sky with clouds, then a garden, hills, a town or the
// neighbouring room.
QImage view(const PaintArgs& a) {
    std::string kind = a.str("kind", "garden");
    uint32_t s = a.seed();
    int w = a.width, h = a.height;
    // The neighbouring room is a one-point perspective. A floor trapezoid and two side walls
    // converge on a back wall framed by 0.22w to 0.78w and 0.12h to 0.68h, which holds a door, a
    // picture and a potted plant.
    if (kind == "room") {
        QImage img = canvas(a, QColor(236, 230, 218));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPolygonF floor(
            {QPointF(0, h), QPointF(w, h), QPointF(w * 0.78, h * 0.68), QPointF(w * 0.22, h * 0.68)});
        p.setBrush(QColor(176, 128, 82));
        p.setPen(Qt::NoPen);
        p.drawPolygon(floor);
        p.setBrush(QColor(222, 214, 198));
        p.drawPolygon(QPolygonF(
            {QPointF(0, 0), QPointF(w * 0.22, h * 0.12), QPointF(w * 0.22, h * 0.68), QPointF(0, h)}));
        p.drawPolygon(QPolygonF(
            {QPointF(w, 0), QPointF(w * 0.78, h * 0.12), QPointF(w * 0.78, h * 0.68), QPointF(w, h)}));
        p.setBrush(QColor(248, 246, 240));
        p.drawRect(QRectF(w * 0.42, h * 0.3, w * 0.16, h * 0.38)); // far door
        p.setBrush(QColor(110, 140, 170));
        p.drawRect(QRectF(w * 0.28, h * 0.25, w * 0.1, h * 0.12)); // picture
        p.setBrush(QColor(90, 120, 80));
        p.drawEllipse(QRectF(w * 0.64, h * 0.5, w * 0.1, h * 0.12)); // plant
        p.setBrush(QColor(120, 80, 50));
        p.drawRect(QRectF(w * 0.665, h * 0.6, w * 0.05, h * 0.08));
        return img;
    }
    QImage img = fillPixels(w, h, [&](float u, float v) {
        // Cloud noise sampled over 4×8 lattice cells with periods 4 and 8 tiles across the image.
        // Sky lightens towards the horizon through v·1.4. Clouds appear above 0.55 and turn fully
        // white at about 0.883.
        float cloud = fbm(u * 4, v * 8, 4, 8, 5, s);
        QColor sky(mixRgb(QColor(110, 160, 220), QColor(200, 225, 245), v * 1.4f));
        if (cloud > 0.55f)
            sky = QColor(mixRgb(sky, QColor(255, 255, 255), (cloud - 0.55f) * 3));
        return sky.rgb();
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Each ridge is a silhouette sampled every 4 pixels from non-repeating noise along one row.
    // Its top lies between base−amp and base times the height, and the polygon is closed down to
    // the bottom corners. Later ridges cover earlier ones, so calls go from far to near.
    auto ridge = [&](float base, float amp, float freq, const QColor& c, uint32_t seed) {
        QPolygonF poly;
        poly << QPointF(0, h);
        for (int x = 0; x <= w; x += 4) {
            float n = fbm(static_cast<float>(x) / w * freq, 0.5f, 0, 0, 4, seed);
            poly << QPointF(x, h * (base - amp * n));
        }
        poly << QPointF(w, h);
        p.setBrush(c);
        p.drawPolygon(poly);
    };
    if (kind == "hills") {
        ridge(0.55f, 0.25f, 3, QColor(150, 170, 190), s + 1);
        ridge(0.72f, 0.2f, 4, QColor(110, 150, 90), s + 2);
        ridge(0.88f, 0.15f, 6, QColor(80, 125, 60), s + 3);
    } else if (kind == "city") {
        ridge(0.75f, 0.1f, 3, QColor(120, 150, 110), s + 1);
        // Nine buildings, each 85% of a ninth of the width so gaps remain. Heights run from 0.25
        // to 0.55 of the image, with tones from hashed values. Windows are a grid stepping 9
        // pixels across and 12 pixels down inside each facade.
        for (int i = 0; i < 9; ++i) {
            float bx = w * (i / 9.0f), bw = w / 9.0f * 0.85f;
            float bh = h * (0.25f + 0.3f * hashNoise(i, 0, s));
            QColor c = shade(QColor(190, 180, 165), 0.75f + 0.3f * hashNoise(i, 1, s));
            p.setBrush(c);
            p.drawRect(QRectF(bx, h * 0.82 - bh, bw, bh));
            p.setBrush(QColor(90, 110, 140));
            for (float wy = h * 0.82f - bh + 6; wy < h * 0.8f - 8; wy += 12)
                for (float wx = bx + 4; wx < bx + bw - 6; wx += 9)
                    p.drawRect(QRectF(wx, wy, 5, 7));
        }
        p.setBrush(QColor(110, 110, 112));
        p.drawRect(QRectF(0, h * 0.82, w, h * 0.18));
    } else { // garden
        ridge(0.62f, 0.12f, 3, QColor(140, 165, 185), s + 1);
        p.setBrush(QColor(96, 150, 70));
        p.drawRect(QRectF(0, h * 0.66, w, h * 0.34));
        // Five trees spaced 0.2w apart with up to 0.06w of hashed jitter. The trunk is drawn
        // before the crown, so the crown covers its top.
        for (int i = 0; i < 5; ++i) {
            float tx = w * (0.1f + 0.2f * i + 0.06f * hashNoise(i, 2, s));
            float th = h * (0.18f + 0.12f * hashNoise(i, 3, s));
            p.setBrush(QColor(100, 70, 40));
            p.drawRect(QRectF(tx - 3, h * 0.66 - th * 0.4, 6, th * 0.45));
            p.setBrush(shade(QColor(60, 120, 50), 0.8f + 0.4f * hashNoise(i, 4, s)));
            p.drawEllipse(QPointF(tx, h * 0.66 - th * 0.6), th * 0.35, th * 0.4);
        }
        p.setBrush(QColor(235, 230, 220)); // fence
        for (int x = 0; x < w; x += 14)
            p.drawRect(QRectF(x, h * 0.78, 6, h * 0.14));
        p.drawRect(QRectF(0, h * 0.82, w, 4));
    }
    return img;
}

QImage painting(const PaintArgs& a) {
    std::string kind = a.str("kind", "abstract");
    uint32_t s = a.seed();
    int w = a.width, h = a.height;
    QImage img = canvas(a, QColor(240, 236, 226));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (kind == "landscape") {
        QLinearGradient sky(0, 0, 0, h * 0.6);
        sky.setColorAt(0, QColor(250, 190, 120));
        sky.setColorAt(1, QColor(240, 120, 90));
        p.fillRect(QRectF(0, 0, w, h * 0.6), sky);
        p.setBrush(QColor(255, 230, 150));
        p.drawEllipse(QPointF(w * 0.65, h * 0.5), h * 0.12, h * 0.12);
        p.setBrush(QColor(40, 70, 110));
        p.drawRect(QRectF(0, h * 0.6, w, h * 0.4));
        p.setBrush(QColor(255, 210, 140));
        for (int i = 0; i < 6; ++i)
            p.drawRect(QRectF(w * 0.55 + hashNoise(i, 0, s) * w * 0.2, h * (0.64 + i * 0.05), w * 0.08, 2));
    } else {
        const QColor cs[] = {QColor(200, 60, 50), QColor(240, 190, 60), QColor(40, 90, 150),
                             QColor(30, 30, 30)};
        // Seven shapes cycle through the four colours. Odd indices are ellipses and even ones
        // rectangles. Corners lie within 80% of the canvas, and sides span 10% to 40% of it.
        for (int i = 0; i < 7; ++i) {
            p.setBrush(cs[i % 4]);
            QRectF r(hashNoise(i, 0, s) * w * 0.8, hashNoise(i, 1, s) * h * 0.8,
                     w * (0.1 + 0.3 * hashNoise(i, 2, s)), h * (0.1 + 0.3 * hashNoise(i, 3, s)));
            if (i % 2)
                p.drawEllipse(r);
            else
                p.drawRect(r);
        }
    }
    return img;
}

} // namespace

// Registers each painter under its name. Assigning through operator[] replaces any painter already
// stored under that key.
void addSpecialPainters(PainterTable& t) {
    t["env"] = env;
    t["flare"] = flare;
    t["raster"] = raster;
    t["frame"] = frame;
    t["led"] = led;
    t["ceran"] = ceran;
    t["ovenglass"] = ovenglass;
    t["clock"] = clock;
    t["view"] = view;
    t["painting"] = painting;
}

} // namespace catalog_builder
