// Pictures the program draws itself: the start screen's background and the
// window icon.
#pragma once

#include <QIcon>
#include <QImage>

namespace app {

// The start screen's background, 590 x 390.
QImage startBackground();
QIcon plannerIcon();

} // namespace app
