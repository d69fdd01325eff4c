// Media speed: reading catalog-sized 3DS blobs and decoding texture-sized JPEGs.
#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_reader.h"
#include "platform/media/three_ds_writer.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>

namespace {

using namespace platform::media;

// A gently waving 50 x 50 quad grid: 2,601 vertices, 5,000 triangles.
QByteArray gridBlob(uint32_t smoothingGroup) {
    // n = 50 gives (n+1)² = 2,601 vertices, so the largest index, 2,600, fits the uint16_t face
    // indices.
    constexpr int n = 50;
    ThreeDsObject grid;
    grid.name = QStringLiteral("GITTER");
    for (int y = 0; y <= n; ++y) {
        for (int x = 0; x <= n; ++x) {
            // Vertices are 2 units apart, with a height wave of amplitude 3 from sin across x and
            // cos across y.
            grid.vertices.emplace_back(2.0f * x, 2.0f * y, 3.0f * std::sin(0.3f * x) * std::cos(0.2f * y));
            grid.texCoords.emplace_back(static_cast<float>(x) / n, static_cast<float>(y) / n);
        }
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // a is a quad's lower-left vertex, b its right neighbour, c the one a row above and d
            // diagonal; for y = 0, x = 0 this gives 0, 1, 51, 52, split into triangles (a, b, d)
            // and (a, d, c).
            const auto a = static_cast<uint16_t>(y * (n + 1) + x);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + n + 1);
            const auto d = static_cast<uint16_t>(c + 1);
            grid.faces.push_back({a, b, d});
            grid.faces.push_back({a, d, c});
        }
    }
    // Every face gets the same group, so the Smooth and Flat runs differ only in group 1 versus 0.
    grid.smoothingGroups.assign(grid.faces.size(), smoothingGroup);
    return write3ds({grid});
}

void BM_Read3ds5000TrianglesSmooth(benchmark::State& state) {
    const QByteArray blob = gridBlob(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(read3ds(blob));
    state.counters["bytes"] = static_cast<double>(blob.size());
}
BENCHMARK(BM_Read3ds5000TrianglesSmooth)->Unit(benchmark::kMillisecond);

void BM_Read3ds5000TrianglesFlat(benchmark::State& state) {
    const QByteArray blob = gridBlob(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(read3ds(blob));
}
BENCHMARK(BM_Read3ds5000TrianglesFlat)->Unit(benchmark::kMillisecond);

// The timed work includes building the grid object as well as write3ds.
void BM_Write3ds5000Triangles(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(gridBlob(1));
}
BENCHMARK(BM_Write3ds5000Triangles)->Unit(benchmark::kMillisecond);

// Red runs x/2 and green y/2 over 0..255, and blue comes from the xor of x and y, adding fine
// detail to the smooth gradients.
QImage texture512() {
    QImage image(512, 512, QImage::Format_RGB888);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x)
            image.setPixel(x, y, qRgb(x / 2, y / 2, ((x ^ y) * 7) & 0xff));
    }
    return image;
}

// The image is encoded once, at quality 90, before timing, so only decoding is measured; the bytes
// counter reports the compressed size.
void BM_DecodeJpeg512(benchmark::State& state) {
    const QByteArray jpeg = encodeJpeg(texture512(), 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpeg));
    state.counters["bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_DecodeJpeg512)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg512(benchmark::State& state) {
    const QImage image = texture512();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeJpeg(image, 90));
}
BENCHMARK(BM_EncodeJpeg512)->Unit(benchmark::kMillisecond);

} // namespace
