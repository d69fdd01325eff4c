// Article assembly from the test catalog: one base cabinet of 15 parts with
// empty caches (every mesh and picture read and decoded) and with warm
// caches, and a kitchen of 100 articles built from their numbers.
#include "articles/article_assembly.h"
#include "demo_catalog.h"

#include <benchmark/benchmark.h>

namespace {

struct Bench {
    Bench() { plannertest::DemoCatalog::shared().open(p); }
    core::ScriptedUi ui;
    core::Planner p{ui};
};

void BM_BaseCabinetColdCache(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.p.db().meshCache.clear();
        b.p.db().textureCache.clear();
        state.ResumeTiming();
        auto* article = articles::LADEARTIKEL(b.p, "U60", true, 100, 100, 0, 0);
        state.PauseTiming();
        article->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BaseCabinetColdCache)->Unit(benchmark::kMillisecond);

void BM_BaseCabinetWarmCache(benchmark::State& state) {
    Bench b;
    articles::LADEARTIKEL(b.p, "U60", true, 100, 100, 0, 0)->destroy();
    for (auto _ : state) {
        auto* article = articles::LADEARTIKEL(b.p, "U60", true, 100, 100, 0, 0);
        state.PauseTiming();
        article->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BaseCabinetWarmCache)->Unit(benchmark::kMillisecond);

void BM_Kitchen100Articles(benchmark::State& state) {
    Bench b;
    const char* numbers[] = {"U60", "UP300", "EHERD60", "xxWANGE", "yySBLENDE", "WELE60", "FENSTER90"};
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            articles::LADEARTIKEL(b.p, numbers[i % 7], false, float(60 * (i % 8)), float(60 * (i / 8)), 0, 0);
        state.PauseTiming();
        b.p.FreeForm1->destroyChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Kitchen100Articles)->Unit(benchmark::kMillisecond);

} // namespace
