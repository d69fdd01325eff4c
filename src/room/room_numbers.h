// Numbers of the room panel: reading a typed dimension, writing the stored
// single-precision value back, and rounding halves to even.
#pragma once

#include <QString>

#include <optional>

namespace room {

// A typed dimension: decimal comma or point, blanks around it ignored.
// Nothing when the text is no finite number.
std::optional<double> readDimension(const QString& text);

// General decimal text with up to 15 significant digits of the stored
// single, with the decimal separator of the interface language ("," for
// German, "." otherwise).  457.3 typed comes back as 457,299987792969.
QString dimensionText(float value, bool german);

// Nearest integer, halves to the even neighbour (97.5 -> 98, 112.5 -> 112).
int roundHalfEven(double value);

} // namespace room
