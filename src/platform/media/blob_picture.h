// JPEG blob from the catalog → picture for thumbnails and report images.
#pragma once

#include <QByteArray>
#include <QImage>

namespace platform::media {

// Decodes the JPEG blob and makes target a 24-bit (Format_RGB888) picture of
// the JPEG's width and height holding it. On failure MediaError is thrown
// and target is left as it was.
void blobToPicture(const QByteArray& jpegBlob, QImage& target);

} // namespace platform::media
