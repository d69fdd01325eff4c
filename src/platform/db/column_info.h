// Column description of a cursor: name, declared SQL type and its kind.
#pragma once

#include <QString>

namespace platform::db {

// Normalised column kind; the plan tables are written to ADTG files with it.
enum class FieldKind { Text, Memo, Integer, Number, Boolean, Blob, DateTime };

struct ColumnInfo {
    QString name;
    QString declaredType; // as written in CREATE TABLE; empty for expressions
    FieldKind kind = FieldKind::Text;
};

// Maps a declared type to its kind, checked in this order (case-insensitive):
// BOOL → Boolean; DATE/TIME → DateTime; MEMO, LONG TEXT, LONGTEXT, CLOB → Memo;
// INT → Integer; CHAR, TEXT, STRING → Text; BLOB, BINARY, IMAGE, OLE → Blob;
// REAL, FLOA, DOUB, NUM, DEC, CURRENCY, SINGLE → Number; anything else → Text.
FieldKind fieldKindFromDeclaredType(const QString& declaredType);

} // namespace platform::db
