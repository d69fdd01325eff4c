// Closing, the exit command in and out of kiosk mode, resizing and the two
// timers of the main window.
#include "designed_ui.h"
#include "core/planner.h"
#include "shell/form_design.h"
#include "shell/shell.h"
#include "shell/window_handlers.h"

#include <gtest/gtest.h>

using namespace shell;
using core::Answer;

namespace {

// Builds a fresh test window. Members are built in declaration order, so ui exists before the
// planner takes it and the planner exists before the shell; the design is loaded into ui only
// after all three exist.
struct Window {
    explicit Window(QStringList args = {}) : p(ui, std::move(args)), s(p, recordingOperations()) {
        loadMainFmDesign(ui);
    }
    // Replaces the save and shadow operations with counters. The save lambda reads saveWorks when
    // it is called, so a test can change saveWorks after construction and before the handler runs.
    Operations recordingOperations() {
        Operations o;
        o.Speichern1Click = [this](core::Planner&) {
            ++saves;
            return saveWorks;
        };
        o.schattenein = [this](core::Planner&) { ++shadowsOn; };
        return o;
    }
    testsupport::DesignedUi ui;
    core::Planner p;
    Shell s;
    int saves = 0;
    bool saveWorks = true; // false: the save failed or its dialog was cancelled
    int shadowsOn = 0;
};

} // namespace

TEST(FormClose, AsksOnlyForAChangedPlanAndClosesOnlyWhenItIsSaved) {
    const struct {
        bool changed;
        const char* language;
        std::optional<Answer> answer;
        bool saveWorks; // false: the save failed or its dialog was cancelled
        bool closes;
        int saves;
    } cases[] = {
        {false, "D", std::nullopt, true, true, 0},
        {true, "D", Answer::Yes, true, true, 1},
        {true, "D", Answer::Yes, false, false, 1},
        {true, "E", Answer::Yes, false, false, 1},
        {true, "D", Answer::No, true, true, 0},
        {true, "D", Answer::Cancel, true, false, 0},
        {true, "E", Answer::Cancel, true, false, 0},
    };
    // Each case gets its own Window, so the save counter and the queued answers never carry over.
    // For example, the row (changed, "D", Yes, save fails) expects one save and the window to stay
    // open.
    for (const auto& c : cases) {
        Window w;
        w.p.curSPRACHE = QString::fromLatin1(c.language);
        w.p.flagGEAENDERT = c.changed;
        w.saveWorks = c.saveWorks;
        // An answer is queued only for a changed plan. An unchanged plan must close without
        // asking, which the empty question list checks below.
        if (c.answer)
            w.ui.answers.push_back(*c.answer);
        EXPECT_EQ(FormClose(w.s), c.closes);
        EXPECT_EQ(w.saves, c.saves);
        if (!c.changed) {
            EXPECT_TRUE(w.ui.questions.empty());
            continue;
        }
        ASSERT_EQ(w.ui.questions.size(), 1u);
        const bool german = w.p.curSPRACHE == "D";
        EXPECT_EQ(w.ui.questions[0].first, german ? "Planung speichern?" : "Save planning?");
        EXPECT_EQ(w.ui.questions[0].second, german ? QStringLiteral("Bestätigung") : QStringLiteral("Confirmation"));
    }
}

// Outside kiosk mode the exit command closes at once, without a question.
TEST(Beenden, KioskModeNeedsTheAccessCode) {
    Window normal;
    EXPECT_TRUE(Beenden2Click(normal.s));
    EXPECT_TRUE(normal.ui.questions.empty());

    const struct {
        std::optional<QString> answer;
        bool closes;
    } cases[] = {
        {QString("xyz"), false}, {QString(""), false}, {std::nullopt, false}, {QString("wuz"), true}, {QString("WUZ"), true},
    };
    // Each case uses a new kiosk window with flagKIOSK set by hand. The queued input is the one
    // reply to the code prompt, and std::nullopt means no text came back. Both "wuz" and "WUZ"
    // close, so the comparison ignores case.
    for (const auto& c : cases) {
        Window kiosk({"kiosk"});
        kiosk.p.flagKIOSK = true;
        kiosk.ui.inputs.push_back(c.answer);
        EXPECT_EQ(Beenden2Click(kiosk.s), c.closes);
        ASSERT_EQ(kiosk.ui.questions.size(), 1u);
        EXPECT_EQ(kiosk.ui.questions[0], std::make_pair(QString("Passwort"), QString("Passwort eingeben")));
        EXPECT_TRUE(kiosk.ui.messages.empty()); // a refused code says nothing
    }
}

TEST(Beenden, TheAccessCodeIsASetting) {
    // The code is taken from the environment while the window is built: it is unset right after
    // construction and still applies. After that, "WUZ" is refused and "fliese7" is accepted, and
    // each call consumes one queued input.
    qputenv("PLANNER_KIOSK_CODE", "Fliese7");
    Window kiosk;
    qunsetenv("PLANNER_KIOSK_CODE");
    kiosk.p.flagKIOSK = true;
    kiosk.ui.inputs = {QString("WUZ"), QString("fliese7")};
    EXPECT_FALSE(Beenden2Click(kiosk.s));
    EXPECT_TRUE(Beenden2Click(kiosk.s));
}

TEST(FormResize, WarnsWhenTheWindowGrowsBeyond1024) {
    Window w;
    const struct {
        int width;
        bool warns;
    } steps[] = {{1024, false}, {1280, true}, {1300, false}, {1000, false}, {1025, true}};
    // Running count of expected warnings. Only a step from 1024 or less to above 1024 warns: 1280
    // warns, 1300 (already wide) does not, 1000 resets, and 1025 warns again.
    size_t messages = 0;
    for (const auto& step : steps) {
        FormResize(w.s, step.width);
        messages += step.warns ? 1 : 0;
        EXPECT_EQ(w.ui.messages.size(), messages) << step.width;
        EXPECT_EQ(w.ui.repaints.back(), "viewer3D");
    }
    EXPECT_TRUE(w.ui.messages[0].startsWith("Sie haben das Programmfenster maximiert.\n"));
    // After switching to English, going down to 800 and back up to 1600 gives a fresh warning in
    // English.
    w.p.curSPRACHE = "E";
    FormResize(w.s, 800);
    FormResize(w.s, 1600);
    EXPECT_EQ(w.ui.messages.back(), "You have maximized the application window.\nIf the application crashes, please "
                                    "restart \nthe programm without maximizing the application\nwindow.");
}

TEST(Timers, Timer1SwitchesShadowsOnOnlyWithTheOptionAndStops) {
    // Runs once without and once with the dynamic-shadow option. In both runs one tick disables
    // Timer1, sets the size-all cursor and repaints, and only the option switches shadows on.
    for (bool option : {false, true}) {
        Window w;
        w.p.startTimer1();
        w.ui.controls["optionDYNSCHATT"].checked = option;
        Timer1Timer(w.s);
        EXPECT_EQ(w.shadowsOn, option ? 1 : 0);
        EXPECT_FALSE(w.p.Timer1Enabled);
        EXPECT_EQ(w.ui.controls["viewer3D"].cursor, Qt::SizeAllCursor);
        EXPECT_EQ(w.ui.repaints.back(), "viewer3D");
    }
}

// Every tick judges the real window, not what the keeper asked for before:
// a window moved or restored after the first tick is put back again.
TEST(Timers, KioskKeeperHoldsTheWindowMaximisedAtTheOrigin) {
    Window w;
    const struct {
        WindowSeen seen;
        bool moves, maximises;
    } ticks[] = {
        {{QPoint(40, 30), false}, true, true},
        {{QPoint(0, 0), true}, false, false}, // nothing left to do
        {{QPoint(0, 0), false}, false, true}, // restored by the user
        {{QPoint(12, 0), true}, true, false}, // moved
        {{QPoint(12, 7), false}, true, true},
    };
    for (const auto& t : ticks) {
        // The fake geometry starts at the seen position and the stored maximised flag matches the
        // seen one, so the version counters taken next change only if the tick writes.
        w.ui.controls["MainFm"].geometry = QRect(t.seen.topLeft, QSize(1024, 730));
        const unsigned geometry = w.ui.controls["MainFm"].version, window = w.s.window.version;
        w.s.window.maximized = t.seen.maximized;
        timerKIOSKTimer(w.s, t.seen);
        // A changed geometry version means the tick moved the window. The first tick, seen at (40,
        // 30) and not maximised, both moves and maximises.
        EXPECT_EQ(w.ui.controls["MainFm"].version != geometry, t.moves) << t.seen.topLeft.x();
        EXPECT_EQ(w.ui.controls["MainFm"].geometry.topLeft(), QPoint(0, 0));
        EXPECT_EQ(w.s.window.version != window, t.maximises);
        EXPECT_TRUE(w.s.window.maximized);
    }
    // The stored state says all is well, the real window does not: it is put back.
    const unsigned window = w.s.window.version;
    timerKIOSKTimer(w.s, {QPoint(0, 0), false});
    EXPECT_NE(w.s.window.version, window);
}
