// The "new" badge drawn over the thumbnail of articles marked "F" (the
// window's picture imageNEU): a small red tag with the word in white.
#pragma once

#include <QImage>

namespace catalog {

// "NEU" in German, "NEW" otherwise; 40 x 18 pixels, transparent around the tag.
QImage newBadgePicture(bool german);

} // namespace catalog
