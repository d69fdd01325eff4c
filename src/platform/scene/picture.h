// The picture of a material's texture.
//
// A picture is either pixels held in memory (a picture the program made or
// changed) or the compressed bytes it was decoded from (a catalog picture):
// such a picture is decoded whenever its pixels are asked for and holds no
// decoded copy, so that once the renderer has uploaded it the pixels live
// in the texture only.  Copies share the picture and its cache key.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

#include <memory>

namespace platform::scene {

class Picture {
public:
    // Decodes a source; a null image when the bytes cannot be decoded.
    using Decoder = QImage (*)(const QByteArray& source);

    Picture() = default;
    // Pixels kept as they are (shared with the image, as copies of it are).
    Picture(const QImage& image); // NOLINT(google-explicit-constructor): a picture is an image
    // A picture decoded from source on demand; size is its size as the
    // source's header tells it.  An empty size gives a null picture.
    static Picture fromSource(const QByteArray& source, QSize size, Decoder decode);

    bool isNull() const { return source_ ? source_->size.isEmpty() : image_.isNull(); }
    QSize size() const { return source_ ? source_->size : image_.size(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // The same for every copy of this picture and different for any other
    // picture; never changes, whether the pixels are in memory or not.
    qint64 cacheKey() const;
    // The pixels (decoded from the source each time for a source picture).
    QImage image() const;
    operator QImage() const { return image(); } // NOLINT(google-explicit-constructor)
    QColor pixelColor(int x, int y) const { return image().pixelColor(x, y); }
    // Whether the decoded pixels are held in memory.
    bool holdsPixels() const { return !source_; }
    // The compressed bytes the picture is decoded from; empty for a
    // picture held as pixels.
    QByteArray source() const { return source_ ? source_->bytes : QByteArray(); }

    // The same picture, or pictures of the same pixels.
    friend bool operator==(const Picture& a, const Picture& b);
    friend bool operator==(const Picture& a, const QImage& b) { return a == Picture(b); }
    friend bool operator==(const QImage& a, const Picture& b) { return Picture(a) == b; }

private:
    struct Source {
        QByteArray bytes;
        QSize size;
        Decoder decode = nullptr;
        qint64 key = 0;
    };
    QImage image_;
    std::shared_ptr<const Source> source_;
};

} // namespace platform::scene
