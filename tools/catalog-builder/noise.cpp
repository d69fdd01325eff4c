// Value noise on an integer lattice with smoothstep interpolation.
#include "noise.h"

#include <cmath>

namespace catalog_builder {

// Multiplies each coordinate and the seed by its own constant in unsigned 32-bit arithmetic, which
// wraps on overflow. The xor-shift and multiply steps then spread the bits. It keeps the low 24
// bits and divides by 2^24, so the result is at most 0.99999994 and never reaches 1.
float hashNoise(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

namespace {
int wrap(int v, int period) {
    if (period <= 0)
        return v;
    // C++ % keeps the dividend's sign, so -1 % 4 gives -1; adding the period turns that into 3.
    int m = v % period;
    return m < 0 ? m + period : m;
}
} // namespace

float valueNoise(float x, float y, int px, int py, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep 3t²−2t³ has zero slope at the lattice points, so cells join without creases; t =
    // 0.25 gives 0.15625.
    float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // Wrapping both corners lets the last cell blend back to the first. With px = 4 and ix = 3, x1
    // becomes 0.
    int x0 = wrap(ix, px), x1 = wrap(ix + 1, px), y0 = wrap(iy, py), y1 = wrap(iy + 1, py);
    float a = hashNoise(x0, y0, seed), b = hashNoise(x1, y0, seed);
    float c = hashNoise(x0, y1, seed), d = hashNoise(x1, y1, seed);
    float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

float fbm(float x, float y, int px, int py, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed (offset 101·o). The periods double along with the
        // coordinates, so every layer still repeats over the same sampled range.
        sum += amp * valueNoise(x, y, px, py, seed + static_cast<uint32_t>(o) * 101u);
        norm += amp;
        x *= 2;
        y *= 2;
        px *= 2;
        py *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

} // namespace catalog_builder
