// Database failures in the user's words, by kind and SQLite result code.
#include "core/db_failure_text.h"

#include "core/planner.h"

#include <QDir>

namespace core {

namespace {

// Primary SQLite result codes (sqlite3.h), named here so that core does not
// depend on the library's header.
enum : int {
    // These values are compared with error.sqliteCode(), and each one picks a text below.
    kError = 1,
    kBusy = 5,
    kLocked = 6,
    kNoMem = 7,
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADb = 26,
};

} // namespace

// The message is built in two parts: a sentence chosen by the failure, with %1 for the file, and a
// fixed detail line that carries SQLite's own text.
QString dbFailureText(const Planner& p, const platform::db::DbError& error, const QString& file) {
    using Kind = platform::db::DbError::Kind;
    // The path is shown with the system's own separators, for example backslashes on Windows.
    const QString name = QDir::toNativeSeparators(file);
    QString what;
    // The order matters: a missing file comes first, then a damaged or foreign file (by kind, or
    // by codes 11 and 26), and only then the other result codes.
    if (error.kind() == Kind::FileMissing) {
        what = p.text(QStringLiteral("Die Datei %1 wurde nicht gefunden. Starten Sie den Planer aus seinem "
                                     "Programmordner oder installieren Sie ihn neu."),
                      QStringLiteral("The file %1 was not found. Start the planner from its program folder "
                                     "or install it again."));
    } else if (error.kind() == Kind::WrongPasswordOrDamaged || error.sqliteCode() == kCorrupt ||
               error.sqliteCode() == kNotADb) {
        what = p.text(QStringLiteral("Die Datei %1 ist beschädigt oder gehört nicht zu diesem Planer. "
                                     "Installieren Sie den Planer neu."),
                      QStringLiteral("The file %1 is damaged or does not belong to this planner. "
                                     "Install the planner again."));
    } else {
        // Each case gives p.text the German and the English form of one sentence.
        switch (error.sqliteCode()) {
        case kBusy:
        // Busy and locked share the text about another program holding the file.
        case kLocked:
            what = p.text(QStringLiteral("Die Datei %1 wird gerade von einem anderen Programm benutzt, "
                                         "vielleicht von einem zweiten geöffneten Küchenplaner. Schließen Sie "
                                         "das andere Programm und versuchen Sie es noch einmal."),
                          QStringLiteral("The file %1 is in use by another program, perhaps by a second "
                                         "kitchen planner that is open. Close the other program and try "
                                         "again."));
            break;
        // A full disk is reported as the drive of the file, not as the file itself.
        case kFull:
            what = p.text(QStringLiteral("Auf dem Laufwerk der Datei %1 ist kein Platz mehr. Schaffen Sie "
                                         "Platz und versuchen Sie es noch einmal."),
                          QStringLiteral("The drive of the file %1 is full. Free some space and try again."));
            break;
        case kIoErr:
            what = p.text(QStringLiteral("Die Datei %1 konnte nicht gelesen oder geschrieben werden "
                                         "(Fehler des Laufwerks). Prüfen Sie das Laufwerk und versuchen Sie "
                                         "es noch einmal."),
                          QStringLiteral("The file %1 could not be read or written (a fault of the drive). "
                                         "Check the drive and try again."));
            break;
        case kReadOnly:
        // Read-only and cannot-open both point the user to the access rights.
        case kCantOpen:
            what = p.text(QStringLiteral("Die Datei %1 lässt sich nicht öffnen oder nicht beschreiben. "
                                         "Prüfen Sie die Zugriffsrechte der Datei und ihres Ordners."),
                          QStringLiteral("The file %1 cannot be opened or written. Check the access rights "
                                         "of the file and its folder."));
            break;
        case kNoMem:
            what = p.text(QStringLiteral("Für die Datei %1 reicht der Arbeitsspeicher nicht. Schließen Sie "
                                         "andere Programme und versuchen Sie es noch einmal."),
                          QStringLiteral("There is not enough memory for the file %1. Close other programs "
                                         "and try again."));
            break;
        case kError:
            // A table or field the planner needs is missing: the catalog is
            // of another version or was changed.
            what = p.text(QStringLiteral("Die Datei %1 passt nicht zu diesem Planer (Tabellen oder Felder "
                                         "fehlen). Installieren Sie den Planer neu."),
                          QStringLiteral("The file %1 does not fit this planner (tables or fields are "
                                         "missing). Install the planner again."));
            break;
        // Any code not listed here gets the general text.
        default:
            what = p.text(QStringLiteral("Beim Zugriff auf die Datei %1 ist ein Fehler aufgetreten."),
                          QStringLiteral("An error occurred while using the file %1."));
            break;
        }
    }
    // arg puts the file name in for %1, followed by a blank line and the detail line. For example,
    // a busy QPL.VCD in English reads "The file QPL.VCD is in use by another program, ... try
    // again." then "Technical detail: " and SQLite's message.
    return what.arg(name) + QStringLiteral("\n\n") + p.text(QStringLiteral("Technische Angabe: "), QStringLiteral("Technical detail: ")) +
           error.message();
}

} // namespace core
