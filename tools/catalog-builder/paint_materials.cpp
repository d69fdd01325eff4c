// Painters of material surfaces: plain colours, wood, stone, marble,
// concrete, brushed metal, plaster, brick, tiles, planks, glass, leather.
// All of them tile seamlessly.
#include "noise.h"
#include "texture_painters.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace catalog_builder {

namespace {

// One full turn in radians, so sin or cos of a coordinate times kTau repeats exactly once per unit
// of u or v, and any whole-number multiple of it meets itself at the picture edges.
constexpr float kTau = 6.2831853f;

// Shades the colour by factor f and returns it as a packed pixel, the form every fillPixels
// callback here returns.
QRgb scaled(const QColor& c, float f) {
    return shade(c, f).rgb();
}

// A flat colour with optional variations: "noise" sets the strength of a fine mottling, and
// "gloss", "patina" and "speck" switch on extra effects when above zero. Example: noise 0.02 and a
// centred noise value n of 0.25 give f = 1 + 0.25 × 0.02 × 2 = 1.01.
QImage plain(const PaintArgs& a) {
    QColor c = a.colour("colour");
    float amp = a.num("noise", 0.02f), gloss = a.num("gloss", 0), patina = a.num("patina", 0);
    float speck = a.num("speck", 0);
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float n = fbm(u * 32, v * 32, 32, 32, 3, s) - 0.5f;
        float f = 1 + n * amp * 2;
        // The cosine completes one period across u, brightest at u = 0.3 and darkest at u = 0.8,
        // so the ±0.03 sheen meets itself at the edges; gloss only switches it on and its size is
        // fixed.
        if (gloss > 0) // soft vertical sheen
            f += 0.03f * std::cos((u - 0.3f) * kTau);
        if (patina > 0) {
            float p = fbm(u * 4, v * 4, 4, 4, 4, s + 7);
            // Only patina values above 0.45 darken: p = 0.7 gives 1 − 0.18 × 0.25 × 2 = 0.91.
            f *= 1 - 0.18f * std::max(0.0f, p - 0.45f) * 2;
        }
        // Each hash cell covers two by two pixels; the threshold is 0.16 × speck, so with speck 1
        // cells hashing below 0.16 drop to 80 %.
        if (speck > 0 && hashNoise(static_cast<int>(u * a.width / 2), static_cast<int>(v * a.height / 2),
                                   s + 3) < 0.04f * speck * 4)
            f *= 0.8f;
        return scaled(c, f);
    });
}

// Wood grain: growth rings disturbed by noise, fine fibres along the grain.
QImage wood(const PaintArgs& a) {
    // dir "h" lays the grain along u, any other value along v; rings sets how many light-dark
    // periods run across the grain.
    QColor base = a.colour("base"), dark = a.colour("dark");
    bool horizontal = a.str("dir", "v") == "h";
    int rings = static_cast<int>(a.num("rings", 8));
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float along = horizontal ? u : v, across = horizontal ? v : u;
        // The warp of up to 1.6 ring widths bends the otherwise straight rings; without it, 8
        // rings at across = 0.5 give a sine argument of exactly 4 turns.
        float warp = fbm(along * 2, across * 4, 2, 4, 4, s) * 1.6f;
        float ring = across * static_cast<float>(rings) + warp;
        float r = 0.5f + 0.5f * std::sin(ring * kTau);
        // Cubing keeps r between 0 and 1 but narrows the dark part of each ring: r = 0.5 becomes
        // 0.125 while r = 1 stays 1.
        r = std::pow(r, 3.0f);
        float fibre = fbm(along * 2, across * 96, 2, 96, 2, s + 11);
        float knot = fbm(along * 4, across * 4, 4, 4, 2, s + 23);
        // Knots add only where their noise tops 0.7; a knot value of 0.9 adds 0.3 towards the dark
        // colour.
        float t = r * 0.55f + (fibre - 0.5f) * 0.5f + std::max(0.0f, knot - 0.7f) * 1.5f;
        return mixRgb(base, dark, t);
    });
}

QImage stone(const PaintArgs& a) {
    // speck2 falls back to the first speck colour when the recipe does not give it.
    QColor base = a.colour("base"), sp1 = a.colour("speck"), sp2 = a.colour("speck2", sp1);
    float density = a.num("density", 0.3f);
    int tiles = static_cast<int>(a.num("tiles", 1));
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float cloud = fbm(u * 8, v * 8, 8, 8, 4, s);
        QColor c = shade(base, 0.85f + cloud * 0.3f);
        // grains of about a millimetre: one hash cell per pixel, thinned out
        int cx = static_cast<int>(u * a.width), cy = static_cast<int>(v * a.height);
        float h = hashNoise(cx, cy, s + 5);
        // With density 0.3, hashes below 0.105 take the first speck colour and those above 0.925
        // the second; the else keeps the first colour should the two ranges ever meet.
        if (h < density * 0.35f)
            c = QColor(mixRgb(c, sp1, 0.8f));
        else if (h > 1 - density * 0.25f)
            c = QColor(mixRgb(c, sp2, 0.7f));
        if (tiles > 1) { // slate slabs with joints
            // tu and tv are the position inside a slab; the first 1.5 % of each slab on either
            // axis is a joint darkened to 55 %, so joints also run along the picture's left and
            // top edge, otherwise each slab gets its own hashed tone.
            float tu = std::fmod(u * tiles, 1.0f), tv = std::fmod(v * tiles, 1.0f);
            if (tu < 0.015f || tv < 0.015f)
                c = shade(c, 0.55f);
            else
                c = shade(
                    c, 0.9f + 0.2f * hashNoise(static_cast<int>(u * tiles), static_cast<int>(v * tiles), s));
        }
        return c.rgb();
    });
}

QImage marble(const PaintArgs& a) {
    QColor base = a.colour("base"), vein = a.colour("vein");
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float n = fbm(u * 4, v * 4, 4, 4, 5, s);
        // |sin| of half a turn repeats once per unit of its argument; u adds 2 and v 1 whole units
        // over the picture, so the veins wrap.
        float line = std::fabs(std::sin((u * 2 + v * 1 + n * 3.0f) * kTau / 2));
        // The 10th power keeps only the narrow band where the sine passes near zero: line = 0.1
        // gives about 0.35 × 0.9 ≈ 0.31, while line = 0.3 gives only about 0.025.
        float veinT = std::pow(1 - line, 10.0f) * 0.9f;
        // A second, thinner vein set at another angle, sharpened with the 30th power and at most
        // 0.4 strong.
        float fine = std::pow(1 - std::fabs(std::sin((u * 5 - v * 3 + n * 5) * kTau / 2)), 30.0f) * 0.4f;
        float cloud = fbm(u * 16, v * 16, 16, 16, 3, s + 9);
        return mixRgb(shade(base, 0.96f + cloud * 0.06f), vein, veinT + fine);
    });
}

QImage concrete(const PaintArgs& a) {
    QColor base = a.colour("base");
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float n = fbm(u * 6, v * 6, 6, 6, 5, s);
        float f = 0.86f + n * 0.26f;
        // Pore cells are 1.5 pixels wide; cells hashing under 0.012 drop to 60 % brightness.
        if (hashNoise(static_cast<int>(u * a.width / 1.5f), static_cast<int>(v * a.height / 1.5f), s + 2) <
            0.012f)
            f *= 0.6f; // pores
        return scaled(base, f);
    });
}

QImage brushed(const PaintArgs& a) {
    QColor base = a.colour("base");
    // Brushing runs along u unless dir is something other than "h".
    bool horizontal = a.str("dir", "h") == "h";
    bool mix = a.num("mix", 0) != 0;
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float along = horizontal ? u : v, across = horizontal ? v : u;
        // Noise stretched 128 times across but only twice along gives long thin streaks.
        float streak = fbm(along * 2, across * 128, 2, 128, 3, s);
        float f = 0.88f + streak * 0.24f;
        // With mix on, across is split into four bands and the first half of each is 8 % darker.
        if (mix && std::fmod(across * 4, 1.0f) < 0.5f)
            f *= 0.92f;
        return scaled(base, f);
    });
}

QImage plaster(const PaintArgs& a) {
    QColor base = a.colour("base");
    bool rough = a.num("rough", 0) != 0;
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float n = fbm(u * 16, v * 16, 16, 16, 4, s);
        // rough widens the coarse mottling from ±0.03 to ±0.11 around 0.97 and adds a finer second
        // layer.
        float f = 0.97f + (n - 0.5f) * (rough ? 0.22f : 0.06f);
        if (rough)
            f += (fbm(u * 64, v * 64, 64, 64, 2, s + 1) - 0.5f) * 0.12f;
        return scaled(base, f);
    });
}

QImage brick(const PaintArgs& a) {
    QColor base = a.colour("base"), grout = a.colour("grout");
    uint32_t s = a.seed();
    // Eight courses of four bricks fill one tile.
    const int rows = 8, cols = 4;
    return fillPixels(a.width, a.height, [&](float u, float v) {
        int row = static_cast<int>(v * rows);
        // Odd courses shift by half a brick (0.125 of u) for a running bond; the fmod wraps bricks
        // across the right edge.
        float shift = row % 2 ? 0.5f / cols : 0.0f;
        float bu = std::fmod(u + shift, 1.0f) * cols;
        int col = static_cast<int>(bu);
        float fu = bu - static_cast<float>(col), fv = v * rows - static_cast<float>(row);
        // The left 4 % and top 10 % of each brick are grout. Trace v = 0.2, u = 0.9: row 1, shift
        // 0.125, bu = 0.025 × 4 = 0.1, col 0, fu = 0.1, fv = 0.6, so the pixel is brick face.
        if (fu < 0.04f || fv < 0.1f)
            return scaled(grout, 0.95f + 0.1f * fbm(u * 64, v * 64, 64, 64, 2, s));
        // Each brick's tone is 0.8 plus 0.35 times a hash of its column (offset by 17 on odd rows,
        // modulo 32) and row.
        float tone = 0.8f + 0.35f * hashNoise((col + (row % 2 ? 17 : 0)) % (cols * 8), row, s);
        float n = fbm(u * 32, v * 32, 32, 32, 3, s + 3);
        return scaled(base, tone * (0.9f + n * 0.2f));
    });
}

// Tiles: square grid, brick bond, chequerboard or mosaic.
QImage tiles(const PaintArgs& a) {
    QColor base = a.colour("base"), grout = a.colour("grout"), alt = a.colour("alt", base);
    int cols = static_cast<int>(a.num("cols", 4)), rows = static_cast<int>(a.num("rows", 4));
    std::string pattern = a.str("pattern", "square");
    bool bevel = a.num("bevel", 0) != 0;
    float amp = a.num("noise", 0.03f);
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        int row = static_cast<int>(v * rows);
        // Only the brick pattern shifts odd rows by half a tile; the fmod over cols wraps the
        // shifted tile around the right edge.
        float shift = pattern == "brick" && row % 2 ? 0.5f : 0.0f;
        float tu = std::fmod(u * cols + shift, static_cast<float>(cols));
        int col = static_cast<int>(tu);
        float fu = tu - static_cast<float>(col), fv = v * rows - static_cast<float>(row);
        // g is the grout width as a fraction of a tile, on the left and top of each: 8 % for
        // mosaic, 3.5 % otherwise.
        float g = pattern == "mosaic" ? 0.08f : 0.035f;
        if (fu < g || fv < g)
            return grout.rgb();
        QColor c = base;
        if (pattern == "checker" && (col + row) % 2)
            c = alt;
        if (pattern == "mosaic")
            c = QColor(mixRgb(base, alt, hashNoise(col, row, s)));
        // Per-tile brightness varies by up to ±amp from the tile hash, plus up to ±amp/2 of fine
        // noise.
        float f = 1 + (hashNoise(col, row, s + 1) - 0.5f) * amp * 2;
        f += (fbm(u * 48, v * 48, 48, 48, 2, s + 2) - 0.5f) * amp;
        if (bevel) { // light upper-left edges, darker lower-right
            // e is the distance to the nearest edge of the visible face. With g = 0.035, fu = 0.05
            // gives fu − g = 0.015, on the upper-left band, so 6 % brighter; fu = 0.97 lies on the
            // right band and drops to 90 %.
            float e = std::min({fu - g, fv - g, 1 - fu, 1 - fv});
            if (e < 0.06f)
                f *= (fu - g < 0.06f || fv - g < 0.06f) ? 1.06f : 0.9f;
        }
        return scaled(c, f);
    });
}

QImage planks(const PaintArgs& a) {
    QColor base = a.colour("base"), dark = a.colour("dark");
    int n = static_cast<int>(a.num("planks", 5));
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        // Planks run along u, n of them stacked over v.
        int plank = static_cast<int>(v * n);
        float fv = v * n - static_cast<float>(plank);
        // Each plank's hash offset moves its one butt joint to a different place along u, where pu
        // wraps through zero.
        float offset = hashNoise(plank, 0, s);
        float pu = std::fmod(u + offset, 1.0f);
        // Joints are the top 3 % of each plank and a 0.6 % wide end joint; both are shaded to 55 %
        // instead of the plank tone.
        bool joint = fv < 0.03f || pu < 0.006f;
        float tone = 0.85f + 0.3f * hashNoise(plank, 1, s);
        // The plank index is added to the seed so each plank's rings curve differently.
        float ring = 0.5f + 0.5f * std::sin((fv * 3 + fbm(u * 2, v * 4, 2, 4, 4, s + plank) * 2) * kTau);
        float fibre = fbm(u * 2, v * 128, 2, 128, 2, s + 5);
        QColor c = QColor(mixRgb(base, dark, std::pow(ring, 3.0f) * 0.5f + (fibre - 0.5f) * 0.5f));
        return scaled(c, joint ? 0.55f : tone);
    });
}

QImage woodpanel(const PaintArgs& a) {
    QColor base = a.colour("base"), dark = a.colour("dark");
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        // Six boards side by side across u, grain running along v.
        const int n = 6;
        int board = static_cast<int>(u * n);
        float fu = u * n - static_cast<float>(board);
        float fibre = fbm(u * 96, v * 2, 96, 2, 2, s);
        float ring = std::pow(
            0.5f + 0.5f * std::sin((fu * 4 + fbm(u * 6, v * 2, 6, 2, 3, s + board) * 2) * kTau), 3.0f);
        QColor c = QColor(mixRgb(base, dark, ring * 0.5f + (fibre - 0.5f) * 0.4f));
        // The left 3 % of each board is a dark seam; the rest takes the board's hashed tone.
        return scaled(c, fu < 0.03f ? 0.6f : 0.9f + 0.2f * hashNoise(board, 0, s));
    });
}

QImage glassTex(const PaintArgs& a) {
    QColor tint = a.colour("tint", QColor(230, 236, 236));
    // Kinds other than the five tested leave f at 1, giving the bare tint.
    std::string kind = a.str("kind", "milk");
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float f = 1.0f;
        // "lines" darkens the first 35 % of each of 64 horizontal bands; "clear" clips the sine's
        // negative half and raises it to the 8th power, leaving narrow diagonal glints; "ribbed"
        // makes 24 vertical ribs.
        if (kind == "milk")
            f = 0.96f + 0.06f * fbm(u * 8, v * 8, 8, 8, 3, s);
        else if (kind == "lines")
            f = std::fmod(v * 64, 1.0f) < 0.35f ? 0.9f : 1.0f;
        else if (kind == "clear")
            f = 0.9f + 0.15f * std::pow(std::max(0.0f, std::sin((u + v * 0.6f) * kTau * 1.5f)), 8.0f);
        else if (kind == "ribbed")
            f = 0.9f + 0.1f * std::sin(u * kTau * 24);
        else if (kind == "satin")
            f = 0.94f + 0.08f * fbm(u * 64, v * 64, 64, 64, 2, s);
        return scaled(tint, f);
    });
}

QImage leather(const PaintArgs& a) {
    QColor base = a.colour("base");
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float n = fbm(u * 24, v * 24, 24, 24, 3, s);
        // Cracks are the thin contours where the value noise lies within 0.03 of 0.5, darkened to
        // 75 %.
        float crack = std::fabs(valueNoise(u * 12, v * 12, 12, 12, s + 1) - 0.5f) < 0.03f ? 0.75f : 1.0f;
        return scaled(base, (0.85f + n * 0.3f) * crack);
    });
}

QImage foliage(const PaintArgs& a) {
    QColor base = a.colour("base");
    uint32_t s = a.seed();
    return fillPixels(a.width, a.height, [&](float u, float v) {
        float n = fbm(u * 12, v * 12, 12, 12, 4, s);
        float leaf = valueNoise(u * 24, v * 24, 24, 24, s + 3);
        // Leaf highlights add 0.25 wherever the finer noise exceeds 0.7.
        return scaled(base, 0.6f + n * 0.5f + (leaf > 0.7f ? 0.25f : 0.0f));
    });
}

QImage fruitTex(const PaintArgs& a) {
    uint32_t s = a.seed();
    const QColor colours[] = {QColor(214, 60, 40), QColor(240, 160, 30), QColor(150, 190, 60),
                              QColor(230, 210, 70)};
    return fillPixels(a.width, a.height, [&](float u, float v) {
        // Four vertical bands, one fixed fruit colour each; the modulo keeps u = 1 in range.
        int k = static_cast<int>(u * 4) % 4;
        float n = fbm(u * 16, v * 16, 16, 16, 3, s);
        return scaled(colours[k], 0.8f + n * 0.35f);
    });
}

QImage booksTex(const PaintArgs& a) {
    // Drawn with QPainter, not per pixel: spines are laid left to right until the width is
    // covered, so the last one may be cut off at the right edge.
    QImage img(a.width, a.height, QImage::Format_RGB32);
    QPainter p(&img);
    uint32_t s = a.seed();
    const QColor colours[] = {QColor(140, 30, 30),  QColor(30, 60, 110), QColor(40, 100, 60),
                              QColor(200, 170, 90), QColor(70, 70, 75),  QColor(160, 90, 40)};
    int x = 0, i = 0;
    while (x < a.width) {
        // Spine width is 14 pixels plus 18 times the hash at (i, 0); the hash at (i, 1) picks one
        // of the six colours, % 6 keeping the index in bounds.
        int w = 14 + static_cast<int>(hashNoise(i, 0, s) * 18);
        QColor c = colours[static_cast<int>(hashNoise(i, 1, s) * 6) % 6];
        p.fillRect(x, 0, w, a.height, c);
        // Two lighter bands 3 px high at one sixth and five sixths of the height, then a darker 1
        // px line at each spine's left edge.
        p.fillRect(x, a.height / 6, w, 3, shade(c, 1.6f));
        p.fillRect(x, a.height * 5 / 6, w, 3, shade(c, 1.6f));
        p.fillRect(x, 0, 1, a.height, shade(c, 0.6f));
        x += w;
        ++i;
    }
    return img;
}

} // namespace

// Registers the painters under their recipe names; "glass", "fruit" and "books" differ from the
// function names.
void addMaterialPainters(PainterTable& t) {
    t["plain"] = plain;
    t["wood"] = wood;
    t["stone"] = stone;
    t["marble"] = marble;
    t["concrete"] = concrete;
    t["brushed"] = brushed;
    t["plaster"] = plaster;
    t["brick"] = brick;
    t["tiles"] = tiles;
    t["planks"] = planks;
    t["woodpanel"] = woodpanel;
    t["glass"] = glassTex;
    t["leather"] = leather;
    t["foliage"] = foliage;
    t["fruit"] = fruitTex;
    t["books"] = booksTex;
}

} // namespace catalog_builder
