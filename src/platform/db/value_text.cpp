// Lenient value conversions, as a data-bound field reads them.
#include "platform/db/value_text.h"

#include <QByteArray>

#include <cmath>
#include <limits>

namespace platform::db {

namespace {

bool isIntegral(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isReal(const QVariant& value) {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// The ±9.2e18 cut-offs lie just inside the qint64 range (about ±9.22e18), so llround never gets a
// value it cannot represent; NaN and infinities give 0.
qint64 roundToInt(double d) {
    if (!std::isfinite(d))
        return 0;
    if (d >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(d);
}

} // namespace

QString valueAsText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    if (isIntegral(value))
        return QString::number(value.toLongLong());
    if (isReal(value))
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

qint64 valueAsInt(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return 0;
    if (isIntegral(value))
        return value.toLongLong();
    if (isReal(value))
        return roundToInt(value.toDouble());
    const QString text = valueAsText(value).trimmed();
    bool ok = false;
    // Integer parsing comes first so whole numbers in text keep full precision; "1.5" fails it and
    // is rounded through the double path to 2.
    const qint64 asInteger = text.toLongLong(&ok);
    if (ok)
        return asInteger;
    const double asReal = text.toDouble(&ok);
    return ok ? roundToInt(asReal) : 0;
}

double valueAsDouble(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return 0.0;
    // Numbers convert directly. Text such as " 3.5 " is trimmed and parsed, and anything
    // unparsable gives 0.0.
    if (isIntegral(value) || isReal(value))
        return value.toDouble();
    bool ok = false;
    const double d = valueAsText(value).trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

bool valueAsBool(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return false;
    if (isIntegral(value) || isReal(value))
        return value.toDouble() != 0.0;
    // Text is only matched against the listed words, so the text "2" is false while the number 2
    // is true.
    const QString text = valueAsText(value).trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("yes") || text == QLatin1String("1") ||
           text == QLatin1String("-1");
}

} // namespace platform::db
