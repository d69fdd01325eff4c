// Replacing files so that a failure never leaves a half-written one: every
// new content goes to a temporary file beside its target first, and the
// targets are replaced only once every byte of every file has been written
// and flushed to the disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform::adtg {

struct FileContent {
    QString path;
    QByteArray bytes;
};

// Writes each content to a temporary file beside its path (unbuffered, every
// write checked, the size on disk compared, synced), then renames them over
// their targets one right after the other in the given order.  When any
// write fails nothing is replaced and the temporary files are removed.
// Returns "path: reason" of the first failure, empty on success.
[[nodiscard]] QString replaceFiles(const std::vector<FileContent>& files);

// Modification times of two files that one replaceFiles call wrote lie
// within this many milliseconds of each other (the renames follow one
// another directly; the rest is the file system's time resolution).
inline constexpr qint64 kSameWriteToleranceMs = 2000;

}  // namespace platform::adtg
