// Declared SQL type → FieldKind, following SQLite's substring-based affinity idea.
#include "platform/db/column_info.h"

#include <initializer_list>

namespace platform::db {

namespace {

// Returns true on the first substring found. The parts are upper case because the caller has
// upper-cased the text.
bool containsAny(const QString& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
        if (text.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

} // namespace

FieldKind fieldKindFromDeclaredType(const QString& declaredType) {
    const QString t = declaredType.toUpper();
    // Order decides overlaps: DATETIME stops at DATE, LONGTEXT becomes Memo before TEXT is tried,
    // and POINT becomes Integer through INT.
    if (t.contains(QLatin1String("BOOL")))
        return FieldKind::Boolean;
    if (containsAny(t, {"DATE", "TIME"}))
        return FieldKind::DateTime;
    if (containsAny(t, {"MEMO", "LONG TEXT", "LONGTEXT", "CLOB"}))
        return FieldKind::Memo;
    if (t.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (containsAny(t, {"CHAR", "TEXT", "STRING"}))
        return FieldKind::Text;
    if (containsAny(t, {"BLOB", "BINARY", "IMAGE", "OLE"}))
        return FieldKind::Blob;
    if (containsAny(t, {"REAL", "FLOA", "DOUB", "NUM", "DEC", "CURRENCY", "SINGLE"}))
        return FieldKind::Number;
    // An empty declared type, such as an expression column, also falls through to Text.
    return FieldKind::Text;
}

} // namespace platform::db
