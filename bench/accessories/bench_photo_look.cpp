// The photo look of a kitchen of 60 cabinets on the demo catalog: 30 base
// units with plinth and worktop overhangs (every fifth plinth switched
// off) under 30 wall units with cornice and pelmet.  Rebuilt: cornices and
// pelmets destroyed and built again in the plan's style, fronts applied,
// every pass run, as after a change; unchanged: the passes alone.
// Target for the rebuild: 30 ms or less.
#include "plan_fixture.h"

#include "views/photo_mode.h"
#include "views/plan_mode.h"
#include "views/view_modes.h"

#include <benchmark/benchmark.h>

namespace {

struct Kitchen {
    Kitchen() {
        plantest::openPlanner(p);
        auto& pos = p.db().tablePOS;
        for (int i = 0; i < 30; ++i) {
            const float x = float(60 * (i % 10)), d = float(100 * (i / 10));
            auto* base = plantest::place(p, "U60D6", x, d);
            pos.locate("IDENT", base->name);
            pos.edit();
            pos.setValue("APLLINKS", i % 10 == 0 ? 2.0 : 0.0);
            pos.setValue("APLRECHTS", i % 10 == 9 ? 3.0 : 0.0);
            pos.setValue("APLHINTEN", 1.0);
            pos.setValue("SOCKELHINTEN", 5.0);
            pos.setValue("SOCKEL", i % 5 == 0 ? 0 : 1);
            pos.post();
            plantest::place(p, "H60D6", x, d, 0, 160);
        }
        p.curKRANZ = "80";
    }
    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

void BM_PhotoLook60CabinetsRebuilt(benchmark::State& state) {
    Kitchen k;
    for (auto _ : state) {
        k.p.flagNEUBERECHNEN = true;
        views::PHOTOMODUS(k.p);
    }
    int pieces = 0;
    for (int i = 0; i < k.p.FreeForm1->count(); ++i)
        pieces += k.p.FreeForm1->child(i)->findChild("KRANZ") ? 1 : 0;
    if (pieces != 30)
        state.SkipWithError("cornices missing");
}
BENCHMARK(BM_PhotoLook60CabinetsRebuilt)->Unit(benchmark::kMillisecond);

void BM_PhotoLook60CabinetsUnchanged(benchmark::State& state) {
    Kitchen k;
    views::PHOTOMODUS(k.p);
    for (auto _ : state) {
        k.p.flagNEUBERECHNEN = false;
        views::PHOTOMODUS(k.p);
    }
}
BENCHMARK(BM_PhotoLook60CabinetsUnchanged)->Unit(benchmark::kMillisecond);

// The switch from the plan view to the 3D view up to the photo look done
// (everything but drawing the first frame).
void BM_PlanTo3DView60Cabinets(benchmark::State& state) {
    Kitchen k;
    for (auto _ : state) {
        state.PauseTiming();
        views::buttonPLANENClick(k.p);
        k.p.flagNEUBERECHNEN = true;
        state.ResumeTiming();
        views::button3DClick(k.p);
    }
}
BENCHMARK(BM_PlanTo3DView60Cabinets)->Unit(benchmark::kMillisecond);

} // namespace
