// Room panel numbers.
#include "room/room_numbers.h"

#include <cmath>

namespace room {

std::optional<double> readDimension(const QString& text) {
    QString t = text.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString dimensionText(float value, bool german) {
    QString s = QString::number(static_cast<double>(value), 'g', 15);
    if (german)
        s.replace('.', ',');
    return s;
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
