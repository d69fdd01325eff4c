// Numbers as the user types and reads them.  Both languages' decimal
// separators are accepted everywhere: a German user's "150,5" and an English
// user's "150.5" are the same number.  There are no thousands marks, so a
// separator is always the decimal one ("1.000" is one), and nothing else is
// a number ("1e308", "1.000,5", "12 cm").
#pragma once

#include <QString>

#include <optional>

namespace core {

// An optional sign, digits with at most one "," or "." (surrounding blanks
// are ignored); nothing for any other text.
std::optional<double> readNumber(const QString& text);

// The interface language's decimal separator: "," in German ("D"), "." otherwise.
QChar decimalSeparator(const QString& curSPRACHE);

// A number with that separator: `decimals` places, or the shortest exact
// text (up to 15 significant digits) when decimals is negative.
QString numberText(double value, const QString& curSPRACHE, int decimals = -1);

} // namespace core
