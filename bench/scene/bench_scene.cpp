// Scene-graph speed: absolute transforms of 5,000 objects, a plan-view
// pick among 200 articles (target: at most 1 ms) and a 3D-view pick among
// 60 cabinets of 15 drawn parts each (target: at most 2 ms).
#include "platform/pick/picker.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

using namespace platform::scene;

namespace {

// 200 articles in the plan frame, each with a body box and hidden parts.
struct Kitchen {
    Dummy root;
    Camera* cam = nullptr;
    Dummy* container = nullptr;

    explicit Kitchen(int articles, int partsPerArticle) {
        auto* floor = root.add<Box>();
        floor->name = "BODEN";
        floor->faces = Box::PosY;
        floor->width = floor->depth = 900;
        floor->setPosition({450, 0, 450});
        container = root.add<Dummy>();
        container->setDirection({0, 1, 0});
        container->setUp({0, 0, -1});
        for (int i = 0; i < articles; ++i) {
            auto* a = container->add<Dummy>();
            a->name = QString("ARTIKEL_U60_%1").arg(1001 + i);
            a->setPosition({static_cast<float>(i % 14) * 62.0f, -static_cast<float>(i / 14) * 62.0f, 0});
            a->setRollAngle(static_cast<float>((i % 4) * 90));
            auto* body = a->add<Box>();
            body->setDirection({0, 1, 0});
            body->setUp({0, 0, -1});
            body->width = 60;
            body->depth = 60;
            body->height = 85;
            body->setPosition({30, -30, 42.5f});
            for (int p = 0; p < partsPerArticle; ++p) {
                auto* part = a->add<Box>();
                part->visible = false;
                part->setPosition({static_cast<float>(p), 0, 0});
            }
        }
        cam = root.add<Camera>();
        cam->style = Camera::Style::Orthogonal;
        cam->focalLength = 0.16f;
        cam->sceneScale = 450.0f / 900.0f - 0.07f;
        cam->depthOfView = 10000;
        cam->setPosition({450, 9000, 450});
        cam->setDirection({0, -1, 0});
        cam->setUp({0, 0, -1});
    }
};

void sumPositions(const SceneObject& o, glm::vec3& acc) {
    acc += glm::vec3(o.absoluteMatrix()[3]);
    for (int i = 0; i < o.count(); ++i)
        sumPositions(*o.child(i), acc);
}

void BM_AbsoluteTransforms5000(benchmark::State& state) {
    Kitchen k(250, 18); // 250 x (1 + 1 + 18) = 5,000 objects
    for (auto _ : state) {
        glm::vec3 acc(0.0f);
        sumPositions(*k.container, acc);
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_AbsoluteTransforms5000)->Unit(benchmark::kMicrosecond);

void BM_PlanPick200Articles(benchmark::State& state) {
    Kitchen k(200, 15);
    const ViewSize view{800, 700};
    int i = 0;
    for (auto _ : state) {
        auto* hit = platform::pick::pickObject(k.root, *k.cam, view, 100 + (i * 37) % 600, 100 + (i * 53) % 500);
        benchmark::DoNotOptimize(hit);
        ++i;
    }
}
BENCHMARK(BM_PlanPick200Articles)->Unit(benchmark::kMicrosecond);

// The photo look: the article's shape is not drawn, its 15 parts are
// (carcase sides, shelves and fronts as thin boxes), seen in perspective
// from the room's front at eye height.
void BM_3DPick60Cabinets15Parts(benchmark::State& state) {
    Kitchen k(60, 15);
    for (int i = 0; i < k.container->count(); ++i) {
        SceneObject* article = k.container->child(i);
        article->child(0)->visible = false;
        for (int p = 1; p < article->count(); ++p) {
            auto* part = static_cast<Box*>(article->child(p));
            part->visible = true;
            part->setDirection({0, 1, 0});
            part->setUp({0, 0, -1});
            part->width = 58;
            part->height = 2;
            part->depth = 5;
            part->setPosition({30, -4.0f * static_cast<float>(p), 5.5f * static_cast<float>(p)});
        }
    }
    k.cam->style = Camera::Style::Perspective;
    k.cam->focalLength = 60;
    k.cam->sceneScale = 1;
    k.cam->setPosition({430, 160, 700});
    k.cam->setUp({0, 1, 0});
    k.cam->setDirection(glm::normalize(glm::vec3(0, -0.25f, -1)));
    const ViewSize view{1024, 730};
    int i = 0;
    for (auto _ : state) {
        auto* hit = platform::pick::pickObject(k.root, *k.cam, view, 50 + (i * 37) % 900, 50 + (i * 53) % 600);
        benchmark::DoNotOptimize(hit);
        ++i;
    }
}
BENCHMARK(BM_3DPick60Cabinets15Parts)->Unit(benchmark::kMicrosecond);

} // namespace
