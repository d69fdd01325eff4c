// Selector thumbnails decoded from THUMB rows, kept by IDENT so that a
// cell scrolled back into view is not decoded again.  The least recently
// used pictures are dropped beyond the capacity (a count) or the budget
// (their bytes), whichever comes first.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <list>
#include <utility>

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

    void clear();
    size_t size() const { return entries_.size(); }
    size_t capacity() const { return capacity_; }
    size_t bytes() const { return bytes_; }
    // Pictures decoded so far (misses), for tests and benchmarks.
    int decodeCount() const { return decodes_; }

private:
    using Entry = std::pair<QString, QImage>;
    size_t capacity_;
    size_t budget_;
    size_t bytes_ = 0;
    std::list<Entry> entries_; // most recently used first
    QHash<QString, std::list<Entry>::iterator> index_;
    int decodes_ = 0;
};

} // namespace catalog
