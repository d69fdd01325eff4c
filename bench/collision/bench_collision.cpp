// Speed of the collision checks that run at every mouse move and release:
// the collision warning over 200 articles with walls and ceiling, and the
// object snap over their 400 connection points.  Target: a check well under
// half a millisecond.
#include "platform/collision/collision_manager.h"
#include "platform/scene/kinds.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using namespace platform::scene;
using platform::collision::CollisionManager;

// Gives an object direction (0, 1, 0) and up (0, 0, −1); the ceiling, the container, every box and
// every point cylinder below get this same frame.
void planFrame(SceneObject* o) {
    o->setDirection({0, 1, 0});
    o->setUp({0, 0, -1});
}

// A 900 x 900 x 250 room with 200 articles scattered over it (some turned,
// some wall units, a few taller than the room), registered as the planner
// registers them.
struct Kitchen {
    // Each wall is 15 thick and centred 7.5 outside the 0..W or 0..D edge, so its inner face lies
    // exactly on the room boundary.
    static constexpr float W = 900, D = 900, H = 250;
    // The four walls are registered in both managers, the ceiling only in warning, article boxes
    // in warning and point cylinders in snap.
    CollisionManager warning, snap;
    Dummy root;
    int articles = 0;

    Kitchen() {
        const struct {
            glm::vec3 size, centre;
        } walls[] = {{{W, H, 15}, {W / 2, H / 2, -7.5f}},
                     {{W, H, 15}, {W / 2, H / 2, D + 7.5f}},
                     {{15, H, D}, {-7.5f, H / 2, D / 2}},
                     {{15, H, D}, {W + 7.5f, H / 2, D / 2}}};
        for (const auto& w : walls) {
            auto* box = root.add<Box>();
            box->width = w.size.x;
            box->height = w.size.y;
            box->depth = w.size.z;
            box->setPosition(w.centre);
            box->addCollision(&warning, BoundingKind::Box, 0);
            box->addCollision(&snap, BoundingKind::Box, 0);
        }
        // A 100 × 100 tile at height 250, scaled by W/100 = 9 and D/100 = 9, covers the whole 900
        // × 900 ceiling and is checked by its faces.
        auto tile = std::make_shared<platform::media::MeshData>();
        tile->objects.resize(1);
        tile->objects[0].positions = {{0, 0, 250}, {100, 0, 250}, {100, -100, 250}, {0, -100, 250}};
        tile->objects[0].indices = {0, 1, 2, 0, 2, 3};
        tile->min = {0, -100, 250};
        tile->max = {100, 0, 250};
        auto* ceiling = root.add<FreeForm>();
        planFrame(ceiling);
        ceiling->setMesh(tile);
        ceiling->setScale({W / 100, D / 100, 1});
        ceiling->addCollision(&warning, BoundingKind::Faces, 0);

        // These two boxes serve as templates: each article box copies collision1's registration
        // and each point copies collision2's through copyCollisionsFrom.
        auto* collision1 = root.add<Box>();
        collision1->setPosition({-1, -1, -1});
        collision1->addCollision(&warning, BoundingKind::Box, 1);
        auto* collision2 = root.add<Box>();
        collision2->setPosition({-1, -1, -1});
        collision2->addCollision(&snap, BoundingKind::Sphere, 0);

        auto* container = root.add<FreeForm>();
        planFrame(container);
        // The fixed seed gives the same layout on every run; next(n) takes the higher bits of the
        // state and returns 0..n−1.
        uint32_t seed = 12345;
        const auto next = [&seed](uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        const float rolls[] = {0, 90, 180, -90, 45};
        for (int i = 0; i < 200; ++i) {
            // Width is 30 + 15·{0..4}, that is 30 to 90. When i%3 is 0 the article is a wall unit,
            // 35 deep and 72 high at z = 140; otherwise it is 60 deep and 85 high. Every 17th is
            // 260 high, above H; i = 0 is both a wall unit and 260 high.
            const float width = 30.0f + 15.0f * static_cast<float>(next(5)), depth = i % 3 ? 60.0f : 35.0f;
            const float height = i % 17 == 0 ? 260.0f : (i % 3 ? 85.0f : 72.0f), z = i % 3 ? 0.0f : 140.0f;
            auto* article = container->add<FreeForm>();
            auto* box = article->add<Box>();
            planFrame(box);
            // The position uses the full size while the box is 0.3 smaller, so the box sits
            // centred with a 0.15 gap inside each nominal face.
            box->width = width - 0.3f;
            box->height = height - 0.3f;
            box->depth = depth - 0.3f;
            box->setPosition({width / 2, -depth / 2, height / 2});
            box->copyCollisionsFrom(*collision1);
            // Two points per article, at its left and right edge, give the 400 snap points.
            for (float px : {0.0f, width}) {
                auto* point = article->add<Cylinder>();
                planFrame(point);
                point->topRadius = point->bottomRadius = 2;
                point->height = 2000;
                point->setPosition({px, 0, 0});
                point->copyCollisionsFrom(*collision2);
            }
            article->setPosition({static_cast<float>(next(840)), -static_cast<float>(next(840)), z});
            article->setRollAngle(rolls[next(5)]);
            ++articles;
        }
    }
};

// The member pointer lets one body time either manager. The kitchen is built before the timed
// loop, and pairs is reset each pass, so the counter shows the pair count of the last check.
void runCheck(benchmark::State& state, CollisionManager Kitchen::*manager) {
    Kitchen kitchen;
    int64_t pairs = 0;
    for (auto _ : state) {
        pairs = 0;
        (kitchen.*manager).check([&pairs](SceneObject*, SceneObject*) { ++pairs; });
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["participants"] = static_cast<double>((kitchen.*manager).participants().size());
    state.counters["pairs"] = static_cast<double>(pairs);
}

void BM_CollisionWarning200Articles(benchmark::State& state) {
    runCheck(state, &Kitchen::warning);
}
void BM_ObjectSnap400Points(benchmark::State& state) {
    runCheck(state, &Kitchen::snap);
}

} // namespace

BENCHMARK(BM_CollisionWarning200Articles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectSnap400Points)->Unit(benchmark::kMicrosecond);
