// Two-phase file replacement on QSaveFile.
//
// QSaveFile opened with its default buffering ignores a failed flush of the
// buffer in commit() (Qt 6.4) and renames a short or empty temporary file
// over the target, reporting success: a full disk then wipes the old file.
// Unbuffered, every write reaches the file at once and a failure is seen by
// QSaveFile itself; the size check below also catches a short write that
// reports no error.
#include "platform/adtg/file_replace.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform::adtg {

namespace {

QString failure(const QString& path, const QString& reason) {
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") +
           (reason.isEmpty() ? QStringLiteral("not every byte could be written") : reason);
}

// The temporary file holds every byte and they are on the disk.
QString writeCompletely(QSaveFile& file, const QByteArray& bytes) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.fileName(), file.errorString());
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError)
        return failure(file.fileName(), file.errorString());
    if (!file.flush() || file.size() != bytes.size())
        return failure(file.fileName(), file.errorString());
#ifdef Q_OS_UNIX
    // Synced now, so that the commits below only rename.
    if (file.handle() >= 0 && ::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return failure(file.fileName(), QString::fromLocal8Bit(strerror(errno)));
#endif
    return {};
}

}  // namespace

QString replaceFiles(const std::vector<FileContent>& files) {
    // Unfinished temporary files are removed when these go out of scope.
    std::vector<std::unique_ptr<QSaveFile>> pending;
    pending.reserve(files.size());
    for (const FileContent& content : files) {
        pending.push_back(std::make_unique<QSaveFile>(content.path));
        if (QString error = writeCompletely(*pending.back(), content.bytes); !error.isEmpty())
            return error;
    }
    for (auto& file : pending)
        if (!file->commit())
            return failure(file->fileName(), file->errorString());
    return {};
}

}  // namespace platform::adtg
