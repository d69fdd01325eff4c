// TurboJPEG wrappers: every failure, warnings included, becomes a MediaError.
#include "platform/media/jpeg_codec.h"

#include "platform/media/media_error.h"

#include <turbojpeg.h>

#include <memory>

namespace platform::media {

namespace {

// kMaxSide alone would allow 16384 x 16384, about 268M pixels. kMaxPixels caps the area at 64 Mi
// (about 192 MiB as RGB888), so for example 16384 x 8192 is refused.
constexpr int kMaxSide = 16384;
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

// Deleter for unique_ptr, so each TurboJPEG handle is destroyed on every path, throws included.
struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

QString lastError(tjhandle handle) {
    // With a null handle the library returns its global error text, which is what failed tjInit*
    // calls set.
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}

// The handle travels with the dimensions so decodeJpeg decompresses with the same handle that
// parsed the header.
struct Header {
    Handle handle;
    int width = 0;
    int height = 0;
};

// Reads and checks the header; throws MediaError as decodeJpeg documents.
Header readHeader(const QByteArray& data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // Every JPEG stream starts with the SOI marker FF D8; anything else is refused before
    // TurboJPEG is involved.
    if (data.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        throw MediaError(QStringLiteral("Not a JPEG picture"));

    Header h;
    h.handle.reset(tjInitDecompress());
    if (!h.handle)
        throw MediaError(QStringLiteral("JPEG decoder unavailable: %1").arg(lastError(nullptr)));

    // A stream cut off before the frame header "succeeds" without touching
    // width and height, so they start at 0 and must come back positive.
    int subsampling = 0;
    int colorspace = 0;
    const auto size = static_cast<unsigned long>(data.size());
    if (tjDecompressHeader3(h.handle.get(), bytes, size, &h.width, &h.height, &subsampling, &colorspace) != 0)
        throw MediaError(QStringLiteral("Unreadable JPEG header: %1").arg(lastError(h.handle.get())));
    if (h.width <= 0 || h.height <= 0)
        throw MediaError(QStringLiteral("Incomplete JPEG header"));
    if (h.width > kMaxSide || h.height > kMaxSide || qint64(h.width) * h.height > kMaxPixels)
        throw MediaError(QStringLiteral("JPEG picture too large: %1 x %2").arg(h.width).arg(h.height));
    return h;
}

} // namespace

QSize jpegSize(const QByteArray& data) {
    try {
        // Only the header is parsed; any MediaError becomes an invalid, empty QSize.
        const Header h = readHeader(data);
        return {h.width, h.height};
    } catch (const MediaError&) {
        return {};
    }
}

QImage decodeJpegOrNull(const QByteArray& data) {
    try {
        return decodeJpeg(data);
    } catch (const MediaError&) {
        return {};
    }
}

QImage decodeJpeg(const QByteArray& data) {
    const Header header = readHeader(data);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    tjhandle handle = header.handle.get();
    const int width = header.width;
    const int height = header.height;

    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        throw MediaError(QStringLiteral("Out of memory for a %1 x %2 picture").arg(width).arg(height));

    // A truncated file ("Premature end of JPEG file") is only a warning to
    // libjpeg and leaves a half-grey picture; we refuse it like any error.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    // The pitch is QImage's bytesPerLine because its rows are padded to 4 bytes: width 3 needs 9
    // bytes but occupies 12. TJFLAG_LIMITSCANS refuses progressive files with excessive scan
    // counts.
    if (tjDecompress2(handle, bytes, size, image.bits(), width, static_cast<int>(image.bytesPerLine()),
                      height, TJPF_RGB, flags) != 0)
        throw MediaError(QStringLiteral("JPEG picture damaged: %1").arg(lastError(handle)));
    return image;
}

QByteArray encodeJpeg(const QImage& image, int quality) {
    if (image.isNull())
        throw MediaError(QStringLiteral("No picture to encode"));
    if (quality < 1 || quality > 100)
        throw MediaError(QStringLiteral("JPEG quality must be 1..100, not %1").arg(quality));

    // The conversion yields packed RGB that TJPF_RGB reads directly, whatever the input format;
    // alpha is dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Handle handle(tjInitCompress());
    if (!handle)
        throw MediaError(QStringLiteral("JPEG encoder unavailable: %1").arg(lastError(nullptr)));

    // tjBufSize gives the worst-case output size for this geometry and subsampling, or -1 on
    // error, so the fixed buffer below is large enough.
    const unsigned long capacity = tjBufSize(rgb.width(), rgb.height(), TJSAMP_420);
    if (capacity == static_cast<unsigned long>(-1))
        throw MediaError(QStringLiteral("Picture too large to encode"));
    QByteArray out(static_cast<qsizetype>(capacity), Qt::Uninitialized);
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    unsigned long written = capacity;
    // TJFLAG_NOREALLOC makes the library write into out instead of allocating its own buffer;
    // written receives the actual byte count.
    if (tjCompress2(handle.get(), rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()),
                    rgb.height(), TJPF_RGB, &target, &written, TJSAMP_420, quality, TJFLAG_NOREALLOC) != 0)
        throw MediaError(QStringLiteral("JPEG encoding failed: %1").arg(lastError(handle.get())));
    // The buffer shrinks from the worst case to the bytes actually produced.
    out.resize(static_cast<qsizetype>(written));
    return out;
}

} // namespace platform::media
