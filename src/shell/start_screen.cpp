// Start screen behaviour.
#include "shell/start_screen.h"

#include "core/planner.h"
#include "shell/command_line.h"
#include "shell/start_texts.h"
#include "shell/system_report.h"

#include <algorithm>

namespace shell {

namespace {

// Each change to a control here is paired with touch(); setText and setVisible bundle the two.
void setText(core::Ui& ui, const char* name, const QString& text) {
    ui[name].text = text;
    ui[name].touch();
}

void setVisible(core::Ui& ui, const char* name, bool visible) {
    ui[name].visible = visible;
    ui[name].touch();
}

} // namespace

void Form1FormCreate(core::Planner& p, platform::sysinfo::SystemSource& source) {
    core::Ui& ui = p.ui;
    ui["Form1"].geometry.setSize({590, 390});
    ui["Form1"].touch();

    // The application title the program entry gave, unless English follows.
    setText(ui, "Application", QStringLiteral("MIRU Küchenplaner"));
    // English is taken from the parsed command line; when it is set, the Application title is set
    // again over the German one.
    const bool english = parseCommandLine(p.arguments).english;
    if (english) {
        setText(ui, "labelQPL", QStringLiteral("MIRU Kitchen Planner"));
        setText(ui, "labelENTWICKELT", QStringLiteral("Developed by MIRU AG"));
        setText(ui, "labelSYSINFO", QStringLiteral("System Information"));
        setText(ui, "labelBEACHTEN", QStringLiteral("Please note!"));
        setText(ui, "labelDIEWELT", QStringLiteral("...the World of Kitchens"));
        setText(ui, "labelSORTIMENT", QStringLiteral("Product range 2010"));
        setText(ui, "buttonABBRUCH", QStringLiteral("Exit"));
        setText(ui, "Application", QStringLiteral("MIRU Kitchen Planner"));
        setVisible(ui, "memoDEUTSCH", false);
        setVisible(ui, "memoENGLISCH", true);
        setText(ui, "labelLADEN", QStringLiteral("loading..."));
    }

    // Graphics check: the depth of the screen as it is now.
    int depth = 0;
    // A failed query leaves depth at 0, and 0 skips the check below, so an unknown depth never
    // stops the start.
    try {
        depth = source.screenMode().colourDepth;
    } catch (const platform::sysinfo::SysInfoError&) {
        depth = 0;
    }
    // For example, a depth of 16 fails the 24-bit check: the message shows, Start is hidden, and
    // terminateRequested makes waitForStart return false.
    if (depth > 0 && !colourDepthEnough(depth)) {
        ui.message(colourDepthMessage(english));
        setVisible(ui, "buttonSTART", false);
        p.terminateRequested = true;
    }

    // The report is filled last, after the depth check, whatever its result.
    core::ControlState& list = ui["ListBox1"];
    list.items = systemReportLines(source);
    list.touch();
}

void buttonSTARTClick(core::Planner& p) {
    // The cursor is set on both the form and the button so the hourglass shows wherever the
    // pointer rests.
    for (const char* name : {"Form1", "buttonSTART"}) {
        p.ui[name].cursor = Qt::WaitCursor;
        p.ui[name].touch();
    }
    // Repaints at once so the cursor appears before the loading work blocks the event loop.
    p.ui.repaint(QStringLiteral("Form1"));
}

void buttonABBRUCHClick(core::Planner&) {}

bool waitForStart(core::Planner& p) {
    core::Ui& ui = p.ui;
    // Each waitForInput lets events run; the loop ends once a button is latched down or
    // termination is requested.
    while (!ui["buttonSTART"].down && !ui["buttonABBRUCH"].down && !p.terminateRequested)
        ui.waitForInput();
    // Abbruch and termination win over Start: if both buttons are down, the result is false.
    return ui["buttonSTART"].down && !ui["buttonABBRUCH"].down && !p.terminateRequested;
}

void prepareLoading(core::Planner& p) {
    core::Ui& ui = p.ui;
    setVisible(ui, "buttonSTART", false);
    setVisible(ui, "buttonABBRUCH", false);
    setVisible(ui, "labelLADEN", true);
    setVisible(ui, "ProgressBar1", true);
    setText(ui, "labelSYSINFO", QStringLiteral("Status"));
    ui["ListBox1"].items.clear();
    ui["ListBox1"].touch();
    ui.repaint(QStringLiteral("Form1"));
}

void protocolLine(core::Planner& p, const QString& text) {
    core::ControlState& list = p.ui["ListBox1"];
    list.items << text;
    // Selects the newest line.
    list.itemIndex = static_cast<int>(list.items.size()) - 1;
    list.touch();
    p.ui.repaint(QStringLiteral("Form1"));
}

void stage(core::Planner& p, const QString& text, int position) {
    core::ControlState& bar = p.ui["ProgressBar1"];
    // Positions beyond the range show a full bar.
    bar.position = std::min(position, static_cast<int>(bar.maximum));
    bar.value = position;
    bar.touch();
    protocolLine(p, text);
}

void destroyStartScreen(core::Planner& p) {
    p.ui["Form1"].visible = false;
    p.ui["Form1"].touch();
    // Only hidden and repainted; its controls stay in the shared Ui.
    p.ui.repaint(QStringLiteral("Form1"));
}

} // namespace shell
