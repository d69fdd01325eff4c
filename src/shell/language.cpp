// The language switch.
#include "shell/language.h"

#include "shell/shell.h"

namespace shell {

// Built once, on the first call, as a function-local static and kept for the whole run.
// SPRACHWECHSEL reads only the component name and the English text of each row.
const std::vector<ControlText>& englishControlTexts() {
    static const std::vector<ControlText> table = {
        {"panel3D", "arbeite...", "calculating..."},
        {"Planung1", "Planung", "Planning"},
        {"Neu2", "Neu", "New"},
        {"ffnen2", QStringLiteral("Öffnen"), "Open"},
        {"Speichern2", "Speichern", "Save"},
        {"Rueckgaengig1", QStringLiteral("Rückgängig"), "Undo"},
        {"Wiederholen1", "Wiederholen", "Redo"},
        {"Modellexportieren1", QStringLiteral("3D-Modell exportieren…"), QStringLiteral("Export 3D model…")},
        {"Beenden1", "Beenden", "Exit"},
        {"Optionen1", "Optionen", "Options"},
        {"Kameraszurcksetzen1", QStringLiteral("Kameras zurücksetzen"), "Reset cameras"},
        {"LichterundSchattenzurcksetzen1", QStringLiteral("Lichter und Schatten zurücksetzen"), "Reset lighting and shadows"},
        {"optionOBJEKTEIGENSCHAFTEN", "Objekteigenschaften einblenden", "Show object properties"},
        {"PassendeUmfeldfarbenzurFront1", "Passendes Umfeld zur Front", "Change surrounding colours to according front"},
        {"Hilfe1", "Hilfe", "Help"},
        {"OfflineHilfe1", "Hilfe", "Help"},
        {"ProblemeAnregungenWirfreuenunsaufIhreemail1", "Kontakt", "Contact Us / Feedback"},
        {"MausKommandos1", "Maus-Kommandos", "Mouse control"},
        {"TastaturKommandos1", "Tastatur-Kommandos", "Keyboard commands"},
        {"ber1", QStringLiteral("Über..."), "About..."},
        {"buttonPLANEN", "Planen", "Planning"},
        {"button3D", "3D+Farben", "3D+Colours"},
        {"buttonVOLLBILD", "Vollbild", "Fullscreen"},
        {"buttonARTIKELLISTE", "Drucken", "Print"},
        {"optionDYNSCHATT", "Schattenberechnung (F9)", "Cast shadows (F9)"},
        {"optionLICHTFENSTER", "Lichtfenster einblenden (F12)", "Open lighting window (F12)"},
        {"labelKAMERANAHEOBJEKTE", "Kameranahe Objekte ausblenden", "Fade out near objects"},
        {"optionWANDROT", QStringLiteral("Rotation bei &Wandberührung"), "Wall contact rotation"},
        {"optionHIDEHAENGER", QStringLiteral("&Hängeschränke ausblenden"), "Hide wall units"},
        {"optionWANDSNAP", "Wand&fang", "Wallsnap"},
        {"optionOBJEKTFANG", "&Objektfang", "Objectsnap"},
        {"buttonFRONT1", "Frontfarbe 1", "Front colour 1"},
        {"buttonFRONT2", "Frontfarbe2", "Front colour 2"},
        {"LabelBLICKRICHTUNG", "Blickrichtung des schattenwerfenden Hauptlichts", "Direction of sunlight"},
        {"labelINTENSITY", QStringLiteral("Schatten-Intensität"), "Shadow intensity"},
        {"labelLICHTY", "2. Licht Y-Position", "Second light Y-position"},
        {"labelLICHTX", "2. Licht X-Position", "Second light X-position"},
        {"buttonBACK", QStringLiteral("zurück"), "Back"},
        {"buttonFULLSCREENDRUCK", "Vollbild drucken", "Print fullscreen"},
        {"buttonFULLSCREENSAVE", "Vollbild speichern", "Save fullscreen"},
        {"labelRAUMMASSE", QStringLiteral("Raummaße"), "Room dimensions"},
        {"labelBREITE", "Breite", "Width"},
        {"labelTIEFE", "Tiefe", "Depth"},
        {"labelHOEHE", QStringLiteral("Höhe"), "Height"},
        {"buttonGENERIERERAUM", "Generiere Raum", "Generate room"},
        {"rgPLANUNGSRICHTUNG", "Planungsrichtung", "Planning direction"},
        {"planungsrichtunglinks", "links", "Left"},
        {"planungsrichtungrechts", "rechts", "Right"},
        {"labelARTIKEL", "Artikel", "Article"},
        {"labelKEINOBJEKTSELEKTIERT", "Kein Objekt selektiert", "No object selected"},
        {"labelOBJEKTBREITE", "Breite", "Width"},
        {"labelOBJEKTTIEFE", "Tiefe", "Depth"},
        {"labelOBJEKTHOEHE", QStringLiteral("Höhe"), "Height"},
        {"buttonHERSTELLERMASSE", QStringLiteral("Hersteller-Maße"), "Factory dimensions"},
        {"cbSOCKEL", "Sockel", "Plinth"},
        {"cbAPL", "Arbeitsplatte", "Worktop"},
        {"cbKRANZ", "Kranz", "Cornice"},
        {"cbLichtblende", "Lichtblende", "Light baffle"},
        {"labelSOCKELUEBERSTAND", QStringLiteral("Sockel-Überstand"), "Plinth overhang"},
        {"labelSOCKELLINKS", "links", "Left"},
        {"labelSOCKELHINTEN", "hinten", "Rear"},
        {"labelSOCKELRECHTS", "rechts", "Right"},
        {"labelAPLUEBERSTAND", QStringLiteral("Arbeitsplatten-Überstand"), "Worktop overhang"},
        {"labelAPLLINKS", "links", "Left"},
        {"labelAPLHINTEN", "hinten", "Rear"},
        {"labelAPLRECHTS", "rechts", "Right"},
        {"labelPITCHANGLE", "Kippwinkel", "Pitchangle"},
        {"labelMATCHCODE", "Artikelsuche", "Article Search"},
    };
    return table;
}

// Anything other than the code "E", including "D" or an empty code, takes the German branch. That
// branch only passes the report its language and leaves every control as stored.
void SPRACHWECHSEL(Shell& s) {
    core::Planner& p = s.p;
    // The report's date format and lead text are set in both languages, and
    // its English texts further down, by the report itself.
    if (p.curSPRACHE != QLatin1String("E")) {
        // Each hook in s.ops may be unset; an empty one is skipped, so a shell without a report
        // still switches language.
        if (s.ops.reportLanguage)
            s.ops.reportLanguage(p);
        return;
    }
    // The two selector text fields read the English columns T1E and T2E from now on. Each change
    // is followed by touch so that the window takes the new value.
    p.ui["dbtextT1"].dataField = QStringLiteral("T1E");
    p.ui["dbtextT1"].touch();
    p.ui["dbtextT2"].dataField = QStringLiteral("T2E");
    p.ui["dbtextT2"].touch();
    if (s.ops.reportLanguage)
        s.ops.reportLanguage(p);
    // The English trees are swapped in only on the English branch; the German branch keeps the
    // trees loaded with the window.
    if (s.ops.useEnglishTrees)
        s.ops.useEnglishTrees(p);
    // FormCreate calls this before it builds the window caption, so the English caption base is
    // already in place when the plan name is appended.
    p.captionBASE = QStringLiteral("MIRU AG | Kitchen Planner");
    // Rows are applied in table order, so if two rows named the same component, the later English
    // text would be the one left.
    for (const ControlText& t : englishControlTexts()) {
        // The text is replaced outright, so a mnemonic such as the ampersand in "Rotation bei
        // &Wandberührung" is lost unless the English text carries its own.
        p.ui[t.component].text = t.english;
        p.ui[t.component].touch();
    }
    // The step lists show numbers with the English decimal point.
    for (const char* numbers : {"editROTATE", "editMOVE", "edit3dupdown", "edit3DMove"}) {
        auto& list = p.ui[numbers];
        list.items.replaceInStrings(QStringLiteral(","), QStringLiteral("."));
        list.text.replace(QLatin1Char(','), QLatin1Char('.'));
        list.touch();
    }
    // The dealer search entry and the mouse-control hint are hidden instead of translated, so they
    // have no row in the table.
    for (const char* hidden : {"Hndlersuche1", "LabelMAUSSTEUERUNG"}) {
        p.ui[hidden].visible = false;
        p.ui[hidden].touch();
    }
}

} // namespace shell
