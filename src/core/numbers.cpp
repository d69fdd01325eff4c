/*
 * Reads numbers typed with either decimal separator and writes them with the separator of the
 * interface language. readNumber checks the shape, turns "," into "." and converts in the C
 * locale; numberText formats the number and swaps "." for the language's mark.
 */
#include "core/numbers.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace core {

std::optional<double> readNumber(const QString& text) {
    // Accepts "5", "5.", ",5" and "-3,25"; rejects "1e3", "1.000,5" and empty text.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The C locale keeps the conversion independent of the system's own locale.
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QChar decimalSeparator(const QString& curSPRACHE) {
    return curSPRACHE == QLatin1String("D") ? QLatin1Char(',') : QLatin1Char('.');
}

QString numberText(double value, const QString& curSPRACHE, int decimals) {
    // Example: 3.14159 with 2 decimals gives "3.14", or "3,14" in German; with decimals -1, 0.1
    // gives "0.1".
    QString s = decimals < 0 ? QString::number(value, 'g', 15) : QString::number(value, 'f', decimals);
    s.replace(QLatin1Char('.'), decimalSeparator(curSPRACHE));
    return s;
}

} // namespace core
