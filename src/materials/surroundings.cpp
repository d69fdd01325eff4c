// Matching surroundings: one FRONT row, one code per slot.
#include "materials/surroundings.h"

#include "catalog/catalog_access.h"
#include "materials/handles.h"
#include "materials/material_slots.h"
#include "materials/report_lines.h"
#include "materials/view_notice.h"

namespace materials {

using core::PlannerState;

namespace {

// Column mirrors MaterialSlot, with the FRONT row's field in place of the selector category.
struct Column {
    const char* field;                  // of the FRONT row
    QString PlannerState::*kept;
    TextureRow textureRow;
    const char* material;
    const char* alsoMaterial;           // WAND2 beside WAND
    Reflection reflection;
    const char* reportObject;           // nullptr: no report line
    const char* reportGerman;
    const char* reportEnglish;
};

// In the order they are applied.  The captions are this command's own
// (they differ from the selector's in places).
const Column kColumns[] = {
    {"APL", &PlannerState::curAPL, TextureRow::Code, "APL", nullptr, Reflection::Unchanged, "frAPL",
     "Arbeitsplatte: ", "Worktop: "},
    {"KORPUS", &PlannerState::curKORPUS, TextureRow::Code, "KORPUS", nullptr, Reflection::Unchanged, "frKORPUS",
     "Korpus: ", "Carcase: "},
    {"SOCKEL", &PlannerState::curSOCKEL, TextureRow::Code, "SOCKEL", nullptr, Reflection::Unchanged, "frSOCKEL",
     "Sockel: ", "Plinth: "},
    {"AKZENT", &PlannerState::curAKZENT, TextureRow::CarcaseColour, "AKZENT", nullptr, Reflection::RuleA,
     "frAKZENT", "Akzentfarbe: ", "Accent colour: "},
    {"PULT", &PlannerState::curPULT, TextureRow::Code, "PULT", nullptr, Reflection::RuleB, "frPULT",
     "Pultwangenfarbe: ", "Desk panel colour: "},
    {"REGAL", &PlannerState::curREGAL, TextureRow::CarcaseColour, "REGAL", nullptr, Reflection::RuleA, "frREGAL",
     "Abdeck-/Regalböden: ", "Top panels/shelves: "},
    {"NISCHE", &PlannerState::curNISCHE, TextureRow::Code, "NISCHE", nullptr, Reflection::RuleA, "frNISCHE",
     "Rückwände: ", "Back panels: "},
    {"LH", &PlannerState::curLH, TextureRow::Code, "LH", nullptr, Reflection::Unchanged, "frLH", "Landhausfarbe: ",
     "Antico colour: "},
    {"NORDIC", &PlannerState::curNORDIC, TextureRow::Code, "NORDIC", nullptr, Reflection::Unchanged, "frNORDIC",
     "Nordicfarbe: ", "Nordic colour: "},
    {"BODEN", &PlannerState::curBODEN, TextureRow::Code, "BODEN", nullptr, Reflection::Unchanged, nullptr, nullptr,
     nullptr},
    {"WAND", &PlannerState::curWAND, TextureRow::Code, "WAND", "WAND2", Reflection::Unchanged, nullptr, nullptr,
     nullptr},
};

// A value-initialised slot with only textureRow set reuses textureCodeFor's mapping, so both code
// paths name texture rows the same way.
QString textureOf(TextureRow row, const QString& code) {
    MaterialSlot slot{};
    slot.textureRow = row;
    return textureCodeFor(slot, code);
}

void apply(core::Planner& p, const Column& c, const QString& code) {
    // The code is stored first, so the planner keeps it even when no picture row exists.
    // loadTexture gets no found flag here, so a missing row is not reported.
    p.*c.kept = code;
    const platform::scene::Picture picture = catalog::loadTexture(p, textureOf(c.textureRow, code));
    for (const char* name : {c.material, c.alsoMaterial})
        if (name)
            p.matlibGLOBAL.find(QString::fromLatin1(name))->texture.setImage(picture);
    if (c.reportObject) {
        // A code missing from ALIST reads the row that was current.
        auto& alist = p.db().queryALIST;
        // The lookup runs on the full ALIST opened by the caller, so codes of any category can be
        // found.
        alist.locate(QStringLiteral("ARTNR"), code);
        const QString T1 = alist.isEmpty() ? QString() : alist.asText(QStringLiteral("T1"));
        const QString T1E = alist.isEmpty() ? QString() : alist.asText(QStringLiteral("T1E"));
        setReportLine(p, QString::fromLatin1(c.reportObject),
                      p.text(QString::fromUtf8(c.reportGerman) + T1, QString::fromUtf8(c.reportEnglish) + T1E));
    }
    // As in applySlot, only the primary material takes the reflection rule.
    if (c.reflection != Reflection::Unchanged)
        p.matlibGLOBAL.find(QString::fromLatin1(c.material))->texture2Name = reflectionFor(c.reflection, code);
}

} // namespace

void PassendeUmfeldfarbenzurFront1Click(core::Planner& p) {
    if (!p.catalog)
        return;
    notice3D(p, p.text("Berechne Umfeld...", "calculating surrounding colours..."));
    auto& alist = p.db().queryALIST;
    // The selector's own SQL is saved and the full table opened so that apply can locate any code.
    // The saved SQL is restored on both exits.
    const QString kept = alist.sql();
    alist.close();
    alist.setSql(QStringLiteral("SELECT * FROM ALIST"));
    alist.open();

    auto& front = p.db().queryFRONT;
    front.locate(QStringLiteral("ARTNR"), p.curFRONT);
    if (front.isEmpty()) { // no recommendation at all: nothing to apply
        alist.close();
        alist.setSql(kept);
        alist.open();
        return;
    }
    const auto code = [&front](const char* field) {
        return front.isEmpty() ? QString() : front.asText(QString::fromLatin1(field));
    };
    // Columns apply in array order. Example: an AKZENT field of Z142 stores Z142 and loads K142.
    for (const Column& c : kColumns)
        apply(p, c, code(c.field));

    // The wall elements: the wall's picture, kept in the wall-element form.
    const QString wall = code("WAND");
    // WELE gets the wall's picture directly, and curWELE is stored in the wall-element form. A
    // wall code "A123" gives "WELE123", whose characters 5 to 7 lead the start textures back to
    // "W123".
    p.matlibGLOBAL.find(QStringLiteral("WELE"))->texture.setImage(catalog::loadTexture(p, wall));
    p.curWELE = "WELE" + wall.mid(1);

    // The handle comes from the FRONT row's GRIFF field. GRIFFWECHSEL reads queryGRIFF, not ALIST,
    // so it does not need the selector's SQL restored first.
    p.curGRIFF = code("GRIFF");
    setReportLine(p, QStringLiteral("frGRIFF"), p.text("Griff: Nr." + p.curGRIFF, "Handle: No." + p.curGRIFF));
    GRIFFWECHSEL(p, p.curGRIFF);

    alist.close();
    alist.setSql(kept);
    alist.open();
}

} // namespace materials
