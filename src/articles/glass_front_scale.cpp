// Glass-front scaling by the codes in the part name.
#include "articles/glass_front_scale.h"

namespace articles {

namespace {

// A rule lists up to two substrings (nullptr fills an unused slot) and names the front-row field
// whose factor replaces the axis scale when either substring is found.
struct CodeRule {
    const char* codes[2];
    const char* field;
};

const CodeRule kWidthRules[] = {
    {{"45", nullptr}, "SCALE45"}, {{"50", nullptr}, "SCALE50"}, {{"60", nullptr}, "SCALE60"}, {{"90", nullptr}, "SCALE90"}};
const CodeRule kHeightRules[] = {{{"7", nullptr}, "SCALE7"},
                                 {{"56", "06"}, "SCALE6"},
                                 {{"55", "05"}, "SCALE5"},
                                 {{"53", "03"}, "SCALE3"},
                                 {{"52", "02"}, "SCALE2"}};

// Rules are tried in table order and each hit overwrites value, so the last matching rule wins.
// For heightCode "06", only "06" matches and SCALE6 is read. For "07", only "7" matches and SCALE7
// is read.
float apply(const CodeRule* begin, const CodeRule* end, const QString& code, const platform::db::RowSet& row,
            float value) {
    for (const CodeRule* r = begin; r != end; ++r)
        for (const char* c : r->codes)
            if (c && code.contains(QLatin1String(c)))
                value = static_cast<float>(row.asDouble(r->field));
    return value;
}

} // namespace

glm::vec3 glassFrontScale(const QString& partName, const platform::db::RowSet& frontArt, glm::vec3 scale) {
    QString widthCode = partName, heightCode = partName;
    const int at = partName.indexOf("FRONTGLAS");
    if (at >= 0) {
        QString digits;
        // Reading starts right after the nine letters of "FRONTGLAS" and stops at the first
        // non-digit. For "FRONTGLAS4507" this gives digits "4507", then width "45" and height
        // "07". Tested whole, "4507" would also hit "50".
        for (int i = at + 9; i < partName.size() && partName[i].isDigit(); ++i)
            digits += partName[i];
        // With fewer than three digits, both codes stay the whole part name.
        if (digits.size() >= 3) {
            widthCode = digits.left(digits.size() - 2);
            heightCode = digits.right(2);
        }
    }
    scale.x = apply(std::begin(kWidthRules), std::end(kWidthRules), widthCode, frontArt, scale.x);
    scale.z = apply(std::begin(kHeightRules), std::end(kHeightRules), heightCode, frontArt, scale.z);
    return scale;
}

} // namespace articles
