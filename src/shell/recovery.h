// Autosave and recovery after a crash.  A changed plan is copied, at most
// every two minutes and never during a gesture, into a recovery file in the
// user's data folder; the records are taken on the GUI thread and written
// in the background, atomically (temporary file, then rename).  Each
// running planner has its own file (its process id in the name); a clean
// exit removes it, and the next start offers the copies whose process is
// gone.
#pragma once

#include "core/planner.h"
#include "platform/adtg/recordset.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace shell {

// A recovery file as read back.
struct RecoveryCopy {
    QString path;
    qint64 pid = 0;
    QDateTime written;   // when the copy was taken
    QString planFile;    // the plan's own file name
    platform::adtg::Recordset kopf, pos;
};

// The folder of recovery files: "recovery" in the application's data
// folder.
QString recoveryFolder();

// The file this process writes in folder.
QString recoveryFileOf(const QString& folder, qint64 pid);

// Reads a recovery file; nothing when it is not one.
std::optional<RecoveryCopy> readRecovery(const QString& path);

// The copies in folder left by planners that no longer run.
std::vector<RecoveryCopy> leftBehind(const QString& folder);

class Autosave {
  public:
    // interval: the least time between two copies (and from the start to
    // the first).
    explicit Autosave(QString folder = recoveryFolder(),
                      std::chrono::milliseconds interval = std::chrono::minutes(2));
    ~Autosave();
    Autosave(const Autosave&) = delete;
    Autosave& operator=(const Autosave&) = delete;

    // After a handled event or on the timer: when the plan changed since
    // the last copy, the interval has passed and no gesture is going on,
    // the records are taken and written in the background.  A plan
    // without unsaved changes needs no copy: the file goes.  Returns true
    // when a write was started.
    bool tick(core::Planner& p, bool gesture);

    // Waits for a write in the background to end.
    void wait();
    // A clean exit: the copy goes (also when the object goes, which only
    // an orderly end does).
    void discard();

    QString file() const { return file_; }
    // Copies written so far (for tests and the log).
    int written() const;

  private:
    struct Shared;
    QString folder_, file_;
    std::chrono::milliseconds interval_;
    std::optional<std::chrono::steady_clock::time_point> last_;
    std::uint64_t seenStamp_ = 0;
    bool seenChanged_ = false, dirty_ = false, hasCopy_ = false;
    std::shared_ptr<Shared> shared_;
    std::thread writer_;
};

// Offers each copy left behind ("Nicht gespeicherte Planung vom …
// wiederherstellen?"): yes opens it as an unsaved plan under its own file
// name, no discards it.  Returns true when a plan was restored.
bool offerRecovery(core::Planner& p, const QString& folder = recoveryFolder());

} // namespace shell
