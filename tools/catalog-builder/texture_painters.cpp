// Painter registry and the helpers every painter uses.
#include "texture_painters.h"

#include "expression.h"

#include <algorithm>
#include <cmath>

namespace catalog_builder {

namespace {

const PainterTable& table() {
    // Built once on first use, since a function-local static is initialised once even across
    // threads. All three add functions register into the same table.
    static const PainterTable t = [] {
        PainterTable p;
        addMaterialPainters(p);
        addSpecialPainters(p);
        addPicturePainters(p);
        return p;
    }();
    return t;
}

} // namespace

// A missing key returns the fallback. A value QColor cannot parse throws with the texture ident,
// key and value.
QColor PaintArgs::colour(const std::string& key, const QColor& fallback) const {
    auto it = params.find(key);
    if (it == params.end())
        return fallback;
    QColor c(QString::fromStdString(it->second));
    if (!c.isValid())
        throw RecipeError("texture " + ident + ": bad colour " + key + "=" + it->second);
    return c;
}

float PaintArgs::num(const std::string& key, float fallback) const {
    auto it = params.find(key);
    if (it == params.end())
        return fallback;
    try {
        // stof accepts a leading number, so "2px" reads as 2.
        return std::stof(it->second);
    } catch (const std::exception&) {
        throw RecipeError("texture " + ident + ": bad number " + key + "=" + it->second);
    }
}

std::string PaintArgs::str(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

// The seed is deterministic. An explicit "seed" is multiplied by a constant; otherwise each ident
// byte is folded in by xor and multiply. The "part" bytes are then folded in the same way, so the
// same inputs always give the same seed.
uint32_t PaintArgs::seed() const {
    auto it = params.find("seed");
    uint32_t s = 2166136261u;
    if (it != params.end())
        s = static_cast<uint32_t>(std::stoul(it->second)) * 2654435761u;
    else
        for (char c : ident)
            s = (s ^ static_cast<uint8_t>(c)) * 16777619u;
    // cut-to-size variants of one front differ in their noise offset
    auto part = params.find("part");
    if (part != params.end())
        for (char c : part->second)
            s = (s ^ static_cast<uint8_t>(c)) * 16777619u;
    return s;
}

QRgb mixRgb(const QColor& a, const QColor& b, float t) {
    // t is clamped to [0, 1]: t = 0 gives a, and t = 0.5 between 0 and 255 gives lround(127.5) =
    // 128.
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return qRgb(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

QColor shade(const QColor& c, float f) {
    // Scales each channel by f and clamps it to 0..255, so f = 1.2 on 230 gives 255.
    auto ch = [f](int x) { return std::clamp(static_cast<int>(std::lround(x * f)), 0, 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

bool hasPainter(const std::string& name) {
    return table().count(name) != 0;
}

QImage paintTexture(const std::string& ident, const TextureRequest& request) {
    auto it = table().find(request.painter);
    if (it == table().end())
        throw RecipeError(request.origin + ": unknown painter " + request.painter);
    PaintArgs args{ident, request.width, request.height, request.params};
    QImage img = it->second(args);
    // Resized only when the painter returns another size, ignoring aspect ratio. The result is
    // always converted to RGB888, so any alpha is dropped.
    if (img.width() != request.width || img.height() != request.height)
        img = img.scaled(request.width, request.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img.convertToFormat(QImage::Format_RGB888);
}

} // namespace catalog_builder
