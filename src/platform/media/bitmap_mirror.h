// Left-right mirroring of a picture in place (mirrored window textures).
#pragma once

#include <QImage>

namespace platform::media {

// Works on 24-bit pixels: other formats are converted to Format_RGB888
// first (alpha is dropped). In every row pixel x swaps with width-1-x while
// x < width-1-x, so an odd width keeps its middle column.
void mirrorBitmap(QImage& image);

} // namespace platform::media
