// Report lines kept as control states named after the report objects.
#include "materials/report_lines.h"

#include "materials/material_slots.h"

namespace materials {

namespace {
// Example: "frAPL" becomes "frReport1.frAPL".
QString stateName(const QString& object) { return "frReport1." + object; }
} // namespace

void setReportLine(core::Planner& p, const QString& object, const QString& line) {
    auto& state = p.ui[stateName(object)];
    state.text = line;
    state.touch();
}

// frFRONT and frGRIFF come first because the slot table does not carry them. The slot objects
// follow in table order, and slots without a report object are skipped.
QStringList reportLineStates() {
    QStringList names{stateName(QStringLiteral("frFRONT")), stateName(QStringLiteral("frGRIFF"))};
    for (const MaterialSlot& slot : materialSlots())
        if (slot.reportObject)
            names << stateName(QString::fromLatin1(slot.reportObject));
    return names;
}

QString reportLine(core::Planner& p, const QString& object) {
    // The lookup only reads: a state that was never written gives an empty string.
    const auto* state = p.ui.controls.find(stateName(object));
    return state ? state->text : QString();
}

} // namespace materials
