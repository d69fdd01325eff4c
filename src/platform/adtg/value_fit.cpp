// Value-to-column conversions for the writer: integers must be in range,
// floating point columns take any number, currency and decimals take
// integers, everything else must be of the column's own kind.
#include "platform/adtg/value_fit.h"

#include "platform/adtg/adtg.h"

#include <cmath>
#include <limits>

namespace platform::adtg {

namespace {

// The names array is indexed by Value::index(), so its order must match the alternatives of the
// Value variant one for one.
const char* kindName(const Value& value) {
    static const char* const names[] = {"NULL", "boolean", "integer", "unsigned integer", "single", "double",
                                        "currency", "decimal", "date/time", "GUID", "text", "binary"};
    return names[value.index()];
}

}  // namespace

// The message reads: column "name" (type name): reason.
[[noreturn]] void refuseValue(const Column& column, const QString& why) {
    throw AdtgError(
        QStringLiteral("column \"%1\" (%2): %3").arg(column.name, typeName(column.type), why).toStdString());
}

[[noreturn]] void wrongKind(const Column& column, const Value& value) {
    refuseValue(column, QStringLiteral("cannot hold a %1 value").arg(QLatin1String(kindName(value))));
}

// Only int64, uint64 and whole floating values are accepted; any other kind is refused. uint64 is
// compared against high before the cast so it cannot wrap negative. The ±9.2e18 test keeps the
// double-to-int64 cast in range and also rejects NaN, since every comparison with NaN is false. So
// 3.0 gives 3, and 3.5 is refused.
std::int64_t integerOf(const Column& column, const Value& value, std::int64_t low, std::int64_t high) {
    std::int64_t result = 0;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        result = *i;
    } else if (const auto* u = std::get_if<std::uint64_t>(&value)) {
        if (*u > static_cast<std::uint64_t>(high))
            refuseValue(column, QStringLiteral("value %1 out of range").arg(*u));
        result = static_cast<std::int64_t>(*u);
    } else if (std::holds_alternative<double>(value) || std::holds_alternative<float>(value)) {
        const double d = toDouble(value);
        if (!(d >= -9.2e18 && d <= 9.2e18) || std::trunc(d) != d)
            refuseValue(column, QStringLiteral("value %1 is not an integer").arg(d));
        result = static_cast<std::int64_t>(d);
    } else {
        wrongKind(column, value);
    }
    if (result < low || result > high)
        refuseValue(column, QStringLiteral("value %1 out of range").arg(result));
    return result;
}

// A uint64 passes with no range check. Anything else must convert to 0..INT64_MAX, so -1 is
// refused.
std::uint64_t unsignedOf(const Column& column, const Value& value) {
    if (const auto* u = std::get_if<std::uint64_t>(&value))
        return *u;
    return static_cast<std::uint64_t>(integerOf(column, value, 0, std::numeric_limits<std::int64_t>::max()));
}

// Integers are accepted here too; very large ones are rounded to the nearest double.
double floatingOf(const Column& column, const Value& value) {
    if (!std::holds_alternative<double>(value) && !std::holds_alternative<float>(value) &&
        !std::holds_alternative<std::int64_t>(value) && !std::holds_alternative<std::uint64_t>(value))
        wrongKind(column, value);
    return toDouble(value);
}

Currency currencyOf(const Column& column, const Value& value) {
    if (const auto* c = std::get_if<Currency>(&value))
        return *c;
    if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<std::uint64_t>(value))
        return {integerOf(column, value, -922337203685477, 922337203685477) * 10000};
    // Other values must be numeric: 1.23456 scales to 12345.6 and rounds to 12346, that is 1.2346.
    // Booleans and Decimals are refused by floatingOf.
    const double scaled = std::round(floatingOf(column, value) * 10000.0);
    if (!(scaled > -9.2e18 && scaled < 9.2e18))
        refuseValue(column, QStringLiteral("value out of the currency range"));
    return {static_cast<std::int64_t>(scaled)};
}

Decimal decimalOf(const Column& column, const Value& value) {
    if (const auto* d = std::get_if<Decimal>(&value))
        return *d;
    if (const auto* u = std::get_if<std::uint64_t>(&value))
        return {*u, 0, 0, false};
    const std::int64_t i = integerOf(column, value, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max());
    // The magnitude is computed as 0 minus the unsigned value, so INT64_MIN converts without
    // overflow. Whole floating values reach this point through integerOf, and fractional ones are
    // refused there.
    return {i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i), 0, 0, i < 0};
}

bool booleanOf(const Column& column, const Value& value) {
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    // Any nonzero integer or whole floating value counts as true; fractional values are refused by
    // integerOf.
    return integerOf(column, value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()) != 0;
}

}  // namespace platform::adtg
