// Construction classes of the fronts.
#include "materials/front_classes.h"

#include <cmath>

namespace materials {

bool isFrontPanel(const QString& partName) { return partName.contains(QLatin1String("F_")); }
bool isGlassFront(const QString& partName) { return partName.contains(QLatin1String("FRONTGLAS")); }

// Only classes 1, 2 and 5 change the mesh name. Class 2 adds "_2" only when the name holds "F_T"
// or "F_U": "F_T60" becomes "F_T60_2" and "F_S60" stays as it is. Class 3, 4, 6 or any other value
// keeps the panel's own name.
QString frontPanelMesh(const QString& partName, int STRECKART) {
    switch (STRECKART) {
    case 1:
        return partName + "_1";
    case 2:
        if (partName.contains(QLatin1String("F_T")) || partName.contains(QLatin1String("F_U")))
            return partName + "_2";
        return partName;
    case 5:
        return partName + "_3";
    default:
        return partName;
    }
}

QString glassFrontMesh(const QString& partName, const QString& FRONTART) {
    return FRONTART == QLatin1String("RANCH") ? partName + "_RANCH" : partName;
}

int roundHalfEven(float value) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(value)));
}

int class5HeightCode(float height) {
    // Worked values: 25.6 + 0.4 rounds to 26, a multiple of 13, so the code is 2. 12.1 + 0.4 =
    // 12.5 ties to 12, so the code is 1. 50 + 0.4 rounds to 50 and stays 50. 143 is above 130 and
    // stays 143.
    const int n = roundHalfEven(height + 0.4f);
    if (n <= 13)
        return 1;
    if (n % 13 == 0 && n <= 130)
        return n / 13;
    return n;
}

int class2WidthCode(float width, bool front2) {
    // The checks run in order and each remap fires at most once, except that a 40 turned into 45
    // by front 1 reaches the final check and returns 0. Example: 39.7 + 0.4 rounds to 40, so front
    // 1 returns 0 and front 2 returns 40.
    int w = roundHalfEven(width + 0.4f);
    if (w == 35)
        w = 30;
    if (w < 24)
        w = 30;
    if (!front2 && w == 40)
        w = 45;
    if (w == 55)
        w = 50;
    if (!front2 && w == 56)
        w = 50;
    if (w == 100)
        w = 90;
    if (w == 80)
        w = 90;
    if (w == 65)
        w = 60;
    return w == 45 ? 0 : w;
}

bool takesUpperTexture(const QString& articleName, float articleZ, float partZ) {
    if (articleName.contains(QLatin1String("ARTIKEL_RB")) || articleName.contains(QLatin1String("ARTIKEL_FU")))
        return false;
    // Both tests are strict: an article at exactly 0, with a part at exactly 69, does not take the
    // upper texture.
    return articleZ > 0.0f || partZ > 69.0f;
}

QString frontReflection(int STRECKART) {
    if (STRECKART == 3)
        return QStringLiteral("FRONTREF");
    if (STRECKART == 4)
        return QStringLiteral("FRONTREFDUNKEL");
    return {};
}

} // namespace materials
