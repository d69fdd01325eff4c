// Decoding thumbnails on demand, least recently used dropped first.
#include "catalog/thumbnail_cache.h"

#include "catalog/catalog_access.h"
#include "platform/db/row_set.h"

#include <exception>

namespace catalog {

namespace {

QImage decodeThumb(platform::db::RowSet& thumbs, const QString& ident) {
    if (!thumbs.isOpen() || thumbs.isEmpty())
        return {};
    // The cursor is noted so that the move made by locate is undone at the end, whether the row
    // was found or not, and other readers of queryTHUMB keep their row.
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

ThumbnailCache::ThumbnailCache(size_t capacity, size_t budgetBytes) : cache_(budgetBytes, capacity) {}

QImage ThumbnailCache::picture(platform::db::RowSet& thumbs, const QString& ident) {
    if (ident.isEmpty() || !thumbs.isOpen())
        return {};
    if (const QImage* known = cache_.find(ident))
        return *known;
    // Only misses are counted. The result is inserted whether it is null or not, so a failing
    // IDENT is decoded once until the cache drops it.
    ++decodes_;
    return cache_.insert(ident, decodeThumb(thumbs, ident));
}

} // namespace catalog
