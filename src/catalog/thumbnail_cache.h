// Selector thumbnails decoded from THUMB rows, kept by IDENT so that a
// cell scrolled back into view is not decoded again.  The least recently
// used pictures are dropped beyond the capacity (a count) or the budget
// (their bytes), whichever comes first.
#pragma once

#include "platform/media/picture_cache.h"

#include <QImage>
#include <QString>

namespace platform::db {
class RowSet;
}

namespace catalog {

class ThumbnailCache {
public:
    explicit ThumbnailCache(size_t capacity = 512, size_t budgetBytes = 16u * 1024u * 1024u);

    // The THUMB picture of the row whose IDENT equals ident, decoded from
    // thumbs (queryTHUMB) unless cached; thumbs' cursor is put back.  A
    // missing row or an undecodable blob gives a null image (remembered
    // too, so a broken picture is not retried on every paint).
    QImage picture(platform::db::RowSet& thumbs, const QString& ident);

    void clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }
    size_t capacity() const { return cache_.capacity(); }
    size_t bytes() const { return cache_.bytes(); }
    // Pictures decoded so far (misses), for tests and benchmarks.
    int decodeCount() const { return decodes_; }

private:
    platform::media::PictureCache cache_;
    int decodes_ = 0;
};

} // namespace catalog
