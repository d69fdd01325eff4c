// Least-recently-used picture cache bounded by bytes.
#include "platform/media/picture_cache.h"

namespace platform::media {

// The fixed 64 bytes make even a null picture count against the budget, so many remembered misses
// still push out old entries; a 100×100 ARGB32 picture costs 64 + 40000 = 40064.
std::size_t PictureCache::cost(const QImage& picture) {
    // A remembered "no picture" still takes its key and node.
    return 64 + static_cast<std::size_t>(picture.sizeInBytes());
}

const QImage* PictureCache::find(const QString& key) {
    const auto it = index_.find(key);
    if (it == index_.end())
        return nullptr;
    entries_.splice(entries_.begin(), entries_, it.value());
    return &entries_.front().second;
}

void PictureCache::drop(std::list<Entry>::iterator it) {
    bytes_ -= cost(it->second);
    index_.remove(it->first);
    entries_.erase(it);
}

const QImage& PictureCache::insert(const QString& key, const QImage& picture) {
    // An existing entry under the same key is dropped first, so its bytes are not counted twice.
    if (const auto it = index_.find(key); it != index_.end())
        drop(it.value());
    entries_.emplace_front(key, picture);
    index_.insert(key, entries_.begin());
    bytes_ += cost(picture);
    // The size guard keeps the entry just added even when it alone exceeds the budget, so the
    // returned reference stays valid.
    while ((bytes_ > budget_ || entries_.size() > capacity_) && entries_.size() > 1)
        drop(std::prev(entries_.end()));
    return entries_.front().second;
}

void PictureCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

} // namespace platform::media
