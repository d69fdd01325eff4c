// GLSL compile and link with readable error text.
#include "platform/render/shader_program.h"

#include "platform/render/program_binary_cache.h"

#include <iterator>

namespace platform::render {

namespace {
// Every program takes its vertex attributes at the same places.
constexpr const char* kAttributes[] = {"aPosition", "aNormal", "aTexCoord"};

// Creates and compiles one shader stage. On failure it copies up to 4096 bytes of the info log
// into error, prefixed with the stage ("vertex shader: " or "fragment shader: "), deletes the
// shader and returns 0, so callers only need to test for 0.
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

// Compiles and links a program in the current context; 0 with error set
// when that fails.
GLuint compileAndLink(GL& gl, const char* vertexSource, const char* fragmentSource, bool retrievable,
                      QString& error) {
    const GLuint vs = compile(gl, GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return 0;
    const GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
    // The vertex shader has already been created and must be deleted here, or every failed
    // fragment compile would leave it behind.
    if (!fs) {
        gl.glDeleteShader(vs);
        return 0;
    }
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vs);
    gl.glAttachShader(program, fs);
    // Locations bound before linking take effect at the link, so every program gets aPosition at
    // 0, aNormal at 1 and aTexCoord at 2, in the order of kAttributes.
    for (GLuint i = 0; i < std::size(kAttributes); ++i)
        gl.glBindAttribLocation(program, i, kAttributes[i]);
    // Only programs whose binary is to be stored afterwards are prepared, and this happens before
    // glLinkProgram.
    if (retrievable)
        ProgramBinaryCache::prepare(program);
    gl.glLinkProgram(program);
    // Deleting the shaders once they are attached and linked only marks them. The program keeps
    // its compiled code, and the shader objects go away with the program.
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint ok = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        gl.glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = QStringLiteral("link: ") + QString::fromLocal8Bit(log);
        gl.glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The key covers both sources and the attribute names joined as "aPosition;aNormal;aTexCoord;".
// Changing the bindings therefore gives a new key rather than reusing a binary linked with the old
// locations.
QByteArray keyOf(GL& gl, const char* vertexSource, const char* fragmentSource) {
    QByteArray bindings;
    for (const char* name : kAttributes)
        bindings += QByteArray(name) + ';';
    return ProgramBinaryCache::key(gl, vertexSource, fragmentSource, bindings);
}

// Compiled and stored in the context aside; false when that did not work.
bool storeAside(const char* vertexSource, const char* fragmentSource, const QByteArray& key) {
    bool stored = false;
    // The program is built in the spare context, stored and deleted there. Its error text is
    // dropped because every caller falls back to compiling in its own context, which reports the
    // error again.
    ProgramBinaryCache::aside([&](GL& spare) {
        QString ignored;
        if (const GLuint program = compileAndLink(spare, vertexSource, fragmentSource, true, ignored)) {
            stored = ProgramBinaryCache::store(spare, program, key);
            spare.glDeleteProgram(program);
        }
    });
    return stored;
}

} // namespace

// Succeeds without touching this context when a binary is already kept under the key or can be
// stored aside. Otherwise a throwaway program is built here only to learn whether the sources
// compile.
bool ShaderProgram::keep(GL& gl, const char* vertexSource, const char* fragmentSource, QString& error) {
    if (ProgramBinaryCache::usable(gl)) {
        const QByteArray key = keyOf(gl, vertexSource, fragmentSource);
        if (ProgramBinaryCache::has(key) || storeAside(vertexSource, fragmentSource, key))
            return true;
    }
    ShaderProgram here;
    const bool ok = here.build(gl, vertexSource, fragmentSource, error);
    here.release(gl);
    return ok;
}

bool ShaderProgram::build(GL& gl, const char* vertexSource, const char* fragmentSource, QString& error) {
    // Releasing first drops any earlier program and its cached locations, so a rebuilt object
    // never mixes the two.
    release(gl);
    QByteArray key;
    if (ProgramBinaryCache::usable(gl)) {
        key = keyOf(gl, vertexSource, fragmentSource);
        // On a failed load the empty program is deleted and id_ is reset to 0. The later paths can
        // then start from a clean id_.
        const auto load = [&] {
            id_ = gl.glCreateProgram();
            if (ProgramBinaryCache::load(id_, key))
                return true;
            gl.glDeleteProgram(id_);
            id_ = 0;
            return false;
        };
        if (load())
            return true;
        // Not kept yet: compiled aside and loaded from what was stored, so
        // that this context never holds the compiler.  Should that fail the
        // program is compiled here after all (and says why it cannot be).
        if (storeAside(vertexSource, fragmentSource, key) && load())
            return true;
    }
    // key is only non-empty when the cache is usable, so the program is made retrievable and
    // stored only in that case.
    id_ = compileAndLink(gl, vertexSource, fragmentSource, !key.isEmpty(), error);
    if (!id_)
        return false;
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

// Results are cached even when they are -1, so a uniform the linker removed is not queried every
// frame. release() clears the cache for the next program.
GLint ShaderProgram::location(GL& gl, const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end())
        return it->second;
    const GLint loc = gl.glGetUniformLocation(id_, name);
    locations_.emplace(name, loc);
    return loc;
}

} // namespace platform::render
