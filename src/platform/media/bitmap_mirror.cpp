// Bitmap mirror: byte-wise swap of 3-byte pixels, row by row.
#include "platform/media/bitmap_mirror.h"

#include <algorithm>

namespace platform::media {

void mirrorBitmap(QImage& image) {
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_RGB888)
        image.convertTo(QImage::Format_RGB888);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width - 1 - x; ++x)
            std::swap_ranges(row + 3 * x, row + 3 * x + 3, row + 3 * (width - 1 - x));
    }
}

} // namespace platform::media
