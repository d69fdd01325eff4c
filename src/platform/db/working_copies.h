// Writable copies of tables of a database that is opened read-only.
#pragma once

#include <QStringList>

namespace platform::db {

class Connection;

// Creates a TEMP table for each named table of the main database, with the
// same columns, declared types and INTEGER row-id key (defaults and other
// constraints are not carried), and copies its rows.  The copies live in
// memory for as long as the connection is open; unqualified names resolve
// to the temp schema before the main one, so every query and table of the
// connection then reads and writes the copy and the file stays untouched.
// Names must be plain identifiers; a table the database lacks throws.
void makeWorkingCopies(Connection& connection, const QStringList& tables);

} // namespace platform::db
