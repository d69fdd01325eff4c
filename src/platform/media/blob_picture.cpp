// Blob-to-picture: decode first, replace the caller's picture only on success.
#include "platform/media/blob_picture.h"

#include "platform/media/jpeg_codec.h"

namespace platform::media {

void blobToPicture(const QByteArray& jpegBlob, QImage& target) {
    QImage decoded = decodeJpeg(jpegBlob);
    target = std::move(decoded);
}

} // namespace platform::media
