// Undo and redo: every step puts back exactly the plan it stood for, one
// step per user action, and the changed flag follows the saved state.
#include "plan_fixture.h"

#include "editing/property_panel.h"
#include "editing/tool_buttons.h"
#include "plans/plan_commands.h"
#include "plans/opening/plan_open.h"
#include "plans/plan_files.h"
#include "plans/plan_records.h"
#include "platform/adtg/adtg.h"
#include "platform/tablefile/table_file.h"
#include "room/room_generation.h"
#include "shell/plan_history.h"
#include "undo/undo_history.h"
#include "views/plan_mode.h"
#include "views/view_modes.h"

#include <QTemporaryDir>

#include <functional>

using namespace platform;
using platform::scene::SceneObject;

namespace {

QString num(double v) {
    return QString::number(v, 'g', 7);
}

QString vec(const glm::vec3& v) {
    return num(v.x) + " " + num(v.y) + " " + num(v.z);
}

// What a step must put back: the POS rows, every article's name and
// transform, the room.
QStringList planState(core::Planner& p) {
    QStringList s;
    const adtg::Recordset pos = tablefile::recordsetOf(p.db().tablePOS);
    for (const auto& row : pos.rows) {
        QStringList cells;
        for (const auto& v : row.values)
            cells << adtg::toText(v);
        s << "POS: " + cells.join("|");
    }
    s.sort();
    QStringList articles;
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        const SceneObject* a = p.FreeForm1->child(i);
        articles << a->name + " at " + vec(a->absolutePosition()) + " scale " + vec(a->scale()) + " turn " +
                        num(a->rollAngle()) + (a->visible ? "" : " hidden");
    }
    articles.sort();
    s << articles;
    s << "room " + num(p.raumBREITE) + " " + num(p.raumTIEFE) + " " + p.ui["editRAUMBREITE"].text;
    s << "handle " + p.curGRIFF << "lamp " + vec(p.SPOTLICHT01->position());
    return s;
}

SceneObject* article(core::Planner& p, const QString& name) {
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        if (p.FreeForm1->child(i)->name == name)
            return p.FreeForm1->child(i);
    return nullptr;
}

// Selects the article as a click would, so that the panel and bin act on it.
void select(core::Planner& p, const QString& name) {
    p.selARTIKEL = article(p, name);
    ASSERT_NE(p.selARTIKEL, nullptr) << name.toStdString();
    editing::updatePOS(p);
}

class UndoTest : public plantest::PlannerTest {
  protected:
    UndoTest() {
        room::GENERIERERAUM(p);
        plantest::place(p, "U60D6", 0, 0);
        plantest::place(p, "H60D6", 60, 0, 0, 147);
        p.flagGEAENDERT = true;
        history.reset(p);
    }
    QString nameOf(int i) { return p.FreeForm1->child(i)->name; }
    undo::UndoHistory history;
};

struct ActionCase {
    const char* name;
    undo::Action action;
    std::function<void(core::Planner&, const QString& first)> run;
};

// Every kind of change is taken back and repeated exactly, and the menu
// can name it from the records alone.
TEST_F(UndoTest, EachActionIsUndoneAndRedoneExactly) {
    using undo::Action;
    const ActionCase cases[] = {
        {"insert", Action::Insert, [](core::Planner& p, const QString&) { plantest::place(p, "U60D6", 200, 0); }},
        {"move", Action::Move,
         [](core::Planner& p, const QString& first) {
             select(p, first);
             p.ui["editXPOS"].value = 123.5;
             editing::editXPOSChange(p);
         }},
        {"turn", Action::Turn,
         [](core::Planner& p, const QString& first) {
             select(p, first);
             p.ui["editROLLANGLE"].value = 90;
             editing::editROLLANGLEChange(p);
         }},
        {"width", Action::Size,
         [](core::Planner& p, const QString& first) {
             select(p, first);
             p.ui["editBREITE"].value = 80;
             editing::editBREITEChange(p);
         }},
        {"delete", Action::Delete,
         [](core::Planner& p, const QString& first) {
             select(p, first);
             editing::buttonPAPIERKORBClick(p);
         }},
        {"room", Action::Room,
         [](core::Planner& p, const QString&) {
             p.ui["editRAUMBREITE"].text = "455";
             ASSERT_TRUE(room::GENERIERERAUM(p));
         }},
        {"lamp", Action::Light,
         [](core::Planner& p, const QString&) { p.SPOTLICHT01->setPosition({40, 250, 60}); }},
        {"handle", Action::Handle, [](core::Planner& p, const QString&) { p.curGRIFF = QStringLiteral("G000"); }},
        // Hidden by hand ("A") and shown again ("E"): no record changes.
        {"hide", Action::Hide, [](core::Planner& p, const QString& first) { article(p, first)->visible = false; }},
        {"show", Action::Show,
         [](core::Planner& p, const QString&) {
             for (int i = 0; i < p.FreeForm1->count(); ++i)
                 p.FreeForm1->child(i)->visible = true;
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        history.reset(p);
        const QStringList before = planState(p);
        c.run(p, nameOf(0));
        const QStringList after = planState(p);
        ASSERT_NE(before, after);
        ASSERT_TRUE(history.record(p));
        EXPECT_EQ(history.undoAction(), c.action);

        ASSERT_TRUE(history.undo(p));
        EXPECT_EQ(planState(p), before);
        EXPECT_FALSE(history.canUndo());
        EXPECT_EQ(history.redoAction(), c.action);
        ASSERT_TRUE(history.redo(p));
        EXPECT_EQ(planState(p), after);
        EXPECT_FALSE(history.canRedo());
        // Nothing changed since: no new step.
        EXPECT_FALSE(history.record(p));
    }
}

TEST_F(UndoTest, NewChangeAfterUndoDropsRedo) {
    const QString first = nameOf(0);
    select(p, first);
    p.ui["editXPOS"].value = 100;
    editing::editXPOSChange(p);
    ASSERT_TRUE(history.record(p));
    ASSERT_TRUE(history.undo(p));
    ASSERT_TRUE(history.canRedo());
    const QStringList undone = planState(p);
    plantest::place(p, "U60D6", 250, 0);
    ASSERT_TRUE(history.record(p));
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo(p));
    EXPECT_EQ(history.steps(), 1u);
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(planState(p), undone);
}

TEST_F(UndoTest, ChangedFlagFollowsTheSavedState) {
    QTemporaryDir dir;
    const QString file = dir.filePath("KUECHE.QPL");
    ui.files.push_back(file);
    ASSERT_TRUE(plans::Speichern1Click(p));
    ASSERT_FALSE(p.flagGEAENDERT);
    EXPECT_FALSE(history.record(p)); // same records, now the saved state

    plantest::place(p, "U60D6", 200, 0);
    p.flagGEAENDERT = true;
    ASSERT_TRUE(history.record(p));
    plantest::place(p, "U60D6", 300, 0);
    ASSERT_TRUE(history.record(p));

    ASSERT_TRUE(history.undo(p));
    EXPECT_TRUE(p.flagGEAENDERT);
    ASSERT_TRUE(history.undo(p));
    EXPECT_FALSE(p.flagGEAENDERT) << "back at the saved plan";
    EXPECT_EQ(plans::planFileName(p), file) << "the plan keeps its file";
    ASSERT_TRUE(history.redo(p));
    EXPECT_TRUE(p.flagGEAENDERT);
    ASSERT_TRUE(history.undo(p));
    EXPECT_FALSE(p.flagGEAENDERT);

    // Saved again two steps on: that state is now the clean one, the
    // first save's state is not.
    ASSERT_TRUE(history.redo(p));
    ASSERT_TRUE(history.redo(p));
    ui.files.push_back(file);
    ASSERT_TRUE(plans::Speichern1Click(p));
    EXPECT_FALSE(history.afterAction(p));
    ASSERT_TRUE(history.undo(p));
    ASSERT_TRUE(history.undo(p));
    EXPECT_TRUE(p.flagGEAENDERT) << "no longer what the file holds";
    ASSERT_TRUE(history.redo(p));
    ASSERT_TRUE(history.redo(p));
    EXPECT_FALSE(p.flagGEAENDERT);
}

TEST_F(UndoTest, AHundredAndMoreStepsGoBackOneByOne) {
    const QString first = nameOf(0);
    std::vector<QStringList> states{planState(p)};
    for (int i = 1; i <= 101; ++i) {
        select(p, first);
        p.ui["editXPOS"].value = 100 + i;
        editing::editXPOSChange(p);
        ASSERT_TRUE(history.record(p));
        states.push_back(planState(p));
    }
    EXPECT_EQ(history.steps(), 101u);
    for (int i = 100; i >= 0; --i) {
        ASSERT_TRUE(history.undo(p)) << i;
        ASSERT_EQ(planState(p), states[static_cast<size_t>(i)]) << i;
    }
    EXPECT_FALSE(history.undo(p));
}

// A drag moves the article on every mouse move; the history sees the end
// of each of those events but takes one step when the button comes up.
TEST_F(UndoTest, AWholeGestureIsOneStepAndUndoWaitsForItsEnd) {
    const QString first = nameOf(0);
    const QStringList before = planState(p);
    history.setGesture(true); // button pressed
    for (int x = 10; x <= 50; x += 10) {
        select(p, first);
        p.ui["editXPOS"].value = x;
        editing::editXPOSChange(p);
        EXPECT_FALSE(history.afterAction(p)) << x;
        EXPECT_FALSE(history.undo(p)) << "undo in the middle of a gesture does nothing";
    }
    const QStringList moved = planState(p);
    history.setGesture(false); // button released
    EXPECT_TRUE(history.afterAction(p));
    EXPECT_EQ(history.steps(), 1u);
    EXPECT_EQ(history.undoAction(), undo::Action::Move);
    EXPECT_FALSE(history.afterAction(p)) << "nothing new after the gesture";

    // A drag from the selector is a gesture too.
    p.flagSELEKTORZIEHEN = true;
    EXPECT_FALSE(history.undo(p));
    p.flagSELEKTORZIEHEN = false;

    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(planState(p), before);
    ASSERT_TRUE(history.redo(p));
    EXPECT_EQ(planState(p), moved);
}

// A drop and what settles it without new input (a posted event, a timer)
// are one user action; the next press or key starts a new one.
TEST_F(UndoTest, ChangesWithoutNewInputAmendTheStep) {
    const QStringList before = planState(p);
    history.setInput(7);
    plantest::place(p, "U60D6", 200, 0);
    ASSERT_TRUE(history.afterAction(p));
    select(p, nameOf(p.FreeForm1->count() - 1));
    p.ui["editXPOS"].value = 230;
    editing::editXPOSChange(p);
    EXPECT_FALSE(history.afterAction(p)) << "the same action goes on";
    EXPECT_EQ(history.steps(), 1u);
    EXPECT_EQ(history.undoAction(), undo::Action::Insert);
    const QStringList settled = planState(p);

    history.setInput(8);
    p.ui["editXPOS"].value = 260;
    editing::editXPOSChange(p);
    ASSERT_TRUE(history.afterAction(p));
    EXPECT_EQ(history.undoAction(), undo::Action::Move);
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(planState(p), settled);
    ASSERT_TRUE(history.undo(p));
    EXPECT_EQ(planState(p), before);
}

struct ViewCase {
    const char* name;
    void (*enter)(core::Planner&);
    const char* shownViewer;
    const char* hiddenViewer;
    const char* downButton;
};

// Undo works in place: the view the user is in, the cameras and the
// window stay; no progress bar, no "calculating" text.  Looking around is
// no step of its own.
TEST_F(UndoTest, UndoKeepsTheViewAndTheCamerasAndIgnoresCameraMoves) {
    const ViewCase views[] = {
        {"plan view", views::buttonPLANENClick, "viewerAUF", "viewer3D", "buttonPLANEN"},
        {"3D view", views::button3DClick, "viewer3D", "viewerAUF", "button3D"},
    };
    for (const ViewCase& v : views) {
        SCOPED_TRACE(v.name);
        v.enter(p);
        history.reset(p);
        const int articles = p.FreeForm1->count();
        plantest::place(p, "U60D6", 222, 0);
        ASSERT_TRUE(history.afterAction(p));

        // Looking around (and switching the camera slot) changes the
        // header's camera fields but not the plan.
        const glm::vec3 eye = p.Blickfang->position() + glm::vec3(35, 0, -20);
        p.Blickfang->setPosition(eye);
        p.Blickfang->setTurnAngle(33);
        p.camSLOTS[1].X += 50;
        EXPECT_FALSE(history.afterAction(p));
        EXPECT_EQ(history.steps(), 1u);

        const unsigned long long progress = p.ui["ProgressBar"].version;
        ui.canvasTexts.clear();
        ASSERT_TRUE(history.undo(p));
        EXPECT_EQ(p.ui["ProgressBar"].version, progress) << "the progress bar was touched";
        EXPECT_TRUE(ui.canvasTexts.empty());
        EXPECT_TRUE(p.ui[v.shownViewer].visible);
        EXPECT_FALSE(p.ui[v.hiddenViewer].visible);
        EXPECT_TRUE(p.ui[v.downButton].down);
        EXPECT_EQ(p.Blickfang->position(), eye);
        EXPECT_FLOAT_EQ(p.Blickfang->turnAngle(), 33);
        EXPECT_EQ(p.FreeForm1->count(), articles);
        // The camera the header will save is the live one again.
        plans::GENERIEREKOPF(p);
        EXPECT_FLOAT_EQ(static_cast<float>(p.db().tableKOPF.asDouble(QStringLiteral("CAM1X"))), eye.x);
        EXPECT_FALSE(history.afterAction(p)) << "restoring is no step";
        ASSERT_TRUE(history.redo(p));
        EXPECT_TRUE(p.ui[v.shownViewer].visible);
    }
}

// The window's history: "Neu" is a step named "Neu", opening a plan
// starts a new history, and the menu names the next step in the
// planner's language and is disabled without one.
TEST_F(UndoTest, MenuNamesTheStepNeuIsAStepOpeningStartsAfresh) {
    shell::PlanHistory window;
    window.afterEvent(p, false);
    EXPECT_FALSE(p.ui["Rueckgaengig1"].enabled);
    EXPECT_EQ(p.ui["Rueckgaengig1"].text, QStringLiteral("Rückgängig"));
    EXPECT_FALSE(p.ui["Wiederholen1"].enabled);

    const QString first = nameOf(0);
    select(p, first);
    p.ui["editXPOS"].value = 150;
    editing::editXPOSChange(p);
    window.afterEvent(p, true); // the button is still down
    EXPECT_FALSE(p.ui["Rueckgaengig1"].enabled);
    window.afterEvent(p, false);
    EXPECT_TRUE(p.ui["Rueckgaengig1"].enabled);
    EXPECT_EQ(p.ui["Rueckgaengig1"].text, QStringLiteral("Rückgängig: Verschieben"));
    p.curSPRACHE = QStringLiteral("E");
    window.afterEvent(p, false);
    EXPECT_EQ(p.ui["Rueckgaengig1"].text, QStringLiteral("Undo: Move"));
    p.curSPRACHE = QStringLiteral("D");

    const QStringList beforeNew = planState(p);
    ui.answers.push_back(core::Answer::No); // do not save
    window.newPlan(p);
    EXPECT_EQ(p.FreeForm1->count(), 0);
    EXPECT_EQ(p.ui["Rueckgaengig1"].text, QStringLiteral("Rückgängig: Neu"));
    window.undo(p);
    EXPECT_EQ(planState(p), beforeNew);
    EXPECT_EQ(p.ui["Wiederholen1"].text, QStringLiteral("Wiederholen: Neu"));
    EXPECT_TRUE(p.ui["Wiederholen1"].enabled);
    window.redo(p);
    EXPECT_EQ(p.FreeForm1->count(), 0);

    QTemporaryDir dir;
    const QString file = dir.filePath("ZWEI.QPL");
    plantest::place(p, "U60D6", 10, 0);
    window.afterEvent(p, false);
    ui.files.push_back(file);
    ASSERT_TRUE(plans::Speichern1Click(p));
    ui.files.push_back(file);
    window.open(p);
    EXPECT_EQ(p.FreeForm1->count(), 1);
    EXPECT_FALSE(window.history().canUndo());
    EXPECT_FALSE(p.ui["Rueckgaengig1"].enabled);
    EXPECT_EQ(p.ui["Rueckgaengig1"].text, QStringLiteral("Rückgängig"));
}

} // namespace
