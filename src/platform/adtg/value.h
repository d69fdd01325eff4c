// Cell values of a recordset: one std::variant that can hold every column
// type found in ADTG files, plus small helpers to read values back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <variant>

namespace platform::adtg {

// Fixed-point money value (DBTYPE_CY): the amount times 10 000.
struct Currency {
    std::int64_t scaled = 0;

    QString toString() const;  // exact, e.g. "-1.0001", "0", "12.5"
    double toDouble() const;
    friend bool operator==(const Currency&, const Currency&) = default;
};

// Exact decimal number (DBTYPE_DECIMAL, DBTYPE_NUMERIC): magnitude / 10^scale.
struct Decimal {
    std::uint64_t low = 0;   // magnitude, bits 0..63
    std::uint64_t high = 0;  // magnitude, bits 64..127 (DECIMAL cells use 32 of them)
    std::uint8_t scale = 0;
    bool negative = false;

    QString toString() const;  // exact, e.g. "-12345.67", "0.00"
    double toDouble() const;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// Calendar date and clock time without a time zone. Used for DATE, DBDATE,
// DBTIME, DBTIMESTAMP and FILETIME cells; a DBTIME cell carries the OLE zero
// date 1899-12-30, a DBDATE cell the time 00:00:00.
struct DateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;

    QString toIsoString() const;  // YYYY-MM-DDTHH:MM:SS, ".fffffffff" only when not zero
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// NULL is std::monostate. Signed integer columns of any width hold
// std::int64_t, UI8 columns std::uint64_t, R4 float, R8 double, text
// (WSTR/STR) QString, binary QByteArray, GUID QUuid.
using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, Currency,
                           Decimal, DateTime, QUuid, QString, QByteArray>;

inline bool isNull(const Value& value) {
    return std::holds_alternative<std::monostate>(value);
}

// Numeric reading of numbers, booleans (1/0) and currency/decimal; 0 for
// NULL and non-numeric values.
double toDouble(const Value& value);
// Integer reading: integers and booleans as they are, floating point values
// rounded to the nearest integer (saturating); 0 for NULL and other values.
std::int64_t toInt(const Value& value);
// Booleans as they are, numbers: not zero; false for NULL and other values.
bool toBool(const Value& value);
// Text as it is; other values in a neutral text form (numbers with '.',
// dates in ISO 8601, binary in hex); empty for NULL.
QString toText(const Value& value);

}  // namespace platform::adtg
