// The start screen: texts in the start-up language, the colour depth check,
// the latching buttons and the loading state.
#include "core/planner.h"
#include "fake_system.h"
#include "recording_ui.h"
#include "shell/form_design.h"
#include "shell/start_screen.h"

#include <gtest/gtest.h>

using namespace shell;
using shelltest::FakeSystem;
using shelltest::RecordingUi;

namespace {

// The planner is built from the given arguments, the start screen design is loaded, and the fake
// machine supplies the display and system facts to Form1FormCreate.
struct StartScreen {
    explicit StartScreen(QStringList args) : p(ui, std::move(args)) { loadForm1Design(ui); }
    RecordingUi ui;
    core::Planner p;
    FakeSystem machine;
    QString text(const char* name) { return ui.controls[name].text; }
    bool visible(const char* name) { return ui.controls[name].visible; }
};

} // namespace

TEST(StartScreen, GermanAndEnglishTexts) {
    StartScreen german({"profi", "ENG"}); // the second argument is never looked at
    Form1FormCreate(german.p, german.machine);
    EXPECT_EQ(german.text("labelQPL"), QStringLiteral("MIRU Küchenplaner"));
    EXPECT_EQ(german.text("buttonABBRUCH"), "Abbruch");
    EXPECT_EQ(german.text("Application"), QStringLiteral("MIRU Küchenplaner"));
    EXPECT_TRUE(german.visible("memoDEUTSCH"));
    EXPECT_FALSE(german.visible("memoENGLISCH"));
    // The start screen is 590 x 390.
    EXPECT_EQ(german.ui.controls["Form1"].geometry.size(), QSize(590, 390));

    // "xEnGy" contains "eng" when case is ignored, so the start screen comes up in English.
    StartScreen english({"xEnGy"});
    Form1FormCreate(english.p, english.machine);
    const struct {
        const char* name;
        const char* text;
    } texts[] = {{"labelQPL", "MIRU Kitchen Planner"},     {"labelENTWICKELT", "Developed by MIRU AG"},
                 {"labelSYSINFO", "System Information"},    {"labelBEACHTEN", "Please note!"},
                 {"labelDIEWELT", "...the World of Kitchens"}, {"labelSORTIMENT", "Product range 2010"},
                 {"buttonABBRUCH", "Exit"},                 {"labelLADEN", "loading..."},
                 {"Application", "MIRU Kitchen Planner"},   {"buttonSTART", "Start"},
                 {"Label1", "Version 0.98a"}};
    for (const auto& t : texts)
        EXPECT_EQ(english.text(t.name), QString::fromLatin1(t.text)) << t.name;
    EXPECT_FALSE(english.visible("memoDEUTSCH"));
    EXPECT_TRUE(english.visible("memoENGLISCH"));
    // The report's first line is the same in both languages, because the block headers carry
    // German and English together.
    EXPECT_EQ(english.ui.controls["ListBox1"].items.first(), "Grafikkarte/Graphics Card:");
}

TEST(StartScreen, ColourDepthBelow24EndsTheStart) {
    const struct {
        int depth;
        const char* arg;
        bool passes;
        const char* messageStart;
    } cases[] = {
        {32, "", true, ""},
        {24, "", true, ""},
        {16, "", false, "Die Farbtiefe Ihrer Grafikkarte"},
        {16, "ENG", false, "The colour depth must be set to 32-bit!"},
    };
    // Depths 24 and 32 pass and 16 fails. A failure requests termination, hides the start button
    // and shows one message in the language chosen by the argument.
    for (const auto& c : cases) {
        StartScreen s({QString::fromLatin1(c.arg)});
        s.machine.mode.colourDepth = c.depth;
        Form1FormCreate(s.p, s.machine);
        EXPECT_EQ(s.p.terminateRequested, !c.passes) << c.depth;
        EXPECT_EQ(s.visible("buttonSTART"), c.passes) << c.depth;
        if (c.passes) {
            EXPECT_TRUE(s.ui.messages.empty());
        } else {
            ASSERT_EQ(s.ui.messages.size(), 1u);
            EXPECT_TRUE(s.ui.messages[0].startsWith(QString::fromUtf8(c.messageStart))) << c.depth;
            // Nothing to wait for: the set-up's wait returns at once.
            EXPECT_FALSE(waitForStart(s.p));
        }
    }
}

TEST(StartScreen, WaitsForALatchedButtonThenShowsLoading) {
    StartScreen s({});
    Form1FormCreate(s.p, s.machine);
    // The harness presses the start button after three waits, so waitForStart returns true only
    // after counting exactly three.
    s.ui.pressAfterWaits = 3;
    EXPECT_TRUE(waitForStart(s.p));
    EXPECT_EQ(s.ui.waits, 3);

    // The start click puts the wait cursor on both the button and the form.
    buttonSTARTClick(s.p);
    EXPECT_EQ(s.ui.controls["buttonSTART"].cursor, Qt::WaitCursor);
    EXPECT_EQ(s.ui.controls["Form1"].cursor, Qt::WaitCursor);

    // Loading hides both buttons, shows the loading label and the progress bar, renames the info
    // label to "Status" and clears the protocol.
    prepareLoading(s.p);
    EXPECT_FALSE(s.visible("buttonSTART"));
    EXPECT_FALSE(s.visible("buttonABBRUCH"));
    EXPECT_TRUE(s.visible("labelLADEN"));
    EXPECT_TRUE(s.visible("ProgressBar1"));
    EXPECT_EQ(s.text("labelSYSINFO"), "Status");
    EXPECT_TRUE(s.ui.controls["ListBox1"].items.isEmpty());

    stage(s.p, "Pass 9 ok.", 19); // beyond the range: a full bar
    // 19 is clamped to 17, the position where the bar is full.
    EXPECT_EQ(s.ui.controls["ProgressBar1"].position, 17);
    EXPECT_EQ(s.ui.controls["ListBox1"].items, QStringList{"Pass 9 ok."});

    // Here Abbruch is pressed after one wait, so waitForStart returns false.
    StartScreen cancelled({});
    cancelled.ui.buttonToPress = QStringLiteral("buttonABBRUCH");
    cancelled.ui.pressAfterWaits = 1;
    EXPECT_FALSE(waitForStart(cancelled.p));
}
