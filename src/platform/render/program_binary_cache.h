// Linked programs kept on disk in the driver's own binary form, so that a
// later start loads them instead of compiling their GLSL again.  Besides the
// time this saves memory: Mesa's GLSL compiler builds its library of built-in
// functions on the first compile (about 6.5 MB with llvmpipe) and keeps it
// while any context lives, and a program loaded as a binary never needs it.
// Programs not kept yet are compiled in a context aside, which goes again
// (with the compiler's memory) once the caller releases it; the context that
// draws only ever loads binaries.  A binary the driver refuses (another driver
// version, a damaged file) is compiled again and replaced.  Files are named after a hash of the sources
// and the driver's name and version, so a driver update starts afresh; the
// folder keeps the most recently used few hundred.
#pragma once

#include "platform/render/gl_api.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform::render {

class ProgramBinaryCache {
public:
    // The folder for the whole process; empty (the default) keeps nothing.
    static void setDirectory(const QString& directory);
    static QString directory();

    struct Counts {
        int loaded = 0;  // programs made from a stored binary
        int stored = 0;  // binaries written
        int refused = 0; // stored binaries the driver or the file check refused
        int asides = 0;  // contexts aside made
    };
    static Counts counts();

    // All of these need the program's context current.  Whether the cache is
    // on and the driver can hand out binaries.
    static bool usable(GL& gl);
    // The name of a program's binary: its sources, its attribute bindings and
    // the driver.
    static QByteArray key(GL& gl, const char* vertexSource, const char* fragmentSource, const QByteArray& bindings);
    // Whether a binary is kept under this key (not whether the driver takes it).
    static bool has(const QByteArray& key);
    // Makes program (new, nothing attached) from the stored binary; false when
    // there is none or it was refused (the program is then unlinked).
    static bool load(GLuint program, const QByteArray& key);
    // Asks the driver to keep the binary of a program about to be linked.
    static void prepare(GLuint program);
    // Stores the binary of a linked program; false when it could not be kept.
    static bool store(GL& gl, GLuint program, const QByteArray& key);
    // Runs work with the context aside current (made on first use, in the
    // format of the current context) and makes the caller's context current
    // again; false when there is no such context.
    static bool aside(const std::function<void(GL&)>& work);
    // Frees the context aside and what its compiles built.
    static void releaseAside();
    // How many binaries the folder keeps at most.
    static constexpr int kMaxFiles = 256;
};

} // namespace platform::render
