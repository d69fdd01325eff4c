// Database failures as the user reads them: what is wrong with which file
// and what to do, in both languages, with SQLite's words only as a detail.
#include "core/db_failure_text.h"
#include "core/planner.h"

#include <gtest/gtest.h>

namespace {

using platform::db::DbError;

// Each case pairs an error kind, a SQLite code and its message with a phrase the German text must
// contain and one the English text must contain. The lock codes 5 and 6 check different halves of
// one message. Kind Other with code 0 falls back to the general wording.
TEST(DbFailureText, SaysWhatIsWrongAndWhatToDo) {
    const struct {
        DbError::Kind kind;
        int code;
        const char* sqlite;
        const char* german;
        const char* english;
    } cases[] = {
        {DbError::Kind::Other, 5, "database is locked (5)", "von einem anderen Programm benutzt",
         "Close the other program"},
        {DbError::Kind::Other, 6, "database table is locked (6)", "Schließen Sie das andere Programm",
         "in use by another program"},
        {DbError::Kind::Other, 1, "no such table: PLIST (1)", "Installieren Sie den Planer neu",
         "does not fit this planner"},
        {DbError::Kind::Other, 13, "database or disk is full (13)", "Schaffen Sie Platz", "Free some space"},
        {DbError::Kind::Other, 10, "disk I/O error (10)", "Prüfen Sie das Laufwerk", "Check the drive"},
        {DbError::Kind::Other, 8, "attempt to write a readonly database (8)", "Zugriffsrechte", "access rights"},
        {DbError::Kind::Other, 14, "unable to open database file (14)", "nicht öffnen", "cannot be opened"},
        {DbError::Kind::WrongPasswordOrDamaged, 26, "file is not a database (26)", "beschädigt", "damaged"},
        {DbError::Kind::Other, 11, "database disk image is malformed (11)", "Installieren Sie den Planer neu",
         "Install the planner again"},
        {DbError::Kind::FileMissing, 0, "Database file not found: QPL.VCD", "nicht gefunden", "was not found"},
        {DbError::Kind::Other, 0, "The database connection is closed", "ein Fehler aufgetreten", "An error occurred"},
    };
    // The Planner is only read for its language, which the loop switches between "D" and "E".
    core::ScriptedUi ui;
    core::Planner p(ui);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlite);
        const DbError error(c.kind, QString::fromUtf8(c.sqlite), c.code);
        for (const char* language : {"D", "E"}) {
            p.curSPRACHE = language;
            // The file path handed in must be named in the text for either language.
            const QString text = core::dbFailureText(p, error, QStringLiteral("/opt/miru/QPL.VCD"));
            const bool german = p.curSPRACHE == "D";
            EXPECT_TRUE(text.contains(QString::fromUtf8(german ? c.german : c.english))) << text.toStdString();
            EXPECT_TRUE(text.contains("/opt/miru/QPL.VCD")) << text.toStdString();
            // SQLite's English is the last line, after the user's words.
            EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.sqlite))) << text.toStdString();
            // Beyond ending with the SQLite message, the text must not open with it, so the user's
            // own words come first.
            EXPECT_FALSE(text.startsWith(QString::fromUtf8(c.sqlite)));
            EXPECT_TRUE(text.contains(german ? "Technische Angabe: " : "Technical detail: "));
        }
    }
}

} // namespace
