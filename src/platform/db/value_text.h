// Field value conversions shared by cursors: QVariant → text, integer, number, boolean.
#pragma once

#include <QString>
#include <QVariant>

namespace platform::db {

// Null → "", integers as digits, reals with up to 15 significant digits and
// '.' as decimal point, blobs as UTF-8.
QString valueAsText(const QVariant& value);
// Reals are rounded; text is parsed ("12", "1.5"), unparsable text → 0.
qint64 valueAsInt(const QVariant& value);
// Text is parsed with '.' as decimal point; unparsable → 0.
double valueAsDouble(const QVariant& value);
// Non-zero numbers and "true"/"yes"/"-1"/"1" (any case) are true.
bool valueAsBool(const QVariant& value);

} // namespace platform::db
