// Autosave and recovery: a planner killed with SIGKILL after an autosave
// is offered at the next start and comes back as it stood at that copy;
// copies of running planners are left alone; copies are written only
// outside gestures, after the interval, and go with a save or a clean end.
#include "plan_fixture.h"

#include "plans/plan_commands.h"
#include "plans/plan_files.h"
#include "shell/recovery.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Article names and placements, sorted: what must come back.
QStringList articles(core::Planner& p) {
    QStringList s;
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        const auto* a = p.FreeForm1->child(i);
        s << QStringLiteral("%1 %2 %3 %4").arg(a->name).arg(a->position().x).arg(a->position().z).arg(a->rollAngle());
    }
    s.sort();
    return s;
}

const char* const kChildFolder = "QPL_RECOVERY_CHILD_FOLDER";

// The planner that is killed: runs only when the parent test starts it.
TEST(RecoveryChild, PlansAutosavesAndWaitsToBeKilled) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "started by KilledPlannerIsOfferedAtTheNextStart";
    testsupport::DesignedUi ui;
    core::Planner p{ui};
    plantest::openPlanner(p);
    plantest::place(p, "U60D6", 30, 0);
    plantest::place(p, "H60D6", 90, 0, 90, 147);
    plans::setPlanFileName(p, QStringLiteral("/home/kunde/KUECHE.QPL"));
    p.flagGEAENDERT = true;
    shell::Autosave autosave(folder, 0ms);
    ASSERT_TRUE(autosave.tick(p, false));
    autosave.wait();
    ASSERT_EQ(autosave.written(), 1);
    std::printf("AUTOSAVED\n%s\nEND\n", qPrintable(articles(p).join('\n')));
    std::fflush(stdout);
    // Work after the copy is what the crash loses.
    plantest::place(p, "U60D6", 200, 0);
    std::this_thread::sleep_for(120s);
}

class RecoveryTest : public plantest::PlannerTest {
  protected:
    QTemporaryDir dir;
    QString folder() const { return dir.filePath("recovery"); }
};

TEST_F(RecoveryTest, KilledPlannerIsOfferedAtTheNextStart) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFolder, folder());
    child.setProcessEnvironment(env);
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_filter=RecoveryChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    while (!out.contains("\nEND\n") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("AUTOSAVED")) << out.toStdString() << child.readAllStandardError().toStdString();
    const QString shown = QString::fromUtf8(out);
    const QStringList expected =
        shown.section(QStringLiteral("AUTOSAVED\n"), 1).section(QStringLiteral("\nEND\n"), 0, 0).split('\n');
    const qint64 pid = child.processId();
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(shell::recoveryFileOf(folder(), pid))) << "the kill leaves the copy";

    // The next start: the copy is offered with its time, yes restores it
    // as an unsaved plan under its own name.
    plantest::place(p, "NR60", 300, 0);
    ASSERT_EQ(shell::leftBehind(folder()).size(), 1u);
    ui.answers.push_back(core::Answer::Yes);
    ASSERT_TRUE(shell::offerRecovery(p, folder()));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].first.startsWith("Nicht gespeicherte Planung vom "))
        << ui.questions[0].first.toStdString();
    EXPECT_TRUE(ui.questions[0].first.endsWith(" wiederherstellen?"));
    EXPECT_TRUE(ui.questions[0].first.contains(QDate::currentDate().toString("dd.MM.yyyy")));
    EXPECT_EQ(articles(p), expected);
    EXPECT_EQ(plans::planFileName(p), "/home/kunde/KUECHE.QPL");
    EXPECT_TRUE(p.flagGEAENDERT);
    EXPECT_FALSE(QFile::exists(shell::recoveryFileOf(folder(), pid))) << "taken over by this planner";
    EXPECT_TRUE(shell::leftBehind(folder()).empty());
}

TEST_F(RecoveryTest, CopiesOfRunningPlannersStayNoDiscardsThem) {
    plantest::place(p, "U60D6", 30, 0);
    p.flagGEAENDERT = true;
    {
        shell::Autosave mine(folder(), 0ms);
        ASSERT_TRUE(mine.tick(p, false));
        mine.wait();
        ASSERT_TRUE(QFile::exists(mine.file()));
        EXPECT_TRUE(mine.file().contains(QString::number(QCoreApplication::applicationPid())))
            << "each planner has its own file";
        EXPECT_TRUE(shell::leftBehind(folder()).empty()) << "this planner still runs";

        // The same copy under the id of a process that is gone (a recycled
        // id of another program counts as gone as well).
        QFile::copy(mine.file(), shell::recoveryFileOf(folder(), 999999));
    }
    EXPECT_FALSE(QFile::exists(shell::recoveryFileOf(folder(), QCoreApplication::applicationPid())))
        << "an orderly end removes the copy";
    // Offered as the copy of the process its name gives.
    const auto copies = shell::leftBehind(folder());
    ASSERT_EQ(copies.size(), 1u);
    ui.answers.push_back(core::Answer::No);
    EXPECT_FALSE(shell::offerRecovery(p, folder()));
    EXPECT_TRUE(shell::leftBehind(folder()).empty());
    EXPECT_FALSE(QFile::exists(shell::recoveryFileOf(folder(), 999999)));
}

TEST_F(RecoveryTest, WrittenAfterTheIntervalOutsideGesturesAndGoneWhenSaved) {
    shell::Autosave autosave(folder(), 200ms);
    EXPECT_FALSE(autosave.tick(p, false)) << "nothing changed";
    plantest::place(p, "U60D6", 30, 0);
    p.flagGEAENDERT = true;
    EXPECT_FALSE(autosave.tick(p, false)) << "the interval has not passed since the start";
    std::this_thread::sleep_for(250ms);
    EXPECT_FALSE(autosave.tick(p, true)) << "never during a gesture";
    p.flagSELEKTORZIEHEN = true;
    EXPECT_FALSE(autosave.tick(p, false)) << "nor during a drag from the selector";
    p.flagSELEKTORZIEHEN = false;
    EXPECT_TRUE(autosave.tick(p, false));
    autosave.wait();
    EXPECT_EQ(autosave.written(), 1);
    EXPECT_FALSE(autosave.tick(p, false)) << "no change since the copy";
    plantest::place(p, "U60D6", 90, 0);
    EXPECT_FALSE(autosave.tick(p, false)) << "at most one copy per interval";
    std::this_thread::sleep_for(250ms);
    EXPECT_TRUE(autosave.tick(p, false));
    autosave.wait();
    const auto copy = shell::readRecovery(autosave.file());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->pos.rows.size(), 2u);

    QTemporaryDir plans;
    ui.files.push_back(plans.filePath("GESPEICHERT.QPL"));
    ASSERT_TRUE(plans::Speichern1Click(p));
    autosave.tick(p, false);
    EXPECT_FALSE(QFile::exists(autosave.file())) << "a saved plan needs no copy";
}

} // namespace
