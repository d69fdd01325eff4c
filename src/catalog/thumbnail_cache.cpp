// Decoding thumbnails on demand, least recently used dropped first.
#include "catalog/thumbnail_cache.h"

#include "catalog/catalog_access.h"
#include "platform/db/row_set.h"
#include "platform/media/picture_cache.h"

#include <exception>

namespace catalog {

namespace {

QImage decodeThumb(platform::db::RowSet& thumbs, const QString& ident) {
    if (!thumbs.isOpen() || thumbs.isEmpty())
        return {};
    const int before = thumbs.recNo();
    QImage picture;
    if (thumbs.locate("IDENT", ident)) {
        try {
            blobToPicture(picture, thumbs, "THUMB");
        } catch (const std::exception&) {
            picture = QImage(); // the cell is drawn without it
        }
    }
    thumbs.moveTo(before);
    return picture;
}

} // namespace

ThumbnailCache::ThumbnailCache(size_t capacity, size_t budgetBytes)
    : capacity_(capacity < 1 ? 1 : capacity), budget_(budgetBytes) {}

QImage ThumbnailCache::picture(platform::db::RowSet& thumbs, const QString& ident) {
    if (ident.isEmpty() || !thumbs.isOpen())
        return {};
    if (auto it = index_.find(ident); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it.value());
        return entries_.front().second;
    }
    ++decodes_;
    entries_.emplace_front(ident, decodeThumb(thumbs, ident));
    index_.insert(ident, entries_.begin());
    bytes_ += platform::media::PictureCache::cost(entries_.front().second);
    while (entries_.size() > 1 && (entries_.size() > capacity_ || bytes_ > budget_)) {
        bytes_ -= platform::media::PictureCache::cost(entries_.back().second);
        index_.remove(entries_.back().first);
        entries_.pop_back();
    }
    return entries_.front().second;
}

void ThumbnailCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

} // namespace catalog
