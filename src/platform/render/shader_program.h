// A linked GLSL program with cached uniform locations.
#pragma once

#include "platform/render/gl_api.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <unordered_map>

namespace platform::render {

class ShaderProgram {
public:
    // Compiles and links; on failure returns false and sets error.
    bool build(GL& gl, const char* vertexSource, const char* fragmentSource, QString& error);
    // Makes sure a program built later finds its binary kept (compiled in the
    // context aside when it is not) without building it in this context;
    // false with error when it does not compile.  Without a binary cache it
    // is compiled here and thrown away.
    static bool keep(GL& gl, const char* vertexSource, const char* fragmentSource, QString& error);
    void release(GL& gl);
    GLuint id() const { return id_; }
    // Location of a uniform (-1 when the linker removed it).
    GLint location(GL& gl, const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace platform::render
