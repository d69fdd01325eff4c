// Whether the OpenGL driver rasterises on the processor.  Multisampling
// multiplies a software rasteriser's work per frame (about three times with
// two samples on Mesa's llvmpipe), so interactive views go without it there.
#pragma once

#include <QString>

namespace platform::render {

// rendererName: the driver's GL_RENDERER string.
bool isSoftwareRasteriser(const QString& rendererName);

} // namespace platform::render
