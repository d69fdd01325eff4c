// Decoded pictures by key, least recently used dropped first once their
// bytes pass the budget or their number the capacity.  The pictures are implicitly shared: a picture still
// shown by a material stays alive there after the cache let it go.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <list>
#include <utility>

namespace platform::media {

class PictureCache {
public:
    explicit PictureCache(std::size_t budgetBytes, std::size_t capacity = SIZE_MAX)
        : budget_(budgetBytes), capacity_(capacity < 1 ? 1 : capacity) {}

    // The picture under key (and marks it as used), or nullptr.
    const QImage* find(const QString& key);
    // Keeps picture under key (replacing an earlier one); drops the least
    // recently used pictures beyond the budget or the capacity, never the
    // one just kept.
    const QImage& insert(const QString& key, const QImage& picture);
    void clear();

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }
    std::size_t capacity() const { return capacity_; }
    // What a picture counts against the budget.
    static std::size_t cost(const QImage& picture);

private:
    using Entry = std::pair<QString, QImage>;
    void drop(std::list<Entry>::iterator it);

    std::size_t budget_;
    std::size_t capacity_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_; // most recently used first
    QHash<QString, std::list<Entry>::iterator> index_;
};

} // namespace platform::media
