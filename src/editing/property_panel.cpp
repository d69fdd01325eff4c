// updatePOS and the panel's menu switch.
#include "editing/property_panel.h"

#include "catalog/catalog_access.h"
#include "plans/pos_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace editing {

using platform::scene::SceneObject;

namespace {

// Each row is control name, minimum, maximum, step and large step: positions run from -9999.9 to
// 9999.9, rotation from -360 to 360 in steps of 22.5 both ways, widths and depths from 0.5, and
// height from 0.5 only up to 500.
const EditRange kRanges[] = {
    {"editXPOS", -9999.9, 9999.9, 2.5, 15}, {"editYPOS", -9999.9, 9999.9, 2.5, 15},
    {"editZPOS", -9999.9, 9999.9, 2.5, 15}, {"editROLLANGLE", -360, 360, 22.5, 22.5},
    {"editBREITE", 0.5, 9999.9, 2.5, 15},   {"editTIEFE", 0.5, 9999.9, 2.5, 15},
    {"editHOEHE", 0.5, 500, 2.5, 15},
};

// Field is the POS column read as an integer flag, box is the check box it drives, and edits are
// the offset edits that are enabled together with the box.
struct Accessory {
    const char* field;
    const char* box;
    std::vector<const char*> edits;
};

const Accessory kAccessories[] = {
    {"SOCKEL", "cbSOCKEL", {"editSOCKELHINTEN", "editSOCKELLINKS", "editSOCKELRECHTS"}},
    {"APL", "cbAPL", {"editAPLLINKS", "editAPLRECHTS", "editAPLHINTEN"}},
    {"KRANZ", "cbKRANZ", {}},
    {"LB", "cbLichtblende", {}},
};

// POS columns shown in the offset edits. Each edit is named "edit" plus the column, so these names
// must match the edits listed in kAccessories.
const char* const kOffsets[] = {"SOCKELHINTEN", "SOCKELLINKS", "SOCKELRECHTS",
                                "APLLINKS",     "APLRECHTS",   "APLHINTEN"};

core::ControlState& control(core::Planner& p, const char* name) {
    return p.ui[QString::fromLatin1(name)];
}

// Every change made in this file is followed by touch on the control.
void setValue(core::Planner& p, const char* name, double value) {
    auto& c = control(p, name);
    c.value = value;
    c.touch();
}

QString joinedTexts(core::Planner& p, const SceneObject* article) {
    const QString t1 = catalog::INFO(p, article, p.text("T1", "T1E")).toString();
    const QVariant t2 = catalog::INFO(p, article, p.text("T2", "T2E"));
    // A null or empty second text leaves the label as the first text alone, with no trailing line
    // break.
    if (t2.isNull() || t2.toString().isEmpty())
        return t1;
    return t1 + QLatin1Char('\n') + t2.toString();
}

// The catalog size times the scale on its axis.
double shownSize(core::Planner& p, const SceneObject* article, const char* field, float scale) {
    const double catalogSize = catalog::INFO(p, article, QString::fromLatin1(field)).toDouble();
    // A scale of exactly 1 passes the catalog size through unchanged. Any other scale multiplies
    // in single precision, so a catalog size of 60 at scale 1.5 gives 90.
    return scale == 1.0f ? catalogSize : static_cast<double>(static_cast<float>(catalogSize) * scale);
}

} // namespace

const EditRange* propertyEditRange(const QString& name) {
    for (const EditRange& r : kRanges)
        if (name == QLatin1String(r.control))
            return &r;
    return nullptr;
}

namespace {

// The single's shortest decimal form cut after the given number of
// decimals; nothing when it has no such form.
std::optional<double> cutDecimals(float value, int decimals) {
    char text[64];
    // Fixed formatting of a float without a precision gives its shortest form that reads back to
    // the same single, so 0.7f prints "0.7", not "0.699999988".
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (!std::isfinite(value) || written.ec != std::errc())
        return std::nullopt;
    std::string_view digits(text, static_cast<size_t>(written.ptr - text));
    // The text is cut rather than rounded. With 1 decimal, "123.456" becomes "123.4", and with 0
    // decimals it is cut at the point.
    if (const auto dot = digits.find('.'); dot != std::string_view::npos)
        digits = digits.substr(
            0, decimals > 0 ? std::min(digits.size(), dot + 1 + static_cast<size_t>(decimals)) : dot);
    double result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // A cut negative value such as "-0.0" compares equal to 0, so it comes back as plain 0.0 and
    // never shows as minus zero.
    return result == 0 ? 0.0 : result;
}

} // namespace

float truncateTo(float value, float step) {
    // Steps of 1, 0.1, 0.01, ... cut the decimal digits the value reads with.
    const int decimals = static_cast<int>(std::lround(-std::log10(step)));
    // The text cut is used only for steps of exactly 10^-n with n from 0 to 9. For a step of
    // 0.0001, n is 4. For 2.5, n rounds to 0 and 10^0 is not 2.5, so the arithmetic below is used.
    if (decimals >= 0 && decimals <= 9 && std::abs(std::pow(10.0, -decimals) - step) <= 1e-6 * step)
        if (const auto cut = cutDecimals(value, decimals))
            return static_cast<float>(*cut);
    // Example with step 2.5: 7.3 / 2.5 = 2.92, which truncates to 2, giving 5.0. This line also
    // handles values that cutDecimals rejects.
    return std::trunc(value / step) * step;
}

double oneDecimal(double value) {
    if (const auto cut = cutDecimals(static_cast<float>(value), 1))
        return *cut;
    return std::trunc(value / 0.1) * 0.1;
}

void updatePOS(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    auto& active = control(p, "panelOBJEKTAKTIV");
    active.visible = true;
    active.touch();

    auto& pos = p.db().tablePOS;
    // While the flag is set, the table is re-read before storing, so storePOS finds the current
    // record.
    if (p.flagPOSREQUERY)
        pos.refresh();
    // X is cut before the position is read, so the stored X and editXPOS both use the cut value.
    article->setPositionX(truncateTo(article->position().x, p.EPSILON));
    const glm::vec3 at = article->position();
    const bool found = plans::storePOS(p, article,
                                       {{"X", static_cast<double>(at.x)},
                                        {"Y", static_cast<double>(-at.y)},
                                        {"Z", static_cast<double>(at.z)},
                                        {"WINKEL", static_cast<double>(article->rollAngle())},
                                        {"ANSCHLAG", article->tag}});

    auto& label = control(p, "labelT1T2");
    label.text = joinedTexts(p, article);
    label.touch();

    setValue(p, "editXPOS", oneDecimal(at.x));
    setValue(p, "editYPOS", oneDecimal(-at.y));
    setValue(p, "editZPOS", oneDecimal(at.z));
    setValue(p, "editROLLANGLE", oneDecimal(article->rollAngle()));

    const glm::vec3 scale = article->scale();
    setValue(p, "editBREITE", shownSize(p, article, "BREITE", scale.x));
    // Height is scaled by the article's z axis and depth by its y axis.
    setValue(p, "editHOEHE", shownSize(p, article, "HOEHE", scale.z));
    setValue(p, "editTIEFE", shownSize(p, article, "TIEFE", scale.y));

    for (const Accessory& a : kAccessories) {
        // The flag gives the box state: -1 disables and clears the box, 0 enables it unchecked,
        // and 1 checks it. The -1 also applies when there is no POS record.
        const qint64 flag = found ? pos.asInt(QString::fromLatin1(a.field)) : -1;
        auto& box = control(p, a.box);
        box.enabled = flag > -1;
        box.checked = flag == 1;
        box.touch();
        for (const char* edit : a.edits) {
            control(p, edit).enabled = flag > -1;
            control(p, edit).touch();
        }
    }

    // Only FRONTNR 2 presses FRONT2. Any other value, or no record at all, presses FRONT1, so
    // exactly one of the two buttons is down.
    const bool front2 = found && pos.asInt("FRONTNR") == 2;
    control(p, "buttonFRONT1").down = !front2;
    control(p, "buttonFRONT2").down = front2;
    control(p, "buttonFRONT1").touch();
    control(p, "buttonFRONT2").touch();

    for (const char* offset : kOffsets)
        setValue(p, (QByteArray("edit") + offset).constData(),
                 found ? pos.asDouble(QString::fromLatin1(offset)) : 0.0);
}

void optionOBJEKTEIGENSCHAFTENClick(core::Planner& p) {
    const bool shown = control(p, "optionOBJEKTEIGENSCHAFTEN").checked;
    control(p, "panelOBJEKTEIGENSCHAFTEN").visible = shown;
    control(p, "panelOBJEKTEIGENSCHAFTEN").touch();
    // Only showing the panel closes the light window. Hiding the panel leaves the light window as
    // it is.
    if (shown) {
        control(p, "panelLICHT").visible = false;
        control(p, "panelLICHT").touch();
        control(p, "optionLICHTFENSTER").checked = false;
        control(p, "optionLICHTFENSTER").touch();
    }
}

} // namespace editing
