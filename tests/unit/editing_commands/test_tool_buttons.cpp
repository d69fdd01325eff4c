// The tool buttons: step texts, turning about the centre, nudging in the
// room's and the article's axes, group turning and nudging, the waste bin.
#include "plan_fixture.h"

#include "editing/tool_buttons.h"

#include <QLocale>

#include <cmath>

using plantest::centreOf;
using plantest::PlannerTest;
using platform::scene::SceneObject;

namespace {

// Calls the tool button handlers directly on the planner p and checks the selected article or
// group and its POS records. stepValue reads the step texts; with the default steps the turn
// buttons turn by 90 and the nudge buttons move by 15 cm, in room axes or, with tasteALT, in the
// article's own axes. A group is set up the way a rubber band leaves it, with the floor as the
// last member and FreeFormGROUP as the pivot. expectNear compares two 2D points one component at a
// time, within 1e-3 by default.
void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Every locale must read a decimal comma and a decimal point alike and ignore surrounding spaces;
// empty text, words, two commas and 1e999, which overflows a float, yield no value.
TEST(StepText, ReadsDecimalCommasInEveryLocale) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"90", 90.0f},   {"45", 45.0f},   {"22,5", 22.5f}, {"15", 15.0f}, {"2,5", 2.5f}, {"0,5", 0.5f},
        {"22.5", 22.5f}, {" 2,5 ", 2.5f}, {"", {}},        {"zehn", {}},  {"2,5,5", {}}, {"1e999", {}},
    };
    for (const QLocale& locale : {QLocale(QLocale::German), QLocale(QLocale::English), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (const auto& [text, value] : cases)
            EXPECT_EQ(editing::stepValue(text), value) << text << " " << locale.name().toStdString();
    }
    // The default locale is set back to C so that later tests do not parse under the last locale
    // from this loop.
    QLocale::setDefault(QLocale::c());
}

class ToolButtons : public PlannerTest {
  protected:
    // The POS record's X, Y and WINKEL agree with the article.
    void expectRecorded(const SceneObject* article) {
        // POS keeps Y as the positive depth, the negative of the scene y.
        auto& pos = p.db().tablePOS;
        ASSERT_TRUE(pos.locate("IDENT", article->name));
        EXPECT_FLOAT_EQ(pos.asDouble("X"), article->position().x);
        EXPECT_FLOAT_EQ(pos.asDouble("Y"), -article->position().y);
        EXPECT_FLOAT_EQ(pos.asDouble("WINKEL"), article->rollAngle());
    }
    // The selection a rubber band around the given articles leaves, with the
    // pivot at room point (x, d).
    void selectGroup(std::initializer_list<SceneObject*> members, float x, float d) {
        // The single selection is cleared, since a band leaves only a group.
        p.selARTIKEL = nullptr;
        p.selGRUPPE.emplace();
        for (SceneObject* m : members)
            p.selGRUPPE->emplace_back(m);
        // The floor is appended last, as a rubber band's group ends with it.
        p.selGRUPPE->emplace_back(p.BODEN);
        // The pivot's scene z carries the room depth d.
        p.FreeFormGROUP->setPosition({x, 0, d});
    }
};

// A U60D6 at (100, 0) has its centre at (130, 30); turning right gives it -90 and keeps that
// centre.
TEST_F(ToolButtons, TurnRightAboutTheCentre) {
    auto* article = plantest::place(p, "U60D6", 100, 0);
    p.flagGEAENDERT = false;
    editing::buttonDREHRECHTSClick(p);
    EXPECT_EQ(article->rollAngle(), -90.0f);
    expectNear(centreOf(article), {130, 30});
    EXPECT_TRUE(p.flagGEAENDERT);
    expectRecorded(article);
}

// Four turns of 22.5 must end exactly where one turn of 90 does, in angle, origin and centre, so
// no error builds up from step to step.
TEST_F(ToolButtons, FourTurnsOf22_5EqualOneOf90) {
    auto* once = plantest::place(p, "U60D6", 100, 100);
    editing::buttonDREHLINKSClick(p);
    auto* fourTimes = plantest::place(p, "U60D6", 100, 100);
    ui["editROTATE"].text = "22,5";
    for (int i = 0; i < 4; ++i)
        editing::buttonDREHLINKSClick(p);
    EXPECT_EQ(fourTimes->rollAngle(), 90.0f);
    EXPECT_EQ(once->rollAngle(), 90.0f);
    expectNear({fourTimes->position().x, fourTimes->position().y}, {once->position().x, once->position().y});
    expectNear(centreOf(fourTimes), centreOf(once));
}

// Without Alt the article's turn is ignored. Turned by 90 with Alt, left moves +15 in d, right -15
// in d, back -15 in x and forward +15 in x; with Alt at turn 0 the article's axes are the room's.
TEST_F(ToolButtons, NudgesInRoomAxesAndWithAltInTheArticlesAxes) {
    struct Case {
        void (*button)(core::Planner&);
        float turn;
        bool alt;
        glm::vec2 move; // in room x and d
    };
    const Case cases[] = {
        {editing::button25LINKSClick, 0, false, {-15, 0}},
        {editing::button25RECHTSClick, 0, false, {15, 0}},
        {editing::button25backClick, 0, false, {0, -15}},
        {editing::button25vorClick, 0, false, {0, 15}},
        {editing::button25LINKSClick, 90, true, {0, 15}},
        {editing::button25RECHTSClick, 90, true, {0, -15}},
        {editing::button25backClick, 90, true, {-15, 0}},
        {editing::button25vorClick, 90, true, {15, 0}},
        {editing::button25LINKSClick, 90, false, {-15, 0}},
        {editing::button25LINKSClick, 0, true, {-15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turn << (c.alt ? " alt " : " ") << c.move.x << "," << c.move.y);
        auto* article = plantest::place(p, "U60D6", 200, 200, c.turn);
        const glm::vec2 before = centreOf(article);
        p.tasteALT = c.alt;
        p.flagGEAENDERT = false;
        ui["panelABSTANDOBEN"].visible = false;
        c.button(p);
        expectNear(centreOf(article), before + c.move);
        EXPECT_EQ(article->rollAngle(), c.turn);
        EXPECT_TRUE(p.flagGEAENDERT);
        // The wall-distance panel is shown after room-axis nudges only.
        EXPECT_EQ(ui["panelABSTANDOBEN"].visible, !c.alt); // wall distances follow room-axis nudges
        expectRecorded(article);
    }
}

// Step texts that are no number make the turn and nudge buttons do nothing; with no selection
// every button, the waste bin included, does nothing, so nothing is marked changed and the one POS
// record remains.
TEST_F(ToolButtons, AStepThatIsNoNumberOrNoSelectionChangesNothing) {
    auto* article = plantest::place(p, "U60D6", 100, 100);
    ui["editROTATE"].text = "neunzig";
    ui["editMOVE"].text = "";
    const auto placed = article->position();
    p.flagGEAENDERT = false;
    for (auto* button : {editing::buttonDREHLINKSClick, editing::buttonDREHRECHTSClick,
                         editing::button25LINKSClick, editing::button25vorClick}) {
        button(p);
        EXPECT_EQ(article->position(), placed);
        EXPECT_EQ(article->rollAngle(), 0.0f);
    }
    ui["editROTATE"].text = "90";
    ui["editMOVE"].text = "15";
    p.selARTIKEL = nullptr;
    for (auto* button :
         {editing::buttonDREHLINKSClick, editing::buttonDREHRECHTSClick, editing::button25RECHTSClick,
          editing::button25backClick, editing::buttonPAPIERKORBClick}) {
        button(p);
        EXPECT_EQ(article->position(), placed);
    }
    EXPECT_FALSE(p.flagGEAENDERT);
    EXPECT_EQ(p.db().tablePOS.recordCount(), 1);
}

// Centres (130, 30) and (190, 30) lie 30 cm either side of the pivot (160, 30); a turn right puts
// them at (160, 0) and (160, 60), and a second one at (190, 30) and (130, 30).
TEST_F(ToolButtons, GroupTurnsRigidlyAboutThePivotStepByStep) {
    auto* left = plantest::place(p, "U60D6", 100, 0);
    auto* right = plantest::place(p, "U60D6", 160, 0);
    selectGroup({left, right}, 160, 30);
    p.flagGEAENDERT = false;

    editing::buttonDREHRECHTSClick(p);
    // Each group turn is a click followed by its mouse-up, and the test checks the result only
    // after both.
    editing::buttonDREHRECHTSMouseUp(p);
    EXPECT_TRUE(p.flagGEAENDERT);
    EXPECT_EQ(left->rollAngle(), -90.0f);
    EXPECT_EQ(right->rollAngle(), -90.0f);
    expectNear(centreOf(left), {160, 0});   // towards WANDVORN
    expectNear(centreOf(right), {160, 60}); // towards WANDHINTEN
    // After the turn the articles hang under FreeForm1 again, the pivot's own angle is back at 0
    // and their height is unchanged.
    EXPECT_EQ(left->parent(), p.FreeForm1);
    EXPECT_EQ(p.FreeFormGROUP->rollAngle(), 0.0f);
    EXPECT_EQ(left->position().z, 0.0f);
    expectRecorded(left);
    expectRecorded(right);

    editing::buttonDREHRECHTSClick(p);
    editing::buttonDREHRECHTSMouseUp(p);
    EXPECT_EQ(std::abs(left->rollAngle()), 180.0f);
    expectNear(centreOf(left), {190, 30});
    expectNear(centreOf(right), {130, 30});
    expectRecorded(right);

    // The turn-left button has no group case.
    editing::buttonDREHLINKSClick(p);
    expectNear(centreOf(left), {190, 30});
}

// One nudge left and one back move both articles by (-15, -15) and take the pivot from (160, 130)
// to (145, 115).
TEST_F(ToolButtons, GroupNudgeMovesPivotAndArticles) {
    auto* a = plantest::place(p, "U60D6", 100, 100);
    auto* b = plantest::place(p, "U60D6", 200, 100);
    selectGroup({a, b}, 160, 130);
    const glm::vec2 ca = centreOf(a), cb = centreOf(b);
    editing::button25LINKSClick(p);
    editing::button25backClick(p);
    expectNear(centreOf(a), ca + glm::vec2(-15, -15));
    expectNear(centreOf(b), cb + glm::vec2(-15, -15));
    EXPECT_EQ(p.FreeFormGROUP->position(), glm::vec3(145, 0, 115));
    expectRecorded(a);
    expectRecorded(b);
}

// Four articles start in POS and under FreeForm1; the waste bin first deletes the single wall unit
// (down to 3), then the group of two (down to 1). It hides the object panel and clears the
// selection, while the floor stays as the group's only member.
TEST_F(ToolButtons, WasteBinDeletesArticlesWithTheirRecords) {
    auto* single = plantest::place(p, "H60D6", 100, 0, 0, 147);
    auto* a = plantest::place(p, "U60D6", 100, 100);
    auto* b = plantest::place(p, "U60D6", 200, 100);
    const QString kept = a->name;
    plantest::place(p, "U60D6", 300, 100);

    p.selARTIKEL = single;
    p.flagGEAENDERT = false;
    editing::buttonPAPIERKORBClick(p);
    EXPECT_TRUE(p.flagGEAENDERT);
    EXPECT_FALSE(p.selARTIKEL);
    EXPECT_FALSE(ui["panelOBJEKTAKTIV"].visible);
    EXPECT_EQ(p.db().tablePOS.recordCount(), 3);
    EXPECT_EQ(p.FreeForm1->count(), 3);

    selectGroup({a, b}, 160, 130);
    p.flagGEAENDERT = false;
    editing::buttonPAPIERKORBClick(p);
    EXPECT_TRUE(p.flagGEAENDERT);
    EXPECT_EQ(p.db().tablePOS.recordCount(), 1);
    EXPECT_FALSE(p.db().tablePOS.locate("IDENT", kept));
    EXPECT_EQ(p.FreeForm1->count(), 1);
    ASSERT_TRUE(p.selGRUPPE);
    ASSERT_EQ(p.selGRUPPE->size(), 1u); // the floor stays in the group
    EXPECT_EQ(p.selGRUPPE->front().get(), p.BODEN);
}

} // namespace
