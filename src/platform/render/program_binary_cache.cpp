// Program binaries on disk: one file per program, a small header, the
// driver's bytes.
#include "platform/render/program_binary_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QOffscreenSurface>
#include <QOpenGLFunctions>
#include <QOpenGLVersionFunctionsFactory>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform::render {

namespace {

QString folder;
// Set when the folder could not be written: nothing is compiled aside for a
// binary that cannot be kept, until another folder is set.
bool unwritable = false;
ProgramBinaryCache::Counts tally;

struct Aside {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
};
Aside spare;

// "PLPB", the binary's format, then its bytes.
constexpr char kMagic[4] = {'P', 'L', 'P', 'B'};
constexpr qsizetype kHeader = 8;
// Well above any program of ours; a bigger file is not one of ours.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// What the folder is cut down to once it holds too many.
constexpr int kKeptAfterPruning = ProgramBinaryCache::kMaxFiles * 3 / 4;

using ProgramParameteri = void (*)(GLuint, GLenum, GLint);
using GetProgramBinary = void (*)(GLuint, GLsizei, GLsizei*, GLenum*, void*);
using ProgramBinary = void (*)(GLuint, GLenum, const void*, GLsizei);

template <typename F>
F entry(const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<F>(context->getProcAddress(name)) : nullptr;
}

QString fileOf(const QByteArray& key) { return QDir(folder).filePath(QString::fromLatin1(key) + QStringLiteral(".bin")); }

// The oldest files go first; loading a binary renews its date.
void prune() {
    QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.bin")}, QDir::Files, QDir::Time | QDir::Reversed);
    if (files.size() <= ProgramBinaryCache::kMaxFiles)
        return;
    for (qsizetype i = 0; i < files.size() - kKeptAfterPruning; ++i)
        QFile::remove(files[i].absoluteFilePath());
}

} // namespace

void ProgramBinaryCache::setDirectory(const QString& directory) {
    folder = directory;
    unwritable = false;
}
QString ProgramBinaryCache::directory() { return folder; }
ProgramBinaryCache::Counts ProgramBinaryCache::counts() { return tally; }

bool ProgramBinaryCache::usable(GL& gl) {
    if (folder.isEmpty() || unwritable || !entry<ProgramBinary>("glProgramBinary") ||
        !entry<GetProgramBinary>("glGetProgramBinary"))
        return false;
    GLint formats = 0;
    gl.glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

QByteArray ProgramBinaryCache::key(GL& gl, const char* vertexSource, const char* fragmentSource,
                                   const QByteArray& bindings) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(gl.glGetString(name));
        hash.addData(QByteArrayView(text ? text : ""));
        hash.addData(QByteArrayView("\n", 1));
    }
    // Lengths first, so that no two different pairs of sources run together alike.
    for (const char* source : {vertexSource, fragmentSource}) {
        const QByteArray length = QByteArray::number(static_cast<qulonglong>(std::strlen(source)));
        hash.addData(length);
        hash.addData(QByteArrayView(":", 1));
        hash.addData(QByteArrayView(source));
    }
    hash.addData(bindings);
    return hash.result().toHex();
}

bool ProgramBinaryCache::has(const QByteArray& key) { return !folder.isEmpty() && QFileInfo::exists(fileOf(key)); }

bool ProgramBinaryCache::load(GLuint program, const QByteArray& key) {
    const auto programBinary = entry<ProgramBinary>("glProgramBinary");
    if (folder.isEmpty() || !programBinary)
        return false;
    QFile file(fileOf(key));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.size() <= kMaxFileSize ? file.readAll() : QByteArray();
    GLenum format = 0;
    bool ok = data.size() > kHeader && std::memcmp(data.constData(), kMagic, sizeof kMagic) == 0;
    if (ok) {
        std::memcpy(&format, data.constData() + sizeof kMagic, sizeof format);
        QOpenGLContext::currentContext()->functions()->glGetError(); // clear what went before
        programBinary(program, format, data.constData() + kHeader, static_cast<GLsizei>(data.size() - kHeader));
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        GLint linked = GL_FALSE;
        f->glGetProgramiv(program, GL_LINK_STATUS, &linked);
        f->glGetError(); // an unknown format is refused with an error
        ok = linked == GL_TRUE;
    }
    if (!ok) {
        ++tally.refused;
        file.close();
        file.remove();
        return false;
    }
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    ++tally.loaded;
    return true;
}

void ProgramBinaryCache::prepare(GLuint program) {
    if (const auto parameter = entry<ProgramParameteri>("glProgramParameteri"))
        parameter(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

bool ProgramBinaryCache::store(GL& gl, GLuint program, const QByteArray& key) {
    const auto getProgramBinary = entry<GetProgramBinary>("glGetProgramBinary");
    if (folder.isEmpty() || unwritable || !getProgramBinary)
        return false;
    GLint length = 0;
    gl.glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || length > kMaxFileSize - kHeader)
        return false;
    QByteArray data(kHeader + length, Qt::Uninitialized);
    GLenum format = 0;
    GLsizei written = 0;
    getProgramBinary(program, length, &written, &format, data.data() + kHeader);
    if (written <= 0 || written > length)
        return false;
    data.resize(kHeader + written);
    std::memcpy(data.data(), kMagic, sizeof kMagic);
    std::memcpy(data.data() + sizeof kMagic, &format, sizeof format);
    // A folder that cannot be written leaves the programs compiled each time.
    QSaveFile file(fileOf(key));
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size() ||
        !file.commit()) {
        unwritable = true;
        return false;
    }
    ++tally.stored;
    prune();
    return true;
}

bool ProgramBinaryCache::aside(const std::function<void(GL&)>& work) {
    QOpenGLContext* caller = QOpenGLContext::currentContext();
    QSurface* callerSurface = caller ? caller->surface() : nullptr;
    if (!caller || !callerSurface)
        return false;
    if (!spare.context) {
        auto surface = std::make_unique<QOffscreenSurface>();
        surface->setFormat(caller->format());
        surface->create();
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(caller->format());
        if (!surface->isValid() || !context->create())
            return false;
        spare.surface = std::move(surface);
        spare.context = std::move(context);
        ++tally.asides;
    }
    GL* gl = spare.context->makeCurrent(spare.surface.get())
                 ? QOpenGLVersionFunctionsFactory::get<GL>(spare.context.get())
                 : nullptr;
    const bool ran = gl && gl->initializeOpenGLFunctions();
    if (ran)
        work(*gl);
    caller->makeCurrent(callerSurface);
    return ran;
}

void ProgramBinaryCache::releaseAside() {
    if (!spare.context)
        return;
    QOpenGLContext* caller = QOpenGLContext::currentContext();
    QSurface* callerSurface = caller ? caller->surface() : nullptr;
    spare.context.reset();
    spare.surface.reset();
    if (caller && caller != QOpenGLContext::currentContext())
        caller->makeCurrent(callerSurface);
#ifdef __GLIBC__
    // The compiler's megabytes lie free amid the heap now; larger blocks the
    // frame takes next would not reuse them.  Given back to the system.
    malloc_trim(0);
#endif
}

} // namespace platform::render
