// What the user reads when a database file fails: what is wrong with which
// file and what can be done, in the interface language.  SQLite's own text
// follows only as a detail line.
#pragma once

#include "platform/db/db_error.h"

#include <QString>

namespace core {

class Planner;

// E.g. "Die Datei QPL.VCD wird von einem anderen Programm benutzt ...".
// file is the file's name as the user knows it (QPL.VCD).
QString dbFailureText(const Planner& p, const platform::db::DbError& error, const QString& file);

} // namespace core
