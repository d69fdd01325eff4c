// Text forms and numeric readings of recordset cell values.
#include "platform/adtg/value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::adtg {

namespace {

// Inserts a decimal point `scale` digits from the right of a digit string,
// padding with leading zeros so that there is always a digit before it.
QString placePoint(QString digits, int scale, bool negative) {
    // With scale 3 and digits "5", the string is padded to "0005" and the point goes before the
    // last three digits, giving "0.005". A scale of 0 or less leaves the digits without a point.
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

// Decimal digits of a 128-bit unsigned magnitude.
QString magnitudeDigits(std::uint64_t high, std::uint64_t low) {
    // The limbs are ordered most significant first, and the loop does schoolbook division by 10 in
    // base 2^32. Each pass yields the next lowest digit as the remainder. The value (remainder <<
    // 32) | limb stays below 10 * 2^32, so it fits in 64 bits.
    std::array<std::uint32_t, 4> limbs = {static_cast<std::uint32_t>(high >> 32), static_cast<std::uint32_t>(high),
                                          static_cast<std::uint32_t>(low >> 32), static_cast<std::uint32_t>(low)};
    QString reversed;
    // Starting true forces at least one pass, so a zero magnitude produces "0" rather than an
    // empty string.
    bool nonZero = true;
    while (nonZero) {
        std::uint64_t remainder = 0;
        nonZero = false;
        for (auto& limb : limbs) {
            const std::uint64_t current = (remainder << 32) | limb;
            limb = static_cast<std::uint32_t>(current / 10);
            remainder = current % 10;
            nonZero = nonZero || limb != 0;
        }
        // Digits come out lowest first; for 123 the passes give 3, 2, 1, and the reverse below
        // restores the order.
        reversed.append(QLatin1Char(static_cast<char>('0' + remainder)));
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

// std::to_chars without a format gives the shortest text that reads back to the same double, in
// fixed or exponent form, whichever is shorter; 1e20 becomes "1e+20". NaN and the infinities get
// explicit names instead of its "nan"/"inf".
QString shortestText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Formatting at float precision keeps 0.1f as "0.1" rather than the longer expansion of its
// widened double. Only NaN and infinity are widened, to reuse the names above.
QString shortestText(float value) {
    if (std::isnan(value) || std::isinf(value))
        return shortestText(static_cast<double>(value));
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// 5 becomes "05". rightJustified does not truncate, so wider values keep all their digits.
QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// Overloaded merges several lambdas into one visitor, so each std::visit below can list one
// handler per alternative.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

// With 4 fixed decimals, -10001 becomes "-1.0001". The loop strips trailing zeros and then a bare
// point, so 125000 gives "12.5" and 0 gives "0".
QString Currency::toString() const {
    const bool negative = scaled < 0;
    // Magnitude without overflow for the most negative value.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    QString text = placePoint(QString::number(magnitude), 4, negative);
    while (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char('.')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

double Currency::toDouble() const {
    return static_cast<double>(scaled) / 10000.0;
}

// Trailing zeros are kept, so a magnitude of 0 with scale 2 becomes "0.00", and 1234567 with scale
// 2 becomes "12345.67".
QString Decimal::toString() const {
    return placePoint(magnitudeDigits(high, low), scale, negative);
}

double Decimal::toDouble() const {
    // The constant is 2^64, joining the two halves. The sum is rounded to double precision, so
    // large magnitudes lose exactness.
    const double magnitude = static_cast<double>(high) * 18446744073709551616.0 + static_cast<double>(low);
    const double value = magnitude / std::pow(10.0, scale);
    return negative ? -value : value;
}

QString DateTime::toIsoString() const {
    // The sign stays outside the zero padding, so year -5 becomes "-0005" and year 99 becomes
    // "0099".
    QString year4 = QString::number(std::abs(year)).rightJustified(4, QLatin1Char('0'));
    if (year < 0)
        year4.prepend(QLatin1Char('-'));
    QString text = year4 + QLatin1Char('-') + twoDigits(month) + QLatin1Char('-') + twoDigits(day) + QLatin1Char('T') +
                   twoDigits(hour) + QLatin1Char(':') + twoDigits(minute) + QLatin1Char(':') + twoDigits(second);
    if (nanosecond != 0) {
        // The fraction is padded to 9 digits before its trailing zeros are cut, so 500000000 ns
        // becomes ".5" and 1000 ns becomes ".000001".
        QString fraction = QString::number(nanosecond).rightJustified(9, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += QLatin1Char('.') + fraction;
    }
    return text;
}

// NULL, DateTime, QUuid, QString and QByteArray fall through to the generic handler and read as
// 0.0. Large uint64 values are rounded to the nearest double.
double toDouble(const Value& value) {
    return std::visit(Overloaded{[](bool v) { return v ? 1.0 : 0.0; },
                                 [](std::int64_t v) { return static_cast<double>(v); },
                                 [](std::uint64_t v) { return static_cast<double>(v); },
                                 [](float v) { return static_cast<double>(v); }, [](double v) { return v; },
                                 [](const Currency& v) { return v.toDouble(); },
                                 [](const Decimal& v) { return v.toDouble(); }, [](const auto&) { return 0.0; }},
                      value);
}

std::int64_t toInt(const Value& value) {
    // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The bound
    // 9223372036854775807.0 is exactly 2^63 as a double, so the comparison catches every value
    // whose cast would overflow and saturates it instead.
    const auto fromFloating = [](double v) -> std::int64_t {
        if (std::isnan(v))
            return 0;
        const double rounded = std::round(v);
        if (rounded >= 9223372036854775807.0)
            return std::numeric_limits<std::int64_t>::max();
        if (rounded <= -9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(rounded);
    };
    return std::visit(
        Overloaded{[](bool v) -> std::int64_t { return v ? 1 : 0; }, [](std::int64_t v) { return v; },
                   [](std::uint64_t v) {
                       // Unsigned values above the int64 maximum saturate instead of wrapping to
                       // negative.
                       return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                  ? std::numeric_limits<std::int64_t>::max()
                                  : static_cast<std::int64_t>(v);
                   },
                   [&](float v) { return fromFloating(v); }, [&](double v) { return fromFloating(v); },
                   [&](const Currency& v) { return fromFloating(v.toDouble()); },
                   [&](const Decimal& v) { return fromFloating(v.toDouble()); },
                   [](const auto&) -> std::int64_t { return 0; }},
        value);
}

bool toBool(const Value& value) {
    // A Decimal counts as true when its magnitude is nonzero; its sign and scale are not
    // consulted.
    return std::visit(Overloaded{[](bool v) { return v; }, [](std::int64_t v) { return v != 0; },
                                 [](std::uint64_t v) { return v != 0; }, [](float v) { return v != 0.0f; },
                                 [](double v) { return v != 0.0; }, [](const Currency& v) { return v.scaled != 0; },
                                 [](const Decimal& v) { return v.low != 0 || v.high != 0; },
                                 [](const auto&) { return false; }},
                      value);
}

QString toText(const Value& value) {
    // GUIDs come out upper case with braces, and binary comes out as lower-case hex from
    // QByteArray::toHex.
    return std::visit(Overloaded{[](std::monostate) { return QString(); },
                                 [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); },
                                 [](std::int64_t v) { return QString::number(v); },
                                 [](std::uint64_t v) { return QString::number(v); },
                                 [](float v) { return shortestText(v); }, [](double v) { return shortestText(v); },
                                 [](const Currency& v) { return v.toString(); },
                                 [](const Decimal& v) { return v.toString(); },
                                 [](const DateTime& v) { return v.toIsoString(); },
                                 [](const QUuid& v) { return v.toString(QUuid::WithBraces).toUpper(); },
                                 [](const QString& v) { return v; },
                                 [](const QByteArray& v) { return QString::fromLatin1(v.toHex()); }},
                      value);
}

}  // namespace platform::adtg
