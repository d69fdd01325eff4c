/*
 * Writes a recovery copy of the plan for each process and, at start-up, reads back the copies that
 * earlier processes left. Autosave::tick runs on the GUI thread. It watches the scene change
 * stamp, flagGEAENDERT, the gesture flags and the interval, and when a copy is due it hands the
 * records to a background thread that encodes them and writes them through QSaveFile. That thread
 * shares only the Shared block (busy flag and write count) with the object; everything else it
 * gets as captured copies. leftBehind collects the files whose process id no longer runs, and
 * offerRecovery asks about each in turn and restores at most one.
 */
#include "shell/recovery.h"

#include "plans/opening/plan_open.h"
#include "plans/plan_files.h"
#include "platform/adtg/adtg.h"
#include "platform/scene/change_stamp.h"
#include "undo/undo_history.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace shell {

namespace {

// Marker written as the first field of every copy; readRecovery rejects a file whose first field
// differs.
const char kMagic[] = "QPL-RECOVERY-1";

// A process of this program with that id still runs.  A recycled id that
// now belongs to another program does not count.
bool running(qint64 pid) {
    if (pid <= 0)
        return false;
    // Signal 0 sends nothing and only tests that the process exists; EPERM means it exists under
    // another user, so it still counts as running.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // The target is empty when /proc cannot be read for that process, and then the process is
    // taken as one of ours, so its copy is left alone.
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    // Resolved once per process. Only the file names are compared, so the same program started
    // from another path still matches.
    static const QString own = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
    return exe.isEmpty() || QFileInfo(exe).fileName() == own;
}

// The field order here is the order readRecovery reads. Both sides fix the stream version to
// Qt_6_0 so the byte layout stays the same across Qt releases.
QByteArray encode(qint64 pid, const QDateTime& written, const QString& planFile, const QByteArray& kopf,
                  const QByteArray& pos) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << QByteArray(kMagic) << pid << written.toUTC() << planFile << kopf << pos;
    return bytes;
}

} // namespace

// Reached by the GUI thread and the writer thread at once, hence the atomics. The lambda captures
// the shared_ptr by value. busy is set on the GUI thread before the thread starts and cleared by
// the thread at its end; written counts commits that succeeded.
struct Autosave::Shared {
    std::atomic<bool> busy{false};
    std::atomic<int> written{0};
};

QString recoveryFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("recovery"));
}

// For example, pid 4711 gives "planner-4711.recovery"; leftBehind parses the id back from the part
// after the dash.
QString recoveryFileOf(const QString& folder, qint64 pid) {
    return QDir(folder).filePath(QStringLiteral("planner-%1.recovery").arg(pid));
}

std::optional<RecoveryCopy> readRecovery(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    QByteArray magic, kopf, pos;
    RecoveryCopy copy;
    // The path is kept so offerRecovery can remove the file once it is restored or refused.
    copy.path = path;
    in >> magic >> copy.pid >> copy.written >> copy.planFile >> kopf >> pos;
    // A short or foreign file leaves the stream failed or the marker wrong; either way it is not a
    // copy.
    if (in.status() != QDataStream::Ok || magic != kMagic)
        return std::nullopt;
    // adtg::load throws on bytes it cannot parse, which also counts as not a copy.
    try {
        copy.kopf = platform::adtg::load(kopf);
        copy.pos = platform::adtg::load(pos);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return copy;
}

std::vector<RecoveryCopy> leftBehind(const QString& folder) {
    std::vector<RecoveryCopy> copies;
    // QDir::Time sorts newest first, so the newest copy is offered first.
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("planner-*.recovery")}, QDir::Files, QDir::Time);
    for (const QFileInfo& f : files) {
        // The name says which planner writes the file.
        bool ok = false;
        // completeBaseName of "planner-4711.recovery" is "planner-4711", and section 1 onwards
        // gives "4711". A name like "planner-12-3" gives "12-3", which fails to parse and is
        // skipped.
        const qint64 pid = f.completeBaseName().section(QLatin1Char('-'), 1).toLongLong(&ok);
        // This process's own file and the files of live planners are skipped, so two planners side
        // by side never offer each other's copy.
        if (!ok || pid == QCoreApplication::applicationPid() || running(pid))
            continue;
        std::optional<RecoveryCopy> copy = readRecovery(f.absoluteFilePath());
        if (!copy) {
            // Not readable as a copy (cut short by a full disk, say).
            QFile::remove(f.absoluteFilePath());
            continue;
        }
        // The id from the file name replaces the one stored inside the file.
        copy->pid = pid;
        copies.push_back(std::move(*copy));
    }
    return copies;
}

// file_ is built from folder_, not from the moved-from parameter; this relies on folder_ being
// declared before file_. last_ starts at now, so the first copy waits a full interval.
Autosave::Autosave(QString folder, std::chrono::milliseconds interval)
    : folder_(std::move(folder)), file_(recoveryFileOf(folder_, QCoreApplication::applicationPid())),
      interval_(interval), last_(std::chrono::steady_clock::now()), shared_(std::make_shared<Shared>()) {}

// Only an orderly end runs this; after a crash or a kill the copy stays.
Autosave::~Autosave() { discard(); }

// After a join, writer_ is no longer joinable, so a second call does nothing.
void Autosave::wait() {
    if (writer_.joinable())
        writer_.join();
}

int Autosave::written() const { return shared_->written; }

// Waiting first keeps a write still running from re-creating the file after the removal.
void Autosave::discard() {
    wait();
    QFile::remove(file_);
    hasCopy_ = false;
}

bool Autosave::tick(core::Planner& p, bool gesture) {
    // Without a catalog there are no tables to copy.
    if (!p.catalog)
        return false;
    // Any move of the stamp or of the flag, including the flag going from true to false, marks the
    // plan dirty.
    if (platform::scene::changeStamp() != seenStamp_ || p.flagGEAENDERT != seenChanged_) {
        dirty_ = true;
        seenStamp_ = platform::scene::changeStamp();
        seenChanged_ = p.flagGEAENDERT;
    }
    if (!p.flagGEAENDERT) {
        // Saved or nothing done: nothing to recover.
        if (hasCopy_ && !shared_->busy) {
            discard();
            dirty_ = false;
        }
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    // A copy is due only when the plan is dirty, no gesture, selector drag or frame is going on,
    // no write is running and the interval has passed. For example, with the 2-minute default, a
    // change at 1:30 after the last copy waits until 2:00.
    if (!dirty_ || gesture || p.flagSELEKTORZIEHEN || p.flagRAHMEN || shared_->busy ||
        (last_ && now - *last_ < interval_))
        return false;

    // On this thread only the records are taken; encoding and writing
    // happen in the background.
    undo::PlanRecords records = undo::currentRecords(p);
    const QString planFile = plans::planFileName(p);
    // dirty_ is cleared and last_ set before the write starts, so the next interval counts from
    // the attempt, not from the commit.
    dirty_ = false;
    last_ = now;
    // busy is false here, so the old thread has ended and the join returns at once. It is needed
    // because assigning to a joinable std::thread calls std::terminate.
    wait();
    // Set before the thread starts, so the next tick cannot start a second writer.
    shared_->busy = true;
    // Everything the thread needs is captured by value, so it touches no member of Autosave.
    writer_ = std::thread([shared = shared_, records = std::move(records), planFile, folder = folder_,
                           file = file_]() mutable {
        try {
            const QByteArray bytes =
                encode(QCoreApplication::applicationPid(), QDateTime::currentDateTimeUtc(), planFile,
                       platform::adtg::save(records.kopf), platform::adtg::save(records.pos));
            // Creates the folder on the first write.
            QDir().mkpath(folder);
            // QSaveFile writes to a temporary file and renames it on commit, so a crash in
            // mid-write leaves the previous copy whole.
            QSaveFile out(file);
            if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
                ++shared->written;
        } catch (...) {
            // A copy that cannot be written is tried again after the next change.
        }
        // Also reached after an exception, so a failed write never blocks later ticks.
        shared->busy = false;
    });
    // Set when a write starts, not when it succeeds, so discard removes whatever file there is.
    hasCopy_ = true;
    return true;
}

bool offerRecovery(core::Planner& p, const QString& folder) {
    bool restored = false;
    for (RecoveryCopy& copy : leftBehind(folder)) {
        if (restored) {
            // One plan fits the window; the other copies wait for the next start.
            break;
        }
        // Shown as day.month.year hours:minutes in local time, German-style when curSPRACHE is
        // "D".
        const QString when = QLocale(p.curSPRACHE == QLatin1String("D") ? QLocale::German : QLocale::English)
                                 .toString(copy.written.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm"));
        switch (p.ui.question(p.text(QStringLiteral("Nicht gespeicherte Planung vom %1 wiederherstellen?"),
                                     QStringLiteral("Restore the unsaved planning of %1?"))
                                  .arg(when),
                              p.text(QStringLiteral("Wiederherstellen"), QStringLiteral("Restore")))) {
        case core::Answer::Yes:
            // If restorePlan fails, the file stays and is offered again at the next start.
            if (plans::restorePlan(p, copy.kopf, copy.pos, copy.planFile, plans::RestoreMode::Open)) {
                // The restored plan is marked changed, so the autosave copies it again and closing
                // asks to save it.
                p.flagGEAENDERT = true;
                QFile::remove(copy.path);
                restored = true;
            }
            break;
        case core::Answer::No:
            // Only No deletes the copy; Cancel leaves it for the next start.
            QFile::remove(copy.path);
            break;
        case core::Answer::Cancel:
            break;
        }
    }
    return restored;
}

} // namespace shell
