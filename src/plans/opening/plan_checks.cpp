// Availability checks and texture restore of an opened plan.
#include "plans/opening/plan_checks.h"

#include "catalog/catalog_access.h"
#include "materials/handles.h"
#include "materials/material_slots.h"
#include "materials/report_lines.h"

namespace plans {

using core::PlannerState;

namespace {

// Every availability check reads queryALIST, so the selector query is pointed at the table a group
// of checks needs before those checks run.
void useSelectorTable(core::Planner& p, const char* sql) {
    auto& q = p.db().queryALIST;
    // Already showing that table (opening switched to ALIST before the
    // articles were rebuilt): no need to read it again.
    if (q.isOpen() && q.sql() == QLatin1String(sql))
        return;
    // The query text is set before the query is opened, so the open reads the rows of the new
    // table and not those of the table it showed before.
    q.setSql(QString::fromLatin1(sql));
    q.open();
}

// Front 1 or 2 after its check: construction class, front type, glass.
void takeFront(core::Planner& p, int& STRECKART, QString& FRONTART, QString& FRONTGLAS, const char* glassMaterial) {
    // This reads the row on which runAvailabilityCheck left queryALIST, so it is only called right
    // after a successful front check; after a replacement that row is the one for "F000".
    const auto& q = p.db().queryALIST;
    STRECKART = static_cast<int>(q.asInt(QStringLiteral("STRECKART")));
    const QString type = q.asText(QStringLiteral("FRONTART")), glass = q.asText(QStringLiteral("GLAS"));
    // This moves queryFRONTART onto the row of the front type; whether that row is found is not
    // checked here.
    p.db().queryFRONTART.locate(QStringLiteral("IDENT"), type);
    // The glass picture goes into the material named by the caller, "FRONTGLAS" for front 1 and
    // "FRONTGLAS2" for front 2.
    p.matlibGLOBAL.find(QString::fromLatin1(glassMaterial))->texture.setImage(catalog::loadTexture(p, glass));
    FRONTART = type;
    FRONTGLAS = glass;
}

} // namespace

// checkPlanCodes depends on this order: it takes entry 0 and entry 1 as the two fronts, the Alist
// entries in between as colours, and back() as the handle. Reordering the entries would run the
// wrong checks against the wrong table.
const std::vector<AvailabilityCheck>& availabilityChecks() {
    using T = CheckTable;
    static const std::vector<AvailabilityCheck> checks = {
        {&PlannerState::curFRONT, T::Front, "F000", " nicht mehr verfügbar. Bitte neue Front wählen!",
         " not longer available. Please choose new front!", "frFRONT", "Front: ", "Front: "},
        {&PlannerState::curFRONT2, T::Front, "F000", " nicht mehr verfügbar. Bitte neue Front wählen!",
         " not longer available. Please choose new front!", nullptr, nullptr, nullptr},
        {&PlannerState::curAPL, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Arbeitsplatte wählen!",
         " not longer available. Please choose new worktop!", "frAPL", "Arbeitsplatte: ", "Worktop: "},
        {&PlannerState::curKORPUS, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Korpusfarbe wählen!",
         " not longer available. Please choose new carcase colour!", "frKORPUS", "Korpus: ", "Carcase: "},
        {&PlannerState::curSOCKEL, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Sockelfarbe wählen!",
         " not longer available. Please choose new plinth colour!", "frSOCKEL", "Sockel: ", "Plinth: "},
        {&PlannerState::curAKZENT, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Akzentfarbe wählen!",
         " not longer available. Please choose new accent colour!", "frAKZENT", "Akzentfarbe: ", "Accent colour: "},
        {&PlannerState::curPULT, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Pultwangenfarbe wählen!",
         " not longer available. Please choose new desk panel colour!", nullptr, nullptr, nullptr},
        {&PlannerState::curREGAL, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Regalfarbe wählen!",
         " not longer available. Please choose new shelves colour!", "frREGAL", "Abdeck-/Regalböden: ",
         "Top panels/shelves: "},
        {&PlannerState::curNISCHE, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Rückwandfarbe wählen!",
         " not longer available. Please choose new back panel colour!", "frNISCHE", "Rückwände: ", "Back panels: "},
        {&PlannerState::curLH, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Landhaus antico - Farbe wählen!",
         " not longer available. Please choose new country style antico colour!", "frLH", "Landhausfarbe: ",
         "Country antico: "},
        {&PlannerState::curORLA, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Orla-Farbe wählen!",
         " not longer available. Please choose new orla colour!", nullptr, nullptr, nullptr},
        {&PlannerState::curKAMBROSCREEN, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Screen-Farbe wählen!",
         " not longer available. Please choose new screen colour!", nullptr, nullptr, nullptr},
        {&PlannerState::curFLIESE, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Fliese wählen!",
         " not longer available. Please choose new wall tiles colour!", nullptr, nullptr, nullptr},
        {&PlannerState::curNORDIC, T::Alist, "000", " nicht mehr verfügbar. Bitte neue Landhaus nordic - Farbe wählen!",
         " not longer available. Please choose new country style nordic colour!", "frNORDIC", "Nordicfarbe: ",
         "Nordic colour: "},
        {&PlannerState::curGRIFF, T::Griff, "G000", " nicht mehr verfügbar. Bitte neuen Griff wählen!",
         " not longer available. Please choose new handle!", "frGRIFF", "Griff: Nr.", "Handle: No."},
    };
    // The table is a function-local static, built on the first call; the returned reference stays
    // valid after that.
    return checks;
}

bool runAvailabilityCheck(core::Planner& p, const AvailabilityCheck& check) {
    auto& q = p.db().queryALIST;
    // This is a reference into the planner's state through the member pointer, so a replacement
    // changes the stored code itself.
    QString& code = p.*check.state;
    bool found = q.locate(QStringLiteral("ARTNR"), code);
    if (!found) {
        // The message is the code followed by the ending, for example "X12 not longer available.
        // Please choose new front!" in English.
        p.ui.message(code + p.text(QString::fromUtf8(check.germanEnding), QString::fromUtf8(check.englishEnding)));
        // If the placeholder is missing as well, the result is false and no report line is
        // written, but the code still holds the placeholder.
        code = QString::fromLatin1(check.replacement);
        found = q.locate(QStringLiteral("ARTNR"), code);
    }
    // Entries with a null reportObject write no report line: front 2, desk panel, orla, screen and
    // tiles.
    if (found && check.reportObject) {
        const QString german = QString::fromUtf8(check.germanPrefix), english = QString::fromUtf8(check.englishPrefix);
        // For the handle the line ends with the code itself, for example "Handle: No.G000". For
        // the other entries it ends with the row's T1 (German) or T1E (English) text.
        const QString line = check.table == CheckTable::Griff
                                 ? p.text(german + code, english + code)
                                 : p.text(german + q.asText(QStringLiteral("T1")), english + q.asText(QStringLiteral("T1E")));
        materials::setReportLine(p, QString::fromLatin1(check.reportObject), line);
    }
    return found;
}

void checkPlanCodes(core::Planner& p) {
    const auto& checks = availabilityChecks();
    useSelectorTable(p, "SELECT * FROM FRONT ORDER BY ARTNRNEU");
    // Both fronts are checked against the FRONT table. Their construction class, type and glass
    // are taken only when a row was found.
    if (runAvailabilityCheck(p, checks[0]))
        takeFront(p, p.curSTRECKART, p.curFRONTART, p.curFRONTGLAS, "FRONTGLAS");
    if (runAvailabilityCheck(p, checks[1]))
        takeFront(p, p.curSTRECKART2, p.curFRONTART2, p.curFRONTGLAS2, "FRONTGLAS2");

    useSelectorTable(p, "SELECT * FROM ALIST ORDER BY ARTNRNEU");
    // The loop runs over the whole table, but the filter on the next line keeps only the Alist
    // entries; the fronts and the handle are skipped here.
    for (const AvailabilityCheck& check : checks)
        if (check.table == CheckTable::Alist)
            runAvailabilityCheck(p, check);

    useSelectorTable(p, "SELECT * FROM GRIFF ORDER BY ARTNR");
    // The code is copied before the check, so a handle replaced by "G000" can be noticed
    // afterwards and applied to the articles.
    const QString stored = p.curGRIFF;
    runAvailabilityCheck(p, checks.back());
    if (p.curGRIFF != stored)
        materials::GRIFFWECHSEL(p, p.curGRIFF);
}

void restorePlanTextures(core::Planner& p) {
    // Material, the slot whose texture-row and reflection rules it follows
    // (none for the fronts), in the order the textures are loaded.
    static const char* const order[] = {"FRONT", "FRONT2", "APL",   "KORPUS", "AKZENT",      "PULT",
                                        "REGAL", "DEKOFARBE", "NISCHE", "LH", "ORLA", "KAMBROSCREEN",
                                        "FLIESE", "NORDIC", "SOCKEL", "BODEN", "DECKE", "WAND", "WELE"};
    // The materials are handled one by one, in the order of the list above.
    for (const char* material : order) {
        const QString name = QString::fromLatin1(material);
        const materials::MaterialSlot* slot = nullptr;
        // This search has no early exit, so if two slots had the same material name, the last one
        // would win. A material with no matching slot keeps slot as null.
        for (const auto& s : materials::materialSlots())
            if (name == QLatin1String(s.material))
                slot = &s;
        // The fronts have no slot, so their codes come straight from curFRONT and curFRONT2; every
        // other material takes its code from the slot's kept member.
        const QString code = name == QLatin1String("FRONT")    ? p.curFRONT
                             : name == QLatin1String("FRONT2") ? p.curFRONT2
                                                               : p.*slot->kept;
        bool found = false;
        const platform::scene::Picture picture =
            catalog::loadTexture(p, slot ? materials::textureCodeFor(*slot, code) : code, &found);
        // The picture is applied whether or not it was found; only a message marks the miss.
        if (!found)
            p.ui.message(name == QLatin1String("NISCHE") ? "Texture " + code + " not found!"
                                                         : QStringLiteral("Textur nicht gefunden"));
        p.matlibGLOBAL.find(name)->texture.setImage(picture);
        // A slot with alsoMaterial gives the same picture to that second material as well.
        if (slot && slot->alsoMaterial)
            p.matlibGLOBAL.find(QString::fromLatin1(slot->alsoMaterial))->texture.setImage(picture);
        // The reflection layer's name is set only when the slot's rule is something other than
        // Unchanged; otherwise texture2Name is left as it was.
        if (slot && slot->reflection != materials::Reflection::Unchanged)
            p.matlibGLOBAL.find(name)->texture2Name = materials::reflectionFor(slot->reflection, code);
    }
}

} // namespace plans
