// Texture upload with mipmaps and repeat wrapping.
#include "platform/render/texture_cache.h"

#include <algorithm>
#include <vector>

namespace platform::render {

QImage TextureCache::prepare(const QImage& image, scene::ImageAlpha alpha) {
    // Converting first guarantees four bytes per texel for the alpha loop and the upload; the
    // vertical flip puts the picture's top row last, as GL's rows run bottom-up.
    QImage rgba = image.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
    // Intensity alpha replaces each texel's alpha with the gray value of its red, green and blue,
    // leaving the colour itself unchanged.
    if (alpha == scene::ImageAlpha::AlphaFromIntensity) {
        for (int y = 0; y < rgba.height(); ++y) {
            uchar* p = rgba.scanLine(y);
            for (int x = 0; x < rgba.width(); ++x, p += 4)
                p[3] = static_cast<uchar>(qGray(p[0], p[1], p[2]));
        }
    }
    return rgba;
}

namespace {

// Zero and negatives fail n > 0; n & (n - 1) clears the lowest set bit, so it is zero only when
// exactly one bit is set (8 & 7 = 0, 6 & 5 = 4).
bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The next mipmap level of an RGBA picture whose sides are powers of two:
// each texel the average of 2 x 2, the pairs of a row rounded first, then
// the two rows, which is what llvmpipe's glGenerateMipmap computes.
QImage halved(const QImage& level) {
    const int w = level.width(), h = level.height();
    // A side of 1 stays 1, so a 4 x 1 level halves to 2 x 1 and then 1 x 1.
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    QImage next(nw, nh, QImage::Format_RGBA8888);
    for (int y = 0; y < nh; ++y) {
        // Clamping repeats the last row when the level is one row high; the column clamp below
        // does the same for one column.
        const uchar* top = level.constScanLine(std::min(2 * y, h - 1));
        const uchar* bottom = level.constScanLine(std::min(2 * y + 1, h - 1));
        uchar* out = next.scanLine(y);
        for (int x = 0; x < nw; ++x) {
            const int left = 4 * std::min(2 * x, w - 1), right = 4 * std::min(2 * x + 1, w - 1);
            for (int c = 0; c < 4; ++c) {
                // Example: texels 10 and 13 round to (10 + 13 + 1) >> 1 = 12; with a lower pair
                // giving 15, the result is (12 + 15 + 1) >> 1 = 14.
                const int upper = (top[left + c] + top[right + c] + 1) >> 1;
                const int lower = (bottom[left + c] + bottom[right + c] + 1) >> 1;
                out[4 * x + c] = static_cast<uchar>((upper + lower + 1) >> 1);
            }
        }
    }
    return next;
}

} // namespace

GLuint TextureCache::textureFor(GL& gl, const scene::Picture& picture, scene::ImageAlpha alpha, unsigned frame) {
    if (picture.isNull())
        return 0;
    // The same picture is cached twice when used both with and without intensity alpha, since the
    // two uploads differ.
    const Key key{picture.cacheKey(), alpha == scene::ImageAlpha::AlphaFromIntensity};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        const QImage image = picture.image();
        // A picture that yields no image is not cached, so the decode is tried again on the next
        // call.
        if (image.isNull())
            return 0;
        const QImage data = prepare(image, alpha);
        Entry e;
        gl.glGenTextures(1, &e.id);
        gl.glBindTexture(GL_TEXTURE_2D, e.id);
        // RGBA8888 rows are four bytes per texel, so any width gives rows that match four-byte
        // alignment.
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width(), data.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        data.constBits());
        if (powerOfTwo(data.width()) && powerOfTwo(data.height())) {
            // The same levels as the driver's, without its blit: llvmpipe
            // compiles shaders for that on first use (about 80 ms).
            QImage level = data;
            // Uploads levels until both sides are 1: a 256 x 64 picture gets levels 1 to 8, from
            // 128 x 32 down to 1 x 1.
            for (int i = 1; level.width() > 1 || level.height() > 1; ++i) {
                level = halved(level);
                gl.glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA,
                                GL_UNSIGNED_BYTE, level.constBits());
            }
        } else {
            gl.glGenerateMipmap(GL_TEXTURE_2D);
        }
        // Trilinear minification reads the levels uploaded or generated just above.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // The estimate adds a third for the mipmap chain: a 512 x 512 picture counts 512 * 512 * 4
        // * 4 / 3 = 1398101 bytes.
        e.bytes = static_cast<long long>(data.width()) * data.height() * 4 * 4 / 3;
        bytes_ += e.bytes;
        ++uploads_;
        it = entries_.emplace(key, e).first;
    }
    // Found or just uploaded, the entry is marked used in this frame; sweep compares this mark
    // with minFrame.
    it->second.lastUsed = frame;
    return it->second.id;
}

void TextureCache::sweep(GL& gl, unsigned minFrame) {
    // Nothing is freed while the total is within budget, however old the entries.
    if (bytes_ <= budget_)
        return;
    // Only entries last used before minFrame are candidates, so textures of recent frames stay
    // even if the total remains over budget.
    std::vector<std::pair<unsigned, Key>> order;
    for (const auto& [key, e] : entries_)
        if (e.lastUsed < minFrame)
            order.emplace_back(e.lastUsed, key);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : order) {
        // Stops once the total falls to the budget, so only as many old textures go as needed.
        if (bytes_ <= budget_)
            break;
        auto it = entries_.find(key);
        gl.glDeleteTextures(1, &it->second.id);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

// The upload count is kept; only textures, entries and the byte total are cleared.
void TextureCache::release(GL& gl) {
    for (auto& [key, e] : entries_)
        gl.glDeleteTextures(1, &e.id);
    entries_.clear();
    bytes_ = 0;
}

TextureCacheStats TextureCache::stats() const { return {static_cast<int>(entries_.size()), bytes_, uploads_}; }

} // namespace platform::render
