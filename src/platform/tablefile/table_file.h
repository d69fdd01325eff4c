// Saving a database table as an ADTG recordset file and loading such a file
// back into a table: how plan tables (KOPF, POS) become plan files.
#pragma once

#include "platform/adtg/recordset.h"
#include "platform/db/table.h"

#include <QString>

namespace platform::tablefile {

// The recordset a table saves as: one column per field with the ADO type of
// its Jet field kind (text of the declared length or 255, memo, double,
// long, yes/no, date), every row unchanged.
adtg::Recordset recordsetOf(platform::db::Table& table);

// Writes the table's rows to path (through a temporary file that replaces
// the target only when complete).  Throws adtg::AdtgError on failure.
void saveTable(platform::db::Table& table, const QString& path);

// Reads path and replaces the table's rows with the file's rows (deleted
// rows of the file are left out); columns are matched by name ignoring case,
// file columns the table lacks are ignored, table fields the file lacks stay
// NULL.  The file is read completely before the table is touched, and the
// table is rewritten in one transaction (a savepoint, so it may run inside
// a caller's transaction), so a bad file or a failing write leaves the
// table as it was.  Returns the recordset read.  Throws
// adtg::AdtgError (bad file) or platform::db::DbError (database).
adtg::Recordset loadTable(platform::db::Connection& connection, platform::db::Table& table, const QString& path);

// The second half of loadTable: replaces the table's rows with the rows of a
// recordset already read, with the same column matching, in one
// transaction.  Throws platform::db::DbError; the table is then unchanged.
void replaceRows(platform::db::Connection& connection, platform::db::Table& table, const adtg::Recordset& rs);

} // namespace platform::tablefile
