// Procedural textures: each TEXTURE row names a painter and its settings;
// the painter draws the picture that the builder stores as JPEG.
#pragma once

#include "catalog_rows.h"

#include <QColor>
#include <QImage>

#include <map>
#include <string>

namespace catalog_builder {

QImage paintTexture(const std::string& ident, const TextureRequest& request);
bool hasPainter(const std::string& name);

// Settings of one painting, with typed access and defaults.
struct PaintArgs {
    std::string ident;
    int width = 256, height = 256;
    std::map<std::string, std::string> params;

    QColor colour(const std::string& key, const QColor& fallback = QColor(128, 128, 128)) const;
    float num(const std::string& key, float fallback) const;
    std::string str(const std::string& key, const std::string& fallback = {}) const;
    uint32_t seed() const; // "seed" setting, else derived from the IDENT
};

using PainterFn = QImage (*)(const PaintArgs&);
using PainterTable = std::map<std::string, PainterFn>;
void addMaterialPainters(PainterTable& table);
void addSpecialPainters(PainterTable& table);
void addPicturePainters(PainterTable& table);

// Helpers shared by the painter files.
QRgb mixRgb(const QColor& a, const QColor& b, float t);
QColor shade(const QColor& c, float factor); // factor 1 = unchanged
// Calls fn(u, v) → colour for every pixel; u, v in [0, 1).
template <class Fn> QImage fillPixels(int w, int h, Fn fn) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        for (int x = 0; x < w; ++x)
            line[x] = fn((static_cast<float>(x) + 0.5f) / static_cast<float>(w), v);
    }
    return img;
}

} // namespace catalog_builder
