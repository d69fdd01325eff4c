// Naming rules shared by the builder and the consistency check.
#include "catalog_rules.h"

#include <cmath>

namespace catalog_builder {

// For KATAKZENT, KATREGAL and KATDEKOFARBE the ident is "K" plus up to three characters after the
// first, e.g. "A1234" gives "K123"; for KATWELE it is "W" plus up to three characters from index
// 4; a code too short leaves just "K" or "W".
std::string colourTextureIdent(const std::string& kat, const std::string& code) {
    if (kat == "KATAKZENT" || kat == "KATREGAL" || kat == "KATDEKOFARBE")
        return "K" + (code.size() > 1 ? code.substr(1, 3) : std::string());
    if (kat == "KATWELE")
        return "W" + (code.size() > 4 ? code.substr(4, 3) : std::string());
    return code;
}

const std::vector<std::string>& handlePositions() {
    static const std::vector<std::string> positions = {"GRIFFLADE",      "GRIFFULINKS",  "GRIFFURECHTS",
                                                       "GRIFFOLINKS",    "GRIFFORECHTS", "GRIFFUSENKRECHT",
                                                       "GRIFFOSENKRECHT"};
    return positions;
}

// Returns the first position in handlePositions() order that occurs in the part name, or an empty
// string if none does.
std::string handlePositionOf(const std::string& partName) {
    for (const std::string& p : handlePositions())
        if (partName.find(p) != std::string::npos)
            return p;
    return {};
}

bool isVariantHandle(const std::string& code) {
    return code == "G491" || code == "G550" || code == "G510" || code == "G560" || code == "G570" ||
           code == "G540";
}

std::string handleMeshIdent(const std::string& code, const std::string& position, const std::string& sh,
                            const std::string& sv) {
    std::string suffix = position.substr(5); // after "GRIFF"
    if (position.size() < 5)
        return code;
    // At the drawer position a variant handle gets "_" and the first two characters of sh, e.g.
    // G550 with sh "LINKS" gives "G550_LI"; other handles keep the bare code.
    if (position == "GRIFFLADE")
        return isVariantHandle(code) ? code + "_" + sh.substr(0, 2) : code;
    // Other positions append the text after "GRIFF", e.g. G491 at GRIFFOLINKS with sv "U..." gives
    // "G491OLINKS_U".
    return isVariantHandle(code) ? code + suffix + "_" + sv.substr(0, 1) : code + suffix;
}

bool isFrontPanel(const std::string& n) {
    return n.find("F_") != std::string::npos;
}
bool hasFrontTUVariant(const std::string& n) {
    return n.find("F_T") != std::string::npos || n.find("F_U") != std::string::npos;
}
bool isGlassFront(const std::string& n) {
    return n.find("FRONTGLAS") != std::string::npos;
}

long roundHalfEven(double v) {
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    return static_cast<long>(r);
}

std::string class2WidthCode(double meshWidth, bool front2) {
    // Adding 0.4 first makes 59.6 round to 60; then widths below 24 become 30. Example: 39.7 gives
    // 40, which without front2 becomes 45 and so returns an empty code, while with front2 it
    // returns "40".
    long w = roundHalfEven(meshWidth + 0.4);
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
    if (w == 45)
        return {};
    return std::to_string(w);
}

std::string class5HeightCode(double meshHeight) {
    // Multiples of 13 up to 130 become their count, e.g. 25.6 gives 26 and so "2"; 13 or less
    // gives "1"; other heights stay as numbers, e.g. "30".
    long n = roundHalfEven(meshHeight + 0.4);
    if (n <= 13)
        n = 1;
    else if (n % 13 == 0 && n <= 130)
        n /= 13;
    return std::to_string(n);
}

bool isSpecialArticle(const std::string& a) {
    for (const char* p :
         {"WELE", "yyPR", "yyAPL", "zzPPS89", "zzPS56S", "zzP16", "zzP26", "zzPPA89", "yyBALKEN", "yyS"})
        if (a.rfind(p, 0) == 0)
            return true;
    return false;
}

} // namespace catalog_builder
