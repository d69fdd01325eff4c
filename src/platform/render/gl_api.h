// The OpenGL entry points the renderer uses: the 3.3 core set, fetched from
// the current context (core or compatibility profile).
#pragma once

#include <QOpenGLFunctions_3_3_Core>

namespace platform::render {

using GL = QOpenGLFunctions_3_3_Core;

} // namespace platform::render
