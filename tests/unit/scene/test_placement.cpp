// Placement conventions the planner relies on: the plan frame, lifting and
// sliding of turned articles, turning about the centre, angle arithmetic.
#include "platform/scene/kinds.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

using namespace platform::scene;

namespace {

void expectVec(const glm::vec3& actual, const glm::vec3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
    EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}

// The article container: direction (0,1,0), up (0,0,-1).
Dummy* makePlanFrame(SceneObject& root) {
    auto* frame = root.add<Dummy>();
    frame->setDirection({0, 1, 0});
    frame->setUp({0, 0, -1});
    return frame;
}

} // namespace

TEST(Placement, PlanFrameMapsLocalXyzToWorldXZMinusY) {
    Dummy root;
    SceneObject* frame = makePlanFrame(root);
    expectVec(frame->rightVector(), {1, 0, 0});
    const struct {
        glm::vec3 local, world;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{100, 0, 0}, {100, 0, 0}},
        {{0, -30, 0}, {0, 0, 30}},   // y = -d: thirty centimetres into the room
        {{0, 0, 85}, {0, 85, 0}},    // z is the height
        {{12, -34, 56}, {12, 56, 34}},
    };
    for (const auto& c : cases) {
        auto* probe = frame->add<Dummy>();
        probe->setPosition(c.local);
        expectVec(probe->absolutePosition(), c.world);
        probe->destroy();
    }
}

TEST(Placement, TurnedArticleLiftsAndSlidesTowardsTheRightWalls) {
    // Turn angle (roll about the vertical), then where lifting and sliding
    // move the article, in room coordinates (x, d).
    const struct {
        float turn;
        glm::vec2 liftTo, slideTo;
    } cases[] = {
        {0, {0, -1}, {-1, 0}},    // back to WANDVORN: lift -> smaller d, slide -> smaller x
        {90, {-1, 0}, {0, 1}},    // back to WANDLINKS
        {180, {0, 1}, {1, 0}},    // back to WANDHINTEN
        {-180, {0, 1}, {1, 0}},
        {-90, {1, 0}, {0, -1}},   // back to WANDRECHTS
    };
    Dummy root;
    SceneObject* frame = makePlanFrame(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        auto* article = frame->add<Dummy>();
        article->setPosition({200, -200, 0});
        article->setRollAngle(c.turn);
        const glm::vec3 start = article->absolutePosition();
        article->lift(10);
        glm::vec3 p = article->absolutePosition();
        EXPECT_NEAR((p.x - start.x) / 10, c.liftTo.x, 1e-5);
        EXPECT_NEAR((p.z - start.z) / 10, c.liftTo.y, 1e-5);
        EXPECT_NEAR(p.y, start.y, 1e-5);
        article->setPosition({200, -200, 0});
        article->slide(10);
        p = article->absolutePosition();
        EXPECT_NEAR((p.x - start.x) / 10, c.slideTo.x, 1e-5);
        EXPECT_NEAR((p.z - start.z) / 10, c.slideTo.y, 1e-5);
        EXPECT_NEAR(p.y, start.y, 1e-5);
        article->destroy();
    }
}

TEST(Placement, TurningAboutTheCentreKeepsTheCentre) {
    // A 60 x 60 cabinet, turn 0, origin at (100, d = 0), turned right by 90.
    Dummy root;
    SceneObject* frame = makePlanFrame(root);
    auto* cabinet = frame->add<Dummy>();
    cabinet->setPosition({100, 0, 0});
    const float w = 60, t = 60;
    cabinet->slide(-w / 2);
    cabinet->lift(-t / 2);
    cabinet->setRollAngle(cabinet->rollAngle() - 90);
    cabinet->slide(w / 2);
    cabinet->lift(t / 2);
    EXPECT_FLOAT_EQ(cabinet->rollAngle(), -90);
    // The body spans X 0..60, Y 0..-60 in the article frame; its centre:
    const glm::vec3 centre = cabinet->localToAbsolute({w / 2, -t / 2, 0});
    EXPECT_NEAR(centre.x, 130, 1e-4);
    EXPECT_NEAR(centre.z, 30, 1e-4); // d
    // Quarter turns stay exact, which the position truncation relies on.
    EXPECT_EQ(cabinet->position().x, 160.0f);
    EXPECT_EQ(cabinet->position().y, 0.0f);
}

TEST(Placement, AnglesAddExactlyAndAreNormalised) {
    Dummy a, b;
    for (int i = 0; i < 4; ++i)
        a.setRollAngle(a.rollAngle() + 22.5f);
    b.setRollAngle(90);
    EXPECT_EQ(a.rollAngle(), 90.0f);
    expectVec(a.up(), b.up(), 1e-6f);

    const struct {
        float in, out;
    } cases[] = {{190, -170}, {-190, 170}, {180, 180}, {-180, -180}, {360, 0}, {450, 90}, {-270, 90}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(normalizeAngle(c.in), c.out) << c.in;

    Dummy c;
    c.setTurnAngle(170);
    c.setTurnAngle(c.turnAngle() + 20);
    EXPECT_FLOAT_EQ(c.turnAngle(), -170);
}

TEST(Placement, TurnRollPitchRotateAboutTheirAxes) {
    // Turning about up (Y): +90 turns the direction (0,0,1) to (1,0,0).
    Dummy t;
    t.setTurnAngle(90);
    expectVec(t.direction(), {1, 0, 0});
    expectVec(t.up(), {0, 1, 0});
    // Rolling about the direction (Z): +90 turns up (0,1,0) to (-1,0,0).
    Dummy r;
    r.setRollAngle(90);
    expectVec(r.up(), {-1, 0, 0});
    expectVec(r.direction(), {0, 0, 1});
    // Pitching raises the direction for positive angles: -60 looks down.
    Dummy p;
    p.setPitchAngle(-60);
    expectVec(p.direction(), {0, -0.8660254f, 0.5f});
    EXPECT_NEAR(glm::dot(p.direction(), p.up()), 0, 1e-6);
    // Setting an angle rotates from the stored one: setting the same angle again does nothing.
    p.setPitchAngle(-60);
    expectVec(p.direction(), {0, -0.8660254f, 0.5f});
}

TEST(Placement, ScaleAndMoveAndAbsolutePosition) {
    Dummy root;
    auto* parent = root.add<Dummy>();
    parent->setPosition({10, 0, 0});
    parent->setScale({2, 1, 1});
    auto* child = parent->add<Dummy>();
    child->setPosition({5, 1, 0});
    expectVec(child->absolutePosition(), {20, 1, 0});
    child->setAbsolutePosition({30, 2, 3});
    expectVec(child->position(), {10, 2, 3});
    child->move(4); // along (0,0,1)
    expectVec(child->position(), {10, 2, 7});
    // Setting the direction keeps the frame orthonormal.
    child->setDirection({1, 1, 0});
    EXPECT_NEAR(glm::dot(child->direction(), child->up()), 0, 1e-6);
    EXPECT_NEAR(glm::length(child->up()), 1, 1e-6);
}
