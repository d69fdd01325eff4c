// JPEG decode and encode in memory (TurboJPEG API of libjpeg-turbo 2.1).
#pragma once

#include <QByteArray>
#include <QImage>

namespace platform::media {

// Decodes to a Format_RGB888 image of the JPEG's size. Non-JPEG bytes, a
// cut-off header, truncated or corrupt scan data and absurd sizes
// (over 16384 pixels a side or 64 megapixels) throw MediaError.
QImage decodeJpeg(const QByteArray& data);

// The picture's size as the JPEG's header tells it, without decoding the
// scan data; an empty size for bytes decodeJpeg refuses before the scan
// data (no JPEG, a cut-off header, absurd sizes).
QSize jpegSize(const QByteArray& data);

// decodeJpeg without the exception: a null image for bytes it refuses.
QImage decodeJpegOrNull(const QByteArray& data);

// Encodes with 4:2:0 chroma subsampling; quality 1..100. A null image or a
// quality out of range throws MediaError. Alpha is dropped.
QByteArray encodeJpeg(const QImage& image, int quality = 90);

} // namespace platform::media
