// Reading and writing ADTG (Advanced Data TableGram) files: the format in
// which ADO saves a recordset and in which plans (.QPL, .POS) are stored.
//
// Only flat recordsets are supported. Every failure - a file that is not a
// TableGram, truncated or corrupt data, hierarchical or big-endian
// TableGrams, unsupported column types, values that do not fit their column,
// I/O errors - throws AdtgError with a message for the user.
//
// Loading keeps every row of the file in file order with its status: deleted
// rows stay in the table, changed rows carry their original values. A
// consumer that wants the table as ADO shows it skips deleted rows.
//
// Saving writes the bytes ADO writes for a recordset it holds itself: rows
// grouped as deleted, changed, unchanged, inserted (file order kept within
// each group), unchanged rows as plain rows, so that a table of unchanged
// rows reloads as an unmodified table.
//
// STR (single-byte text) cells are converted with a Windows code page, which
// the file does not record; plan files use 1252.
#pragma once

#include "platform/adtg/recordset.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace platform::adtg {

class AdtgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int defaultCodePage = 1252;

Recordset load(const QByteArray& tablegram, int codePage = defaultCodePage);
Recordset loadFile(const QString& path, int codePage = defaultCodePage);

QByteArray save(const Recordset& table, int codePage = defaultCodePage);
// Writes to a temporary file beside `path` and renames it over `path`, so a
// failed save leaves an existing file untouched.
void saveFile(const Recordset& table, const QString& path, int codePage = defaultCodePage);

}  // namespace platform::adtg
