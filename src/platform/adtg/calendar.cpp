// Day counting for DATE and FILETIME cells on the proleptic Gregorian
// calendar (the civil-day algorithms published by Howard Hinnant).
#include "platform/adtg/calendar.h"

#include "platform/adtg/adtg.h"

#include <cmath>
#include <cstdint>

namespace platform::adtg {

namespace {

// FILETIME ticks are 100 ns, so one second is 10,000,000 ticks and one day is 864,000,000,000.
constexpr std::int64_t secondsPerDay = 86400;
constexpr std::int64_t msPerDay = secondsPerDay * 1000;
constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t ticksPerDay = secondsPerDay * ticksPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Counting years from March puts the leap day last. For 1970-01-01 the year becomes 1969, era
    // 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4*146097 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, DateTime& out) {
    days += 719468;
    // The inverse of daysFromCivil: 146097 is the number of days in 400 Gregorian years, and the
    // floor division keeps eras right for negative day counts.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    out.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    out.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
}

// Both epochs are day counts relative to 1970-01-01, so adding a cell's day count to them gives
// the civil date.
const std::int64_t oleEpoch = daysFromCivil(1899, 12, 30);
const std::int64_t fileTimeEpoch = daysFromCivil(1601, 1, 1);

// The argument must lie in 0..one day. For example, 45,000,000,000,000 ns is 45000 s, which gives
// 12:30:00 and nanosecond 0.
void setClock(DateTime& out, std::int64_t nanosecondsOfDay) {
    const std::int64_t seconds = nanosecondsOfDay / 1'000'000'000;
    out.nanosecond = static_cast<int>(nanosecondsOfDay % 1'000'000'000);
    out.hour = static_cast<int>(seconds / 3600);
    out.minute = static_cast<int>(seconds / 60 % 60);
    out.second = static_cast<int>(seconds % 60);
}

[[noreturn]] void outOfRange(const DateTime& value, const char* what) {
    throw AdtgError(QStringLiteral("date %1 cannot be stored as %2").arg(value.toIsoString(), QLatin1String(what)).toStdString());
}

}  // namespace

// Each field is checked only against its own fixed range; the day is not checked against the
// length of its month.
void checkDateTime(const DateTime& v) {
    if (v.month < 1 || v.month > 12 || v.day < 1 || v.day > 31 || v.hour < 0 || v.hour > 23 || v.minute < 0 ||
        v.minute > 59 || v.second < 0 || v.second > 59 || v.nanosecond < 0 || v.nanosecond > 999'999'999) {
        throw AdtgError(QStringLiteral("invalid date/time %1").arg(v.toIsoString()).toStdString());
    }
}

DateTime fromOleDate(double days) {
    // 100-01-01 .. 9999-12-31 23:59:59.999, the range of OLE dates.
    if (!(days > -657435.0 && days < 2958466.0)) {
        throw AdtgError(QStringLiteral("DATE value %1 is outside the years 100 to 9999").arg(days).toStdString());
    }
    // The whole part is truncated towards zero and the fraction is taken as an absolute value. For
    // -1.25 this gives whole -1 and ms 21,600,000, which is 06:00 on 1899-12-29.
    std::int64_t whole = static_cast<std::int64_t>(days);  // towards zero
    std::int64_t ms = std::llround(std::fabs(days - static_cast<double>(whole)) * msPerDay);
    // A fraction that rounds up to a full day becomes midnight of the next count, so 0.9999999999
    // gives day 1 at 00:00.
    if (ms >= msPerDay) {
        ms -= msPerDay;
        whole += 1;
    }
    DateTime out;
    civilFromDays(oleEpoch + whole, out);
    setClock(out, ms * 1'000'000);
    return out;
}

double toOleDate(const DateTime& value) {
    checkDateTime(value);
    const std::int64_t days = daysFromCivil(value.year, value.month, value.day) - oleEpoch;
    const double fraction =
        (value.hour * 3600 + value.minute * 60 + value.second + value.nanosecond * 1e-9) / static_cast<double>(secondsPerDay);
    // This mirrors the decoding, where the fraction runs away from zero: 1899-12-29 06:00 gives
    // days -1 and fraction 0.25, hence -1.25.
    const double result = days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
    if (!(result > -657435.0 && result < 2958466.0))
        outOfRange(value, "DATE");
    return result;
}

DateTime fromFileTime(std::uint64_t ticks) {
    const auto days = static_cast<std::int64_t>(ticks / ticksPerDay);
    const auto rest = static_cast<std::int64_t>(ticks % ticksPerDay);
    DateTime out;
    civilFromDays(fileTimeEpoch + days, out);
    // The rest is in 100 ns ticks, so it is multiplied by 100 for setClock.
    setClock(out, rest * 100);
    return out;
}

std::uint64_t toFileTime(const DateTime& value) {
    checkDateTime(value);
    const std::int64_t days = daysFromCivil(value.year, value.month, value.day) - fileTimeEpoch;
    // A negative day count means before 1601; the second test stops days * ticksPerDay from
    // overflowing.
    if (days < 0 || static_cast<std::uint64_t>(days) > UINT64_MAX / ticksPerDay)
        outOfRange(value, "FILETIME");
    const std::uint64_t dayTicks = static_cast<std::uint64_t>(days) * ticksPerDay;
    // Nanoseconds are truncated to whole 100 ns ticks, so 150 ns is stored as 1 tick.
    const auto clock = static_cast<std::uint64_t>((value.hour * 3600 + value.minute * 60 + value.second) * ticksPerSecond +
                                                  value.nanosecond / 100);
    // Guards the final addition against going past the 64-bit range.
    if (clock > UINT64_MAX - dayTicks)
        outOfRange(value, "FILETIME");
    return dayTicks + clock;
}

}  // namespace platform::adtg
