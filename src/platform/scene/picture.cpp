// Pictures held as pixels or decoded from their source on demand.
#include "platform/scene/picture.h"

#include <atomic>

namespace platform::scene {

namespace {
// Keys of source pictures: negative, where an image's cache keys are not.
qint64 nextSourceKey() {
    static std::atomic<qint64> last{0};
    return -++last;
}
} // namespace

Picture::Picture(const QImage& image) : image_(image) {}

Picture Picture::fromSource(const QByteArray& source, QSize size, Decoder decode) {
    Picture p;
    if (size.isEmpty() || !decode)
        return p;
    p.source_ = std::make_shared<const Source>(Source{source, size, decode, nextSourceKey()});
    return p;
}

qint64 Picture::cacheKey() const {
    if (source_)
        return source_->key;
    return image_.isNull() ? 0 : image_.cacheKey();
}

QImage Picture::image() const {
    if (!source_)
        return image_;
    QImage decoded = source_->decode(source_->bytes);
    // A source whose header promised another size is not this picture.
    if (decoded.size() != source_->size)
        return {};
    return decoded;
}

bool operator==(const Picture& a, const Picture& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.cacheKey() == b.cacheKey())
        return true;
    if (a.size() != b.size())
        return false;
    if (a.source_ && b.source_ && a.source_->bytes == b.source_->bytes && a.source_->decode == b.source_->decode)
        return true;
    return a.image() == b.image();
}

} // namespace platform::scene
