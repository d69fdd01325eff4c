// What the output commands need of the screen besides the Ui port: pictures
// of a viewer's view drawn off-screen, the viewers' sizes and the report
// preview.  The Qt shell gives the real ones; tests give their own.
#pragma once

#include "platform/report/report.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace output {

struct OutputPort {
    // The named viewer's view ("viewerAUF", "viewer3D") drawn off-screen at
    // the given size; a null image when it cannot be drawn.
    std::function<QImage(const QString& viewer, QSize size)> picture;
    // The viewer's size on screen.
    std::function<QSize(const QString& viewer)> viewerSize;
    // Shows the filled report in the preview (zoom, print, save as PDF, close).
    std::function<void(platform::report::Report& report)> preview;
};

} // namespace output
