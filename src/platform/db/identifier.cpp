// Identifier validation and quoting for the few names spliced into SQL.
#include "platform/db/identifier.h"

#include "platform/db/db_error.h"

namespace platform::db {

bool isPlainIdentifier(const QString& name) {
    // Empty names and names longer than 128 UTF-16 units are refused before any character is
    // looked at.
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Only ASCII letters, digits and underscore pass, so letters such as an umlaut make the
        // name fail.
        const bool ok =
            (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    // Doubling keeps the name one identifier: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString checkedIdentifier(const QString& name) {
    if (!isPlainIdentifier(name))
        throw DbError(DbError::Kind::Other, QStringLiteral("Invalid table or field name: %1").arg(name));
    return quoteIdentifier(name);
}

} // namespace platform::db
