// GL textures of material pictures, uploaded once per picture (keyed by the
// picture's cache key and the alpha treatment) and kept within a memory
// budget, least recently used first out.  A picture kept as its source is
// decoded for the upload only: its pixels then live in the texture alone.
#pragma once

#include "platform/render/gl_api.h"
#include "platform/scene/material.h"

#include <functional>
#include <unordered_map>

namespace platform::render {

struct TextureCacheStats {
    int textures = 0;
    long long bytes = 0;
    long long uploads = 0;
};

class TextureCache {
public:
    explicit TextureCache(long long budgetBytes = 384ll << 20) : budget_(budgetBytes) {}
    // The texture of a picture (0 for a null picture).
    GLuint textureFor(GL& gl, const scene::Picture& picture, scene::ImageAlpha alpha, unsigned frame);
    // Frees least recently used textures not used since minFrame while over budget.
    void sweep(GL& gl, unsigned minFrame);
    void release(GL& gl);
    TextureCacheStats stats() const;

    // The picture as uploaded: RGBA, rows bottom-up (texture t = 0 is the
    // bottom of the picture), alpha from the intensity when asked.
    static QImage prepare(const QImage& image, scene::ImageAlpha alpha);

private:
    struct Entry {
        GLuint id = 0;
        long long bytes = 0;
        unsigned lastUsed = 0;
    };
    struct Key {
        qint64 image;
        bool fromIntensity;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<qint64>()(k.image) ^ (k.fromIntensity ? 0x5bd1e995u : 0u); }
    };
    std::unordered_map<Key, Entry, KeyHash> entries_;
    long long budget_;
    long long bytes_ = 0;
    long long uploads_ = 0;
};

} // namespace platform::render
