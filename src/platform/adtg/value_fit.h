// Checks that a value fits a column of a given type and converts it to the
// representation the cell needs (integers in range, numbers as double,
// currency, decimals); anything else throws AdtgError naming the column.
#pragma once

#include "platform/adtg/recordset.h"

#include <cstdint>

namespace platform::adtg {

[[noreturn]] void refuseValue(const Column& column, const QString& why);
[[noreturn]] void wrongKind(const Column& column, const Value& value);

std::int64_t integerOf(const Column& column, const Value& value, std::int64_t low, std::int64_t high);
std::uint64_t unsignedOf(const Column& column, const Value& value);
double floatingOf(const Column& column, const Value& value);
bool booleanOf(const Column& column, const Value& value);
Currency currencyOf(const Column& column, const Value& value);
Decimal decimalOf(const Column& column, const Value& value);

// The value itself when it holds a T, otherwise wrongKind().
template <class T>
const T& exactly(const Column& column, const Value& value) {
    const T* typed = std::get_if<T>(&value);
    if (!typed)
        wrongKind(column, value);
    return *typed;
}

}  // namespace platform::adtg
