// A catalog installed for all users: the file and its folder cannot be
// written by the user who runs the planner.  The planner starts on it,
// places an article and saves a plan, and the catalog stays as it was.
//
// Root may write any file, so when the tests run as root the planner runs
// in a child process that has become the unprivileged user "nobody".
#include "plan_fixture.h"

#include "plans/plan_commands.h"
#include "platform/adtg/adtg.h"
#include "platform/db/connection.h"
#include "shell/form_design.h"
#include "shell/main_setup.h"
#include "shell/shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

[[noreturn]] void fail(const char* what, const core::ScriptedUi& ui) {
    std::fprintf(stderr, "%s\n", what);
    for (const QString& m : ui.messages)
        std::fprintf(stderr, "message: %s\n", m.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// Runs in the child: the whole start as the planner does it, one article
// placed, the plan saved into planFolder.  Exits 0 when all of it worked.
[[noreturn]] void startPlaceAndSave(const QString& installFolder, const QString& planFolder) {
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        std::fprintf(stderr, "cannot become nobody\n");
        std::_Exit(2);
    }
    QDir::setCurrent(installFolder);
    testsupport::DesignedUi ui;
    core::Planner p(ui, {});
    shell::Shell s(p);
    shell::loadForm1Design(ui);
    shell::loadMainFmDesign(ui);
    ui["buttonSTART"].down = true;
    if (!shell::FormCreate(s))
        fail("the planner did not start", ui);
    if (p.db().ADOConnection1.mode() != platform::db::OpenMode::ReadOnly)
        fail("the catalog was opened for writing", ui);
    if (!plantest::place(p, "U60D6", 100, 0) || p.db().tablePOS.recordCount() != 1)
        fail("the article was not placed", ui);
    ui.files.push_back(QDir(planFolder).filePath("KUECHE.QPL"));
    if (!plans::Speichern1Click(p))
        fail("the plan was not saved", ui);
    if (platform::adtg::loadFile(QDir(planFolder).filePath("KUECHE.POS")).rows.size() != 1)
        fail("the saved positions are wrong", ui);
    std::fprintf(stderr, "planned and saved\n");
    std::fflush(stderr);
    std::_Exit(0);
}

TEST(ReadOnlyCatalog, ThePlannerStartsPlacesAndSaves) {
    // Forked as it stands, so that the child works in this test's folders.
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir install, plans;
    ASSERT_TRUE(install.isValid() && plans.isValid());
    const QString catalog = install.filePath("QPL.VCD");
    ASSERT_TRUE(QFile::copy(plantest::catalogPath(), catalog));
    const auto readable = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    const auto writable = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(catalog, readable));
    ASSERT_TRUE(QFile::setPermissions(install.path(), readable | enterable));
    ASSERT_TRUE(QFile::setPermissions(plans.path(), readable | enterable | writable));
    const QByteArray before = fileBytes(catalog);

    EXPECT_EXIT(startPlaceAndSave(install.path(), plans.path()), testing::ExitedWithCode(0), "planned and saved");

    EXPECT_EQ(fileBytes(catalog), before);
    EXPECT_EQ(QDir(install.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"QPL.VCD"});
    EXPECT_TRUE(QFile::exists(QDir(plans.path()).filePath("KUECHE.QPL")));
    QFile::setPermissions(install.path(), readable | enterable | writable);
}

} // namespace
