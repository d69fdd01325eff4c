// Room panel numbers.
#include "room/room_numbers.h"

#include "core/numbers.h"

#include <cmath>

namespace room {

std::optional<double> readDimension(const QString& text) { return core::readNumber(text); }

QString dimensionText(float value, bool german) {
    return core::numberText(static_cast<double>(value), german ? QStringLiteral("D") : QStringLiteral("E"));
}

int roundHalfEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    double result = fraction < 0.5 ? down : down + 1;
    if (fraction == 0.5)
        result = std::fmod(down, 2.0) == 0.0 ? down : down + 1;
    return static_cast<int>(result);
}

} // namespace room
