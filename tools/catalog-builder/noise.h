// Deterministic, tileable value noise for the texture painters.
#pragma once

#include <cstdint>

namespace catalog_builder {

// Hash of integer coordinates and a seed to [0, 1).
float hashNoise(int x, int y, uint32_t seed);

// Smooth value noise at (x, y); the lattice repeats every `px` cells along x
// and `py` along y (0: no repetition), so that a texture sampling x in
// [0, px) and y in [0, py) tiles seamlessly.
float valueNoise(float x, float y, int px, int py, uint32_t seed);

// Fractal sum of `octaves` noise layers, frequency doubling each layer,
// normalised to about [0, 1].
float fbm(float x, float y, int px, int py, int octaves, uint32_t seed);

} // namespace catalog_builder
