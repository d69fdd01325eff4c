// The slot table and how a chosen colour code reaches its library material.
#include "materials/material_slots.h"

#include "catalog/catalog_access.h"
#include "materials/report_lines.h"

namespace materials {

using core::PlannerState;

// The function-local static builds the table once, and every caller gets the same vector. A row's
// fields are its selector category, library material(s), kept planner member, texture row,
// reflection rule and report object with captions. A null report object means applySlot writes no
// report line. Each KAT appears in only one row.
const std::vector<MaterialSlot>& materialSlots() {
    using R = Reflection;
    using T = TextureRow;
    static const std::vector<MaterialSlot> table = {
        {"KATAPL", "APL", nullptr, &PlannerState::curAPL, T::Code, R::Unchanged, "frAPL", "Arbeitsplatte: ", "Worktop: "},
        {"KATKORPUS", "KORPUS", nullptr, &PlannerState::curKORPUS, T::Code, R::RuleA, "frKORPUS", "Korpus: ", "Carcase: "},
        {"KATAKZENT", "AKZENT", nullptr, &PlannerState::curAKZENT, T::CarcaseColour, R::RuleA, "frAKZENT",
         "Akzentfarbe: ", "Accent colour: "},
        {"KATPULT", "PULT", nullptr, &PlannerState::curPULT, T::Code, R::RuleB, "frPULT", "5cm Pultwangenfarbe: ",
         "5cm desk panel colour: "},
        {"KATREGAL", "REGAL", nullptr, &PlannerState::curREGAL, T::CarcaseColour, R::RuleA, "frREGAL",
         "Abdeck-/Regalböden: ", "Top panels/shelves: "},
        {"KATDEKOFARBE", "DEKOFARBE", nullptr, &PlannerState::curDEKOFARBE, T::CarcaseColour, R::Unchanged, nullptr,
         nullptr, nullptr},
        {"KATNISCHE", "NISCHE", nullptr, &PlannerState::curNISCHE, T::Code, R::RuleA, "frNISCHE", "Rückwände: ",
         "Back panels: "},
        {"KATLH", "LH", nullptr, &PlannerState::curLH, T::Code, R::Unchanged, "frLH", "Landhausfarbe: ",
         "Country antico: "},
        {"KATORLA", "ORLA", nullptr, &PlannerState::curORLA, T::Code, R::Unchanged, nullptr, nullptr, nullptr},
        {"KATKAMBROSCREEN", "KAMBROSCREEN", nullptr, &PlannerState::curKAMBROSCREEN, T::Code, R::Unchanged, nullptr,
         nullptr, nullptr},
        {"KATFLIESE", "FLIESE", nullptr, &PlannerState::curFLIESE, T::Code, R::Unchanged, nullptr, nullptr, nullptr},
        {"KATNORDIC", "NORDIC", nullptr, &PlannerState::curNORDIC, T::Code, R::Unchanged, "frNORDIC", "Nordicfarbe: ",
         "Nordic colour: "},
        {"KATSOCKEL", "SOCKEL", nullptr, &PlannerState::curSOCKEL, T::Code, R::RuleA, "frSOCKEL", "Sockel: ", "Plinth: "},
        {"KATBODEN", "BODEN", nullptr, &PlannerState::curBODEN, T::Code, R::Unchanged, nullptr, nullptr, nullptr},
        {"KATWAND", "WAND", "WAND2", &PlannerState::curWAND, T::Code, R::Unchanged, nullptr, nullptr, nullptr},
        {"KATWELE", "WELE", nullptr, &PlannerState::curWELE, T::WallElement, R::Unchanged, nullptr, nullptr, nullptr},
        {"KATDECKE", "DECKE", nullptr, &PlannerState::curDECKE, T::Code, R::Unchanged, nullptr, nullptr, nullptr},
    };
    return table;
}

// This is a linear first-match search. It returns a pointer into the static table that stays valid
// for the program's lifetime, and nullptr for an unknown KAT.
const MaterialSlot* slotForKat(const QString& KAT) {
    for (const MaterialSlot& s : materialSlots())
        if (KAT == QLatin1String(s.KAT))
            return &s;
    return nullptr;
}

QString textureCodeFor(const MaterialSlot& slot, const QString& code) {
    switch (slot.textureRow) {
    case TextureRow::CarcaseColour:
        // mid tolerates short codes: "Z1" gives "K1" and a one-character code gives just "K".
        return "K" + code.mid(1, 3);
    case TextureRow::WallElement:
        // A code of four characters or fewer, such as "WELE", gives just "W".
        return "W" + code.mid(4, 3);
    case TextureRow::Code:
        break;
    }
    return code;
}

QString reflectionFor(Reflection rule, const QString& code) {
    // A code shorter than two characters yields a null QChar, so it never reflects. Example:
    // "Z042" has '0' as its second character, so it gives FRONTREF under rule A and nothing under
    // rule B.
    const QChar second = code.size() > 1 ? code[1] : QChar();
    const QString reflecting = rule == Reflection::RuleB ? QStringLiteral("59") : QStringLiteral("5079");
    return !second.isNull() && reflecting.contains(second) ? QStringLiteral("FRONTREF") : QString();
}

void applySlot(core::Planner& p, const MaterialSlot& slot, const QString& code, const QString& T1,
               const QString& T1E) {
    // The report line is written before the texture is looked up, so it changes even when the
    // texture row is missing.
    if (slot.reportObject)
        setReportLine(p, slot.reportObject, p.text(slot.reportGerman + T1, slot.reportEnglish + T1E));

    bool found = false;
    const platform::scene::Picture picture = catalog::loadTexture(p, textureCodeFor(slot, code), &found);
    // Only the NISCHE slot names the missing code, and it does so in English. Every other slot
    // gets the fixed German text.
    if (!found)
        p.ui.message(QLatin1String(slot.material) == QLatin1String("NISCHE") ? "Texture " + code + " not found"
                                                                              : QStringLiteral("Textur nicht gefunden"));
    for (const char* name : {slot.material, slot.alsoMaterial})
        if (name)
            p.matlibGLOBAL.find(name)->texture.setImage(picture);
    // The raw code is stored in the planner through the member pointer, not the texture code:
    // choosing Z142 for AKZENT keeps "Z142" while the picture comes from K142.
    p.*slot.kept = code;
    if (slot.reflection != Reflection::Unchanged)
        p.matlibGLOBAL.find(slot.material)->texture2Name = reflectionFor(slot.reflection, code);
}

} // namespace materials
