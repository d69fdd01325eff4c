// The component lists of Form1 and MainFm and their design-time states.
#include "shell/form_design.h"

#include "materials/report_lines.h"
#include "shell/start_texts.h"

#include <QColor>

namespace shell {

namespace {

using K = ControlKind;

// Flags are combined with |, so Hidden | Disabled is 3. apply() turns each bit into one boolean of
// the control state; a missing bit means visible, enabled, unchecked and not down.
enum Flags : unsigned { None = 0, Hidden = 1, Disabled = 2, Checked = 4, Down = 8 };

// One design row: the component the shell creates, plus the caption and flags that apply() writes
// into that control's state.
struct Design {
    Component component;
    QString caption;
    unsigned flags = None;
};

// Builds a plain row with no shortcut and vertical false. A parent of "" marks the form itself.
Design d(const char* name, K kind, const char* parent, const QString& caption = {}, unsigned flags = None) {
    return {{QString::fromLatin1(name), kind, QString::fromLatin1(parent)}, caption, flags};
}
// Menu rows never carry flags. Kind defaults to MenuItem, and check-mark commands pass
// MenuCheckItem. The default shortcut "" leaves the shortcut empty.
Design menuItem(const char* name, const char* parent, const QString& caption, const char* shortcut = "",
                K kind = K::MenuItem) {
    return {{QString::fromLatin1(name), kind, QString::fromLatin1(parent), QString::fromLatin1(shortcut)}, caption, None};
}
// Bar rows have no caption; only their orientation goes into the component. Their minimum, maximum
// and value are set later through range().
Design bar(const char* name, K kind, const char* parent, bool vertical, unsigned flags = None) {
    return {{QString::fromLatin1(name), kind, QString::fromLatin1(parent), {}, vertical}, {}, flags};
}

// The table is a function-local static, built on the first call and then shared. Rows are in
// creation order, so a parent row must stay above its children when rows are added or moved. By
// design memoENGLISCH, labelLADEN and ProgressBar1 start hidden.
const std::vector<Design>& form1Design() {
    static const std::vector<Design> rows = {
        d("Form1", K::Window, ""),
        d("Image1", K::Image, "Form1"),
        d("Label1", K::Label, "Form1", "Version " + kVersionText),
        d("labelSORTIMENT", K::Label, "Form1", "Sortiment 2010"),
        d("labelQPL", K::Label, "Form1", QStringLiteral("MIRU Küchenplaner")),
        d("labelENTWICKELT", K::Label, "Form1", "Entwickelt von MIRU AG"),
        d("labelDIEWELT", K::Label, "Form1", QStringLiteral("...die Welt der Küche")),
        d("labelSYSINFO", K::Label, "Form1", "System-Information"),
        d("ListBox1", K::ListBox, "Form1"),
        d("labelBEACHTEN", K::Label, "Form1", "Bitte beachten!"),
        d("memoDEUTSCH", K::Memo, "Form1", noticeGerman()),
        d("memoENGLISCH", K::Memo, "Form1", noticeEnglish(), Hidden),
        d("buttonSTART", K::SpeedButton, "Form1", "Start"),
        d("buttonABBRUCH", K::SpeedButton, "Form1", "Abbruch"),
        d("labelLADEN", K::Label, "Form1", "Programm wird geladen...", Hidden),
        d("ProgressBar1", K::ProgressBar, "Form1", {}, Hidden),
    };
    // The returned reference points into the static vector, so it stays valid for the rest of the
    // program.
    return rows;
}

// Rows are grouped by screen area, but only the order that puts each parent before its children
// matters. For example, panelOBJEKTAKTIV must follow panelOBJEKTEIGENSCHAFTEN, and
// rgPLANUNGSRICHTUNG must come before its two radio buttons. By design viewer3D starts hidden and
// viewerAUF visible.
const std::vector<Design>& mainFmDesign() {
    static const std::vector<Design> rows = {
        d("MainFm", K::Window, "", QStringLiteral("MIRU AG | Küchenplaner")),

        // ---- main menu
        d("MainMenu1", K::MenuBar, "MainFm"),
        d("Planung1", K::Menu, "MainMenu1", "Planung"),
        menuItem("Neu2", "Planung1", "Neu", "Ctrl+N"),
        menuItem("ffnen2", "Planung1", QStringLiteral("Öffnen"), "Ctrl+O"),
        menuItem("Speichern2", "Planung1", "Speichern", "Ctrl+S"),
        menuItem("Rueckgaengig1", "Planung1", QStringLiteral("Rückgängig"), "Ctrl+Z"),
        menuItem("Wiederholen1", "Planung1", "Wiederholen", "Ctrl+Y"),
        menuItem("Modellexportieren1", "Planung1", QStringLiteral("3D-Modell exportieren…")),
        menuItem("Beenden1", "Planung1", "Beenden"),
        d("Optionen1", K::Menu, "MainMenu1", "Optionen"),
        menuItem("Kameraszurcksetzen1", "Optionen1", QStringLiteral("Kameras zurücksetzen"), "F2"),
        menuItem("LichterundSchattenzurcksetzen1", "Optionen1", QStringLiteral("Lichter und Schatten zurücksetzen"), "F3"),
        menuItem("optionOBJEKTEIGENSCHAFTEN", "Optionen1", "Objekteigenschaften einblenden", "F4", K::MenuCheckItem),
        menuItem("PassendeUmfeldfarbenzurFront1", "Optionen1", "Passendes Umfeld zur Front", "F5"),
        d("Hilfe1", K::Menu, "MainMenu1", "Hilfe"),
        menuItem("OfflineHilfe1", "Hilfe1", "Hilfe"),
        menuItem("Hndlersuche1", "Hilfe1", QStringLiteral("Händlersuche")),
        menuItem("MausKommandos1", "Hilfe1", "Maus-Kommandos"),
        menuItem("TastaturKommandos1", "Hilfe1", "Tastatur-Kommandos"),
        menuItem("ProblemeAnregungenWirfreuenunsaufIhreemail1", "Hilfe1", "Kontakt"),
        menuItem("ber1", "Hilfe1", QStringLiteral("Über...")),

        // ---- central area
        d("panel3D", K::Panel, "MainFm", "arbeite..."),
        d("panelMODUS", K::Panel, "panel3D"),
        d("buttonPLANEN", K::SpeedButton, "panelMODUS", "Planen"),
        d("button3D", K::SpeedButton, "panelMODUS", "3D+Farben"),
        d("buttonVOLLBILD", K::SpeedButton, "panelMODUS", "Vollbild"),
        d("buttonARTIKELLISTE", K::SpeedButton, "panelMODUS", "Drucken"),
        d("buttonUPDATE", K::Button, "panelMODUS", "Update", Hidden),
        d("viewer3D", K::Viewer, "panel3D", {}, Hidden),
        d("viewerAUF", K::Viewer, "panel3D"),
        d("panelABSTANDOBEN", K::Panel, "panel3D", {}, Hidden | Disabled),
        d("statictextLINKS", K::Label, "panelABSTANDOBEN", "999"),
        d("statictextMITTE", K::Label, "panelABSTANDOBEN", "888"),
        d("statictextRECHTS", K::Label, "panelABSTANDOBEN", "777"),
        d("panelABSTANDLINKS", K::Panel, "panel3D", {}, Hidden | Disabled),
        d("panelOBEN", K::Panel, "panelABSTANDLINKS", "999"),
        d("panelMITTE", K::Panel, "panelABSTANDLINKS", "888"),
        d("panelUNTEN", K::Panel, "panelABSTANDLINKS", "777"),
        d("buttonBACK", K::Button, "panel3D", QStringLiteral("zurück"), Hidden),
        d("buttonFULLSCREENDRUCK", K::Button, "panel3D", "Vollbild drucken", Hidden),
        d("buttonFULLSCREENSAVE", K::Button, "panel3D", "Vollbild speichern", Hidden),

        // plan tools
        d("panelTOOLS", K::Panel, "panel3D"),
        d("buttonDREHLINKS", K::SpeedButton, "panelTOOLS"),
        d("buttonDREHRECHTS", K::SpeedButton, "panelTOOLS"),
        d("editROTATE", K::ComboBox, "panelTOOLS", "90"),
        d("button25LINKS", K::SpeedButton, "panelTOOLS"),
        d("button25RECHTS", K::SpeedButton, "panelTOOLS"),
        d("button25back", K::SpeedButton, "panelTOOLS"),
        d("button25vor", K::SpeedButton, "panelTOOLS"),
        d("editMOVE", K::ComboBox, "panelTOOLS", "15"),
        d("buttonPAPIERKORB", K::SpeedButton, "panelTOOLS"),
        d("optionWANDROT", K::CheckBox, "panelTOOLS", QStringLiteral("Rotation bei &Wandberührung"), Checked),
        d("optionWANDSNAP", K::CheckBox, "panelTOOLS", "Wand&fang", Checked),
        d("optionOBJEKTFANG", K::CheckBox, "panelTOOLS", "&Objektfang", Checked),
        d("optionHIDEHAENGER", K::CheckBox, "panelTOOLS", QStringLiteral("&Hängeschränke ausblenden")),

        // 3D tools
        d("panelTOOLS3D", K::Panel, "panel3D", {}, Hidden),
        d("button3Dup", K::SpeedButton, "panelTOOLS3D"),
        d("button3Ddown", K::SpeedButton, "panelTOOLS3D"),
        d("edit3dupdown", K::ComboBox, "panelTOOLS3D", "13"),
        d("button3Dlinks", K::SpeedButton, "panelTOOLS3D"),
        d("button3Drechts", K::SpeedButton, "panelTOOLS3D"),
        d("edit3DMove", K::ComboBox, "panelTOOLS3D", "15"),
        d("buttonPAPIERKORB3D", K::SpeedButton, "panelTOOLS3D"),
        d("buttonANSCHLAG", K::SpeedButton, "panelTOOLS3D"),
        d("optionDYNSCHATT", K::CheckBox, "panelTOOLS3D", "Schattenberechnung (F9)"),
        d("optionLICHTFENSTER", K::CheckBox, "panelTOOLS3D", "Lichtfenster einblenden (F12)"),
        d("labelKAMERANAHEOBJEKTE", K::Label, "panelTOOLS3D", "Kameranahe Objekte ausblenden"),
        bar("trackbarAUSBLENDEN", K::TrackBar, "panelTOOLS3D", false),

        // hidden helpers of the central area
        d("tvPLANENE", K::TreeView, "panel3D", {}, Hidden),
        d("tv3DE", K::TreeView, "panel3D", {}, Hidden),
        d("DBGrid1", K::Grid, "panel3D", {}, Hidden),
        d("memoCSV", K::Memo, "panel3D", {}, Hidden),

        // ---- right side: selector, light window, property panel
        d("panelSELEKTOR", K::Panel, "MainFm"),
        d("selector", K::Selector, "panelSELEKTOR"),
        d("dbtextIDENT", K::DataText, "selector"),
        d("dbtextT1", K::DataText, "selector"),
        d("dbtextT2", K::DataText, "selector"),
        bar("ScrollBar1", K::ScrollBar, "panelSELEKTOR", true),
        d("imageNEU", K::Image, "panelSELEKTOR", {}, Hidden),

        d("panelLICHT", K::Panel, "panelSELEKTOR", {}, Hidden),
        d("LabelBLICKRICHTUNG", K::Label, "panelLICHT", "Blickrichtung des schattenwerfenden Hauptlichts"),
        d("Caster", K::Viewer, "panelLICHT"),
        d("LabelMAUSSTEUERUNG", K::Label, "panelLICHT", "(Maussteuerung wie im 3D-Fenster)"),
        d("labelINTENSITY", K::Label, "panelLICHT", QStringLiteral("Schatten-Intensität")),
        bar("AlphaBar", K::TrackBar, "panelLICHT", false),
        d("labelLICHTY", K::Label, "panelLICHT", "2. Licht Y-Position"),
        bar("trackbarLICHTZ", K::TrackBar, "panelLICHT", true),
        d("labelLICHTX", K::Label, "panelLICHT", "2. Licht X-Position"),
        bar("trackbarLICHTX", K::TrackBar, "panelLICHT", false),

        d("panelOBJEKTEIGENSCHAFTEN", K::Panel, "panelSELEKTOR", {}, Hidden),
        d("labelARTIKEL", K::Label, "panelOBJEKTEIGENSCHAFTEN", "Artikel"),
        d("labelKEINOBJEKTSELEKTIERT", K::Label, "panelOBJEKTEIGENSCHAFTEN", "Kein Objekt selektiert"),
        d("panelOBJEKTAKTIV", K::Panel, "panelOBJEKTEIGENSCHAFTEN", {}, Hidden),
        d("labelT1T2", K::Label, "panelOBJEKTAKTIV"),
        d("labelXPOS", K::Label, "panelOBJEKTAKTIV", "X-Pos"),
        d("editXPOS", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelYPOS", K::Label, "panelOBJEKTAKTIV", "Y-Pos"),
        d("editYPOS", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelZPOS", K::Label, "panelOBJEKTAKTIV", "Z-Pos"),
        d("editZPOS", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelROLLANGLE", K::Label, "panelOBJEKTAKTIV", "Rotation"),
        d("editROLLANGLE", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelPITCHANGLE", K::Label, "panelOBJEKTAKTIV", "Kippwinkel", Hidden),
        d("labelOBJEKTBREITE", K::Label, "panelOBJEKTAKTIV", "Breite"),
        d("editBREITE", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelOBJEKTTIEFE", K::Label, "panelOBJEKTAKTIV", "Tiefe"),
        d("editTIEFE", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelOBJEKTHOEHE", K::Label, "panelOBJEKTAKTIV", QStringLiteral("Höhe")),
        d("editHOEHE", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("buttonHERSTELLERMASSE", K::Button, "panelOBJEKTAKTIV", QStringLiteral("Hersteller-Maße")),
        d("cbSOCKEL", K::CheckBox, "panelOBJEKTAKTIV", "Sockel"),
        d("cbAPL", K::CheckBox, "panelOBJEKTAKTIV", "Arbeitsplatte"),
        d("cbKRANZ", K::CheckBox, "panelOBJEKTAKTIV", "Kranz"),
        d("cbLichtblende", K::CheckBox, "panelOBJEKTAKTIV", "Lichtblende"),
        d("labelSOCKELUEBERSTAND", K::Label, "panelOBJEKTAKTIV", QStringLiteral("Sockel-Überstand")),
        d("labelSOCKELLINKS", K::Label, "panelOBJEKTAKTIV", "links"),
        d("editSOCKELLINKS", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelSOCKELHINTEN", K::Label, "panelOBJEKTAKTIV", "hinten"),
        d("editSOCKELHINTEN", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelSOCKELRECHTS", K::Label, "panelOBJEKTAKTIV", "rechts"),
        d("editSOCKELRECHTS", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelAPLUEBERSTAND", K::Label, "panelOBJEKTAKTIV", QStringLiteral("Arbeitsplatten-Überstand")),
        d("labelAPLLINKS", K::Label, "panelOBJEKTAKTIV", "links"),
        d("editAPLLINKS", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelAPLHINTEN", K::Label, "panelOBJEKTAKTIV", "hinten"),
        d("editAPLHINTEN", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("labelAPLRECHTS", K::Label, "panelOBJEKTAKTIV", "rechts"),
        d("editAPLRECHTS", K::SpinEdit, "panelOBJEKTAKTIV"),
        d("buttonFRONT1", K::SpeedButton, "panelOBJEKTAKTIV", "Frontfarbe 1"),
        d("buttonFRONT2", K::SpeedButton, "panelOBJEKTAKTIV", "Frontfarbe2"),

        // ---- far right: trees, room panel, article search
        d("panelKAT", K::Panel, "MainFm"),
        d("tvPLANEN", K::TreeView, "panelKAT"),
        d("tv3D", K::TreeView, "panelKAT", {}, Hidden),
        d("panelRAUM", K::Panel, "panelKAT", {}, Hidden),
        d("labelRAUMMASSE", K::Label, "panelRAUM", QStringLiteral("Raummaße")),
        d("labelBREITE", K::Label, "panelRAUM", "Breite"),
        d("editRAUMBREITE", K::ComboBox, "panelRAUM", "450"),
        d("Label7", K::Label, "panelRAUM", "(180-900cm)"),
        d("labelTIEFE", K::Label, "panelRAUM", "Tiefe"),
        d("editRAUMTIEFE", K::ComboBox, "panelRAUM", "450"),
        d("Label8", K::Label, "panelRAUM", "(180-900cm)"),
        d("labelHOEHE", K::Label, "panelRAUM", QStringLiteral("Höhe")),
        d("editRAUMHOEHE", K::ComboBox, "panelRAUM", "250"),
        d("Label14", K::Label, "panelRAUM", "(210-350cm)"),
        d("buttonGENERIERERAUM", K::Button, "panelRAUM", "Generiere Raum"),
        d("panelMATCHCODE", K::Panel, "panelKAT", {}, Hidden),
        d("labelMATCHCODE", K::Label, "panelMATCHCODE", "Artikelsuche"),
        d("editMATCHCODE", K::LineEdit, "panelMATCHCODE"),
        d("rgPLANUNGSRICHTUNG", K::RadioGroup, "panelMATCHCODE", "Planungsrichtung"),
        d("planungsrichtunglinks", K::RadioButton, "rgPLANUNGSRICHTUNG", "links"),
        d("planungsrichtungrechts", K::RadioButton, "rgPLANUNGSRICHTUNG", "rechts", Checked),

        // ---- status line
        d("statusPANEL", K::Panel, "MainFm"),
        d("statuslabel", K::Label, "statusPANEL"),
        d("ProgressBar", K::ProgressBar, "statusPANEL", {}, Hidden),
    };
    // The returned reference points into the static vector, like form1Design().
    return rows;
}

// Drops the caption and flags but keeps the row count and order, so each component matches its
// design row one to one.
std::vector<Component> componentsOf(const std::vector<Design>& rows) {
    std::vector<Component> out;
    out.reserve(rows.size());
    for (const Design& r : rows)
        out.push_back(r.component);
    return out;
}

// Every row overwrites text, visible, enabled, checked and down. Loading a design therefore resets
// earlier states: a row without Checked unchecks its control, and a row with no caption empties
// the text. Each control is touched once after its change.
void apply(core::Ui& ui, const std::vector<Design>& rows) {
    for (const Design& r : rows) {
        core::ControlState& s = ui[r.component.name];
        s.text = r.caption;
        s.visible = !(r.flags & Hidden);
        s.enabled = !(r.flags & Disabled);
        s.checked = r.flags & Checked;
        s.down = r.flags & Down;
        s.touch();
    }
}

// The position is the value truncated toward zero by static_cast: a value of 0.5 gives position 0,
// and -2.5 would give -2. The page size defaults to 1.
void range(core::Ui& ui, const QString& name, double minimum, double maximum, double step, double value,
           int pageSize = 1) {
    core::ControlState& s = ui[name];
    s.minimum = minimum;
    s.maximum = maximum;
    s.step = step;
    s.value = value;
    s.position = static_cast<int>(value);
    s.pageSize = pageSize;
    s.touch();
}

// Replaces the items and selects the entry equal to the control's current text, or -1 when no
// entry matches. The text comes from the caption apply() wrote, so apply() must run first; for
// editROTATE the text "90" gives index 0.
void list(core::Ui& ui, const QString& name, const QStringList& items) {
    core::ControlState& s = ui[name];
    s.items = items;
    s.itemIndex = static_cast<int>(items.indexOf(s.text));
    s.touch();
}

// Both ends are included while from + k*step stays at or below to. steps(180, 900, 15) gives 49
// entries, 180, 195, …, 900, and steps(210, 350, 5) gives 29. When from is greater than to the
// list is empty.
QStringList steps(int from, int to, int step) {
    QStringList out;
    for (int v = from; v <= to; v += step)
        out << QString::number(v);
    return out;
}

} // namespace

// Built once from the static design rows, in the same order.
const std::vector<Component>& form1Components() {
    static const std::vector<Component> components = componentsOf(form1Design());
    return components;
}

const std::vector<Component>& mainFmComponents() {
    static const std::vector<Component> components = componentsOf(mainFmDesign());
    return components;
}

// Linear search on the exact, case-sensitive name; returns the first match, or nullptr when none
// matches. With the lists from form1Components() or mainFmComponents() the pointer stays valid
// because those vectors are static.
const Component* findComponent(const std::vector<Component>& form, const QString& name) {
    for (const Component& c : form)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Names with no design row and no widget, declared alongside the components so their state can be
// used.
const std::vector<QString>& formProperties() {
    static const std::vector<QString> names = {QStringLiteral("Application"), QStringLiteral("ActiveControl"),
                                               QStringLiteral("SaveDialog")};
    return names;
}

// Declares the names of both forms, whichever form is being loaded. The formProperties() names and
// the report-line states follow, so both load functions declare the same full set.
void declareControls(core::Controls& controls) {
    for (const auto* form : {&form1Design(), &mainFmDesign()})
        for (const Design& r : *form)
            controls.declare(r.component.name);
    for (const QString& name : formProperties())
        controls.declare(name);
    for (const QString& name : materials::reportLineStates())
        controls.declare(name);
}

// Declaring comes before apply(), so every name apply() looks up through ui[] is already known.
void loadForm1Design(core::Ui& ui) {
    declareControls(ui.controls);
    apply(ui, form1Design());
    ui["Form1"].geometry = QRect(0, 0, 590, 390);
    // The progress bar runs from 0 to 17 in steps of 1 and starts at 0.
    range(ui, "ProgressBar1", 0, 17, 1, 0);
}

// Declares the controls, applies the rows, then sets the window colour and size before the list,
// range and step settings below.
void loadMainFmDesign(core::Ui& ui) {
    declareControls(ui.controls);
    apply(ui, mainFmDesign());
    ui["MainFm"].color = QColor(85, 85, 85);
    ui["MainFm"].geometry = QRect(0, 0, 1024, 730);

    // These lists must follow apply() so that the design caption selects an entry.
    // editRAUMBREITE's "450" is index (450-180)/15 = 18, and editRAUMHOEHE's "250" is index
    // (250-210)/5 = 8. Fractional entries are kept as the strings given, with a decimal comma.
    list(ui, "editROTATE", {"90", "45", "22,5"});
    list(ui, "editMOVE", {"15", "2,5", "0,5"});
    list(ui, "edit3dupdown", {"13", "2,5", "0,5"});
    list(ui, "edit3DMove", {"15", "2,5", "0,5"});
    list(ui, "editRAUMBREITE", steps(180, 900, 15));
    list(ui, "editRAUMTIEFE", steps(180, 900, 15));
    list(ui, "editRAUMHOEHE", steps(210, 350, 5));

    // AlphaBar starts at 64 within 1 to 256. ScrollBar1 is the only control given a page size
    // other than the default 1.
    range(ui, "trackbarAUSBLENDEN", 1, 500, 1, 1);
    range(ui, "AlphaBar", 1, 256, 1, 64);
    range(ui, "trackbarLICHTZ", 0, 500, 1, 0);
    range(ui, "trackbarLICHTX", 0, 500, 1, 0);
    range(ui, "ScrollBar1", 0, 100, 1, 0, 10);
    // The position edits accept -9999.9 to 9999.9 in steps of 2.5 and start at 0.
    for (const char* e : {"editXPOS", "editYPOS", "editZPOS"})
        range(ui, e, -9999.9, 9999.9, 2.5, 0);
    range(ui, "editROLLANGLE", -360, 360, 22.5, 0);
    // Width and depth start at their minimum of 0.5. Height is capped at 500.
    range(ui, "editBREITE", 0.5, 9999.9, 2.5, 0.5);
    range(ui, "editTIEFE", 0.5, 9999.9, 2.5, 0.5);
    range(ui, "editHOEHE", 0.5, 500, 2.5, 0.5);
    // Left and right plinth overhangs reach up to 200, while the rear overhang and every worktop
    // overhang reach up to 100; each starts at 0 with steps of 0.5.
    range(ui, "editSOCKELLINKS", -100, 200, 0.5, 0);
    range(ui, "editSOCKELRECHTS", -100, 200, 0.5, 0);
    range(ui, "editSOCKELHINTEN", -100, 100, 0.5, 0);
    for (const char* e : {"editAPLLINKS", "editAPLRECHTS", "editAPLHINTEN"})
        range(ui, e, -100, 100, 0.5, 0);
    // PageUp/PageDown steps of the number edits.
    for (const char* e : {"editXPOS", "editYPOS", "editZPOS", "editBREITE", "editTIEFE", "editHOEHE"})
        ui[e].largeStep = 15;
    // Rotation's large step equals its small step of 22.5.
    ui["editROLLANGLE"].largeStep = 22.5;
    // Plinth and worktop edits move by 2.5 on a large step, five of their 0.5 steps.
    for (const char* e : {"editSOCKELLINKS", "editSOCKELRECHTS", "editSOCKELHINTEN", "editAPLLINKS", "editAPLRECHTS",
                          "editAPLHINTEN"})
        ui[e].largeStep = 2.5;
    // Binds each data text of the selector to the data column it shows.
    ui["dbtextT1"].dataField = QStringLiteral("T1");
    ui["dbtextT2"].dataField = QStringLiteral("T2");
    ui["dbtextIDENT"].dataField = QStringLiteral("ARTNRNEU");
}

} // namespace shell
