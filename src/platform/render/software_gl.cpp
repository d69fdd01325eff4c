/*
 * Recognises an OpenGL driver that rasterises on the processor by searching its renderer string,
 * without regard to case, for known driver names.
 */
#include "platform/render/software_gl.h"

namespace platform::render {

bool isSoftwareRasteriser(const QString& rendererName) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                             "microsoft basic render"})
        if (rendererName.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace platform::render
