// Scene-graph speed: absolute transforms of 5,000 objects and a plan-view
// pick among 200 articles (target: at most 1 ms).
#include "platform/pick/picker.h"

#include <benchmark/benchmark.h>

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

} // namespace
