// Simple value noise drives every picture; sizes are powers of two.
#include "demo_textures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace renderdemo {

namespace {

// Mixes the cell coordinates and seed into an unsigned 32-bit value; wraparound on overflow is
// defined for unsigned types. The low 16 bits then map to a value in [0, 1].
float hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Smooth noise with a period of `period` cells (tiles seamlessly).
float noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Wraps cell indices into [0, period) so the noise repeats every `period` cells, negative ones
    // included. For example, i = -1 with period 4 gives ((-1 % 4) + 4) % 4 = 3.
    auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    // Smoothstep weights 3f² − 2f³ have zero slope at the cell corners, so neighbouring cells meet
    // without creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Sums four octaves with periods base, 2·base, 4·base and 8·base and halving amplitudes. The
// result lies in [0, 0.9375]. Since u and v in [0, 1) cover whole periods, the picture tiles.
float fractal(float u, float v, int base, int seed) {
    float sum = 0, amp = 0.5f;
    for (int o = 0; o < 4; ++o) {
        const int period = base << o;
        sum += amp * noise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + o);
        amp *= 0.5f;
    }
    return sum;
}

// Scales each channel by f and clamps it to [0, 1], so f above 1 brightens towards white.
QColor shade(QColor c, float f) {
    return QColor::fromRgbF(std::clamp(c.redF() * f, 0.0f, 1.0f), std::clamp(c.greenF() * f, 0.0f, 1.0f),
                            std::clamp(c.blueF() * f, 0.0f, 1.0f));
}

} // namespace

QImage floorPlanks() {
    const int n = 512;
    QImage image(n, n, QImage::Format_RGB32);
    const int planks = 5; // planks across one metre
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            // Each plank is n / planks = 102.4 pixels wide. For example, x = 300 gives u ≈ 0.586,
            // which is plank 2.
            const int plank = static_cast<int>(u * planks);
            // A per-plank offset staggers the end joints so they do not line up across
            // neighbouring planks.
            const float shift = hash(plank, 0, 7) * 0.7f;
            const float along = v + shift;
            // Each piece is half the picture long. `along` can exceed 1, so piece runs from 0 to
            // 3.
            const int piece = static_cast<int>(std::floor(along * 2));
            const float grain = fractal(u * 0.2f + 0.05f * plank, along, 4, 11 + piece);
            const float rings = 0.5f + 0.5f * std::sin((u * planks - plank) * 40.0f + grain * 14.0f);
            float f = 0.82f + 0.22f * rings + 0.12f * (hash(plank, piece, 3) - 0.5f);
            // The distance in pixels to the nearest long plank edge. edgeV below does the same for
            // the end joints at 256-pixel spacing.
            const float edgeU = std::fabs(u * planks - std::round(u * planks)) * n / planks;
            const float edgeV = std::fabs(along * 2 - std::round(along * 2)) * n / 2;
            if (edgeU < 1.5f || edgeV < 1.2f)
                f *= 0.55f;
            image.setPixelColor(x, y, shade(QColor(196, 150, 102), f));
        }
    return image;
}

QImage plaster() {
    const int n = 256;
    QImage image(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float f = 0.93f + 0.09f * fractal(static_cast<float>(x) / n, static_cast<float>(y) / n, 8, 5);
            image.setPixelColor(x, y, shade(QColor(238, 232, 220), f));
        }
    return image;
}

QImage woodGrain(QColor base) {
    const int n = 256;
    QImage image(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            // Squeezing v by 0.25 stretches the grain along y, while the sine puts rings across x.
            // The shade factor stays between 0.85 and 1.05.
            const float g = fractal(u, v * 0.25f, 4, 21);
            const float rings = 0.5f + 0.5f * std::sin(u * 60.0f + g * 18.0f);
            image.setPixelColor(x, y, shade(base, 0.85f + 0.2f * rings));
        }
    return image;
}

QImage stone() {
    const int n = 256;
    QImage image(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            const float f = fractal(u, v, 8, 31);
            // Hash values above 0.97 mark roughly 3 % of the pixels as bright specks, each lifted
            // by 1.5.
            const float speck = hash(x, y, 9) > 0.97f ? 1.5f : 1.0f;
            image.setPixelColor(x, y, shade(QColor(92, 90, 88), (0.75f + 0.5f * f) * speck));
        }
    return image;
}

QImage reflection() {
    // A soft bright window shape on dark: what a glossy front mirrors.
    const int n = 128;
    QImage image(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Centred at pixel (80, 44) with half-widths 22 and 30. The fourth powers give a
            // flatter top and a sharper edge than a Gaussian.
            const float dx = (static_cast<float>(x) - 80) / 22, dy = (static_cast<float>(y) - 44) / 30;
            const float glow = std::exp(-(dx * dx * dx * dx + dy * dy * dy * dy));
            // Grey runs from 10 on the dark ground to 70 at the centre, with blue slightly raised.
            const int v = static_cast<int>(10 + 60 * glow);
            image.setPixelColor(x, y, QColor(v, v, v + 4));
        }
    return image;
}

QImage tiles() {
    const int n = 256;
    QImage image(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Each tile is 64 pixels with a 2-pixel joint on its left and top. Four tiles fit in
            // 256 pixels, so the joints continue across repeats.
            const bool joint = x % 64 < 2 || y % 64 < 2;
            const float f = 0.95f + 0.05f * fractal(static_cast<float>(x) / n, static_cast<float>(y) / n, 4, 41);
            image.setPixelColor(x, y, joint ? QColor(170, 170, 165) : shade(QColor(225, 232, 236), f));
        }
    return image;
}

} // namespace renderdemo
