// GLSL compile and link with readable error text.
#include "platform/render/shader_program.h"

#include "platform/render/program_binary_cache.h"

#include <iterator>

namespace platform::render {

namespace {
// Every program takes its vertex attributes at the same places.
constexpr const char* kAttributes[] = {"aPosition", "aNormal", "aTexCoord"};

GLuint compile(GL& gl, GLenum type, const char* source, QString& error) {
    const GLuint shader = gl.glCreateShader(type);
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = QString::fromLatin1(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                QString::fromLocal8Bit(log);
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

bool ShaderProgram::build(GL& gl, const char* vertexSource, const char* fragmentSource, QString& error) {
    release(gl);
    QByteArray key;
    if (ProgramBinaryCache::usable(gl)) {
        QByteArray bindings;
        for (const char* name : kAttributes)
            bindings += QByteArray(name) + ';';
        key = ProgramBinaryCache::key(gl, vertexSource, fragmentSource, bindings);
        id_ = gl.glCreateProgram();
        if (ProgramBinaryCache::load(id_, key))
            return true;
        gl.glDeleteProgram(id_);
        id_ = 0;
    }
    const GLuint vs = compile(gl, GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return false;
    const GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl.glDeleteShader(vs);
        return false;
    }
    id_ = gl.glCreateProgram();
    gl.glAttachShader(id_, vs);
    gl.glAttachShader(id_, fs);
    for (GLuint i = 0; i < std::size(kAttributes); ++i)
        gl.glBindAttribLocation(id_, i, kAttributes[i]);
    if (!key.isEmpty())
        ProgramBinaryCache::prepare(id_);
    gl.glLinkProgram(id_);
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint ok = 0;
    gl.glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        gl.glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = QStringLiteral("link: ") + QString::fromLocal8Bit(log);
        release(gl);
        return false;
    }
    if (!key.isEmpty())
        ProgramBinaryCache::store(gl, id_, key);
    return true;
}

void ShaderProgram::release(GL& gl) {
    if (id_)
        gl.glDeleteProgram(id_);
    id_ = 0;
    locations_.clear();
}

GLint ShaderProgram::location(GL& gl, const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end())
        return it->second;
    const GLint loc = gl.glGetUniformLocation(id_, name);
    locations_.emplace(name, loc);
    return loc;
}

} // namespace platform::render
