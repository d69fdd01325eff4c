// The rules of a check: which participants take part, the group rule, the
// order of the reported pairs, visibility, and a handler that changes the
// scene while the check runs.
#include "kitchen_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace kitchen;
using platform::scene::BoundingKind;
using platform::scene::Box;
using platform::scene::Dummy;
using platform::scene::FreeForm;

namespace {

// A 10 x 10 box at the world origin in x and y spanning zMin..zMax, inside
// a parent of its own (as an article's collision box is).
Box* addBox(SceneObject& root, CollisionManager& manager, const QString& name, float zMin, float zMax,
            int group = 0) {
    // Each box gets its own Dummy holder, so destroying that holder, as some tests below do with
    // parent()->destroy(), removes the box together with it.
    auto* holder = root.add<Dummy>();
    holder->name = name + "_holder";
    auto* box = holder->add<Box>();
    box->name = name;
    box->width = box->height = 10;
    // The box depth is the z span and its centre lies halfway between the bounds, so zMin 5 and
    // zMax 15 give depth 10 centred at z 10, covering z 5..15.
    box->depth = zMax - zMin;
    box->setPosition({0, 0, (zMin + zMax) / 2});
    // Registers the box in the given manager under the given group, which is 0 unless a caller
    // passes another.
    box->addCollision(&manager, BoundingKind::Box, group);
    return box;
}

} // namespace

// A spans z 0..10 and B spans z 5..15, so they overlap whenever the pair is tested. The table
// expects a report when either group is 0 or the two groups differ. It expects none when both
// share the same nonzero group, or when either side is -1, even against 0.
TEST(CheckRules, GroupsDecideWhichPairsAreTested) {
    const struct {
        int group1, group2;
        bool reported;
    } cases[] = {
        {0, 0, true},  {1, 0, true},  {0, 1, true},   {1, 2, true},
        {1, 1, false}, {2, 2, false}, {-1, 0, false}, {0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group1) + " / " + std::to_string(c.group2));
        // Each case uses a fresh manager and root, so registrations from one case never reach the
        // next.
        CollisionManager manager;
        Dummy root;
        addBox(root, manager, "A", 0, 10, c.group1);
        addBox(root, manager, "B", 5, 15, c.group2);
        EXPECT_EQ(collect(manager).size(), c.reported ? 1u : 0u);
    }
}

// collision1 and the extra box sit half a unit apart in x, so their boxes overlap. Manager3 still
// reports no pair between them, because both are in group 1, while each is reported against the
// wall it stands in.
TEST(CheckRules, TemplateOfGroupOneStillMeetsWallsButNotItsOwnGroup) {
    KitchenScene scene;
    scene.collision1->setPosition({-5, 100, 100}); // inside WANDLINKS
    auto* other = scene.root.add<Box>();
    other->name = "group1";
    other->setPosition({-5.5f, 100, 100});
    other->addCollision(&scene.manager3, BoundingKind::Box, 1);
    EXPECT_EQ(sortedLabels(scene.manager3), QStringList({"WANDLINKS | collision1", "WANDLINKS | group1"}));
    // The extra box is registered only in manager3, so manager1 sees just the template meeting the
    // wall.
    EXPECT_EQ(labels(collect(scene.manager1)), QStringList{"WANDLINKS | collision1"});
}

// A and B overlap and form the only expected pair. The 50 cube with Faces bounding would cover
// both of them, but without a mesh it yields no faces and so takes no part.
TEST(CheckRules, ObjectsWithoutGeometryTakeNoPart) {
    CollisionManager manager;
    Dummy root;
    addBox(root, manager, "A", 0, 10);
    addBox(root, manager, "B", 5, 15);
    auto* noMesh = root.add<FreeForm>(); // empty extent
    noMesh->addCollision(&manager, BoundingKind::Box, 0);
    auto* boxAsFaces = root.add<Box>(); // faces bounding, but no mesh
    boxAsFaces->width = boxAsFaces->height = boxAsFaces->depth = 50;
    boxAsFaces->addCollision(&manager, BoundingKind::Faces, 0);
    EXPECT_EQ(labels(collect(manager)), QStringList{"A | B"});
}

// The expected lists show the reporting rules. Pairs come ordered by each box's lower z bound,
// with ties kept in registration order. The box with the smaller lower bound is named first. Spans
// that only touch (10 against 10) are not reported.
TEST(CheckRules, PairsAreReportedOnceSweptAlongDepth) {
    // Boxes given as (name, zMin, zMax), registered in this order.
    struct Span {
        const char* name;
        float zMin, zMax;
    };
    // In "long first box", A stays open from 0 to 100 while B and C start. B ends at 12 before C
    // starts at 50, so B | C is never reported.
    const struct {
        const char* what;
        std::vector<Span> boxes;
        QStringList expected; // in report order
    } cases[] = {
        {"chain", {{"A", 0, 10}, {"B", 9, 19}, {"C", 18, 28}}, {"A | B", "B | C"}},
        {"chain registered backwards", {{"C", 18, 28}, {"B", 9, 19}, {"A", 0, 10}}, {"A | B", "B | C"}},
        {"long first box", {{"A", 0, 100}, {"B", 10, 12}, {"C", 50, 52}}, {"A | B", "A | C"}},
        {"lower bound decides, not the centre", {{"B", 3, 7}, {"A", 0, 40}}, {"A | B"}},
        {"equal lower bounds keep registration order", {{"B", 0, 20}, {"A", 0, 10}}, {"B | A"}},
        {"all in one place",
         {{"A", 0, 10}, {"B", 0, 10}, {"C", 0, 10}, {"D", 0, 10}},
         {"A | B", "A | C", "A | D", "B | C", "B | D", "C | D"}},
        {"touching only", {{"A", 0, 10}, {"B", 10, 20}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CollisionManager manager;
        Dummy root;
        for (const auto& b : c.boxes)
            addBox(root, manager, b.name, b.zMin, b.zMax);
        // labels keeps the report order, so each expected list is compared exactly as it is
        // reported and is not sorted.
        EXPECT_EQ(labels(collect(manager)), c.expected);
    }
}

// The articles stand 59 apart in x and the check expects their collision boxes to overlap. Hiding
// one article, and then the whole root, leaves the single pair in place, so visibility plays no
// part in the check.
TEST(CheckRules, HiddenArticlesCollide) {
    KitchenScene scene;
    scene.addArticle("ARTIKEL_A", 100, 100);
    scene.addArticle("ARTIKEL_B", 159, 100)->visible = false;
    EXPECT_EQ(labels(collect(scene.manager3)), QStringList{"ARTIKEL_A.COLBOX | ARTIKEL_B.COLBOX"});
    scene.root.visible = false;
    EXPECT_EQ(collect(scene.manager3).size(), 1u);
}

TEST(CheckRules, HandlerMayChangeTheSceneWhileTheCheckRuns) {
    // A, B, C overlap each other: the full report is A|B, A|C, B|C.  At the
    // first report the handler acts on the scene; the rest of the check works
    // on the shapes as they were at its start, without the destroyed objects.
    struct Scene {
        // The second manager receives only A and C, further down, so a check on it can report just
        // A | C.
        CollisionManager manager, other;
        Dummy root;
        Box *a, *b, *c;
        QStringList log;
    };
    using Action = std::function<void(Scene&, SceneObject * object1, SceneObject * object2)>;
    const struct {
        const char* what;
        Action action;
        QStringList expected;
    } cases[] = {
        {"move everything away",
         [](Scene& s, SceneObject*, SceneObject*) {
             for (Box* box : {s.a, s.b, s.c})
                 box->setPosition({1000, 1000, 1000});
         },
         {"A | B", "A | C", "B | C"}},
        {"hide everything",
         [](Scene& s, SceneObject*, SceneObject*) { s.root.visible = false; },
         {"A | B", "A | C", "B | C"}},
        {"destroy object2's parent",
         [](Scene&, SceneObject*, SceneObject* o2) { o2->parent()->destroy(); },
         {"A | B", "A | C"}},
        {"destroy object1", [](Scene&, SceneObject* o1, SceneObject*) { o1->destroy(); }, {"A | B", "B | C"}},
        {"unregister object2",
         [](Scene&, SceneObject*, SceneObject* o2) { o2->clearCollisions(); },
         {"A | B", "A | C"}},
        {"another check destroys C",
         [](Scene& s, SceneObject*, SceneObject*) {
             // In this case the nested check on the other manager reports A | C and destroys C.
             // The outer check then drops both A | C and B | C, and the log shows only the two
             // lines.
             s.other.check([&s](SceneObject* o1, SceneObject* o2) {
                 s.log << "other: " + label(o1) + " | " + label(o2);
                 o2->destroy();
             });
         },
         {"A | B", "other: A | C"}},
        {"the same check again destroys B",
         [](Scene& s, SceneObject*, SceneObject*) {
             // In this case the same manager is checked again from inside its own handler. The
             // inner run reports A | B and destroys B there, then reports A | C. Back in the outer
             // run, A | C is still reported, but B | C is gone because B was destroyed.
             s.manager.check([&s](SceneObject* o1, SceneObject* o2) {
                 s.log << "inner: " + label(o1) + " | " + label(o2);
                 if (o2 == s.b)
                     o2->destroy();
             });
         },
         {"A | B", "inner: A | B", "inner: A | C", "A | C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.a = addBox(s.root, s.manager, "A", 0, 10);
        s.b = addBox(s.root, s.manager, "B", 1, 11);
        s.c = addBox(s.root, s.manager, "C", 2, 12);
        s.a->addCollision(&s.other, BoundingKind::Box, 0);
        s.c->addCollision(&s.other, BoundingKind::Box, 0);
        // std::exchange returns true on the first call only, so the action runs on the first pair
        // alone and never again on later pairs.
        bool first = true;
        s.manager.check([&](SceneObject* o1, SceneObject* o2) {
            s.log << label(o1) + " | " + label(o2);
            if (std::exchange(first, false))
                c.action(s, o1, o2);
        });
        EXPECT_EQ(s.log, c.expected);
    }
}

TEST(CheckRules, ManagerAndParticipantsMayGoInEitherOrder) {
    Dummy root;
    auto manager = std::make_unique<CollisionManager>();
    Box* a = addBox(root, *manager, "A", 0, 10);
    Box* b = addBox(root, *manager, "B", 5, 15);
    // Registering A a second time in the same manager changes its bounding to Sphere, without
    // adding a second entry or changing the registration order.
    a->addCollision(manager.get(), BoundingKind::Sphere, 0); // re-registering updates
    EXPECT_EQ(manager->participants(), (std::vector<SceneObject*>{a, b}));
    EXPECT_EQ(a->collisionIn(manager.get())->bounding, BoundingKind::Sphere);

    // Destroying B's holder takes B out of the participants, leaving A alone, so there is no pair
    // to report.
    b->parent()->destroy();
    EXPECT_EQ(manager->participants(), std::vector<SceneObject*>{a});
    EXPECT_TRUE(collect(*manager).empty());

    // Resetting the manager empties A's own list of registrations before A itself is destroyed.
    manager.reset();
    EXPECT_TRUE(a->collisions().empty());
    a->destroy(); // must not reach the destroyed manager
}
