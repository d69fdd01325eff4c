// Conversions between DateTime and the two date encodings that count time
// from an epoch: OLE automation dates (DATE) and FILETIME.
#pragma once

#include "platform/adtg/value.h"

#include <cstdint>

namespace platform::adtg {

// DATE: days since 1899-12-30 as a double; the whole part counts days, the
// fraction is the time of day measured away from zero (so -1.25 is
// 1899-12-29 06:00). Read to the nearest millisecond. Throws AdtgError for
// values outside the years 100..9999 and for NaN.
DateTime fromOleDate(double days);
double toOleDate(const DateTime& value);

// FILETIME: 100-nanosecond ticks since 1601-01-01 00:00:00, local clock time.
DateTime fromFileTime(std::uint64_t ticks);
// Throws AdtgError for moments before 1601 or beyond the 64-bit range.
std::uint64_t toFileTime(const DateTime& value);

// Throws AdtgError unless month, day and clock fields are in their ranges.
void checkDateTime(const DateTime& value);

}  // namespace platform::adtg
