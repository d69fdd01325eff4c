// Undo and redo in a plan of 100 articles on the demo catalog, without
// drawing (target: 50 ms or less per step), the snapshot taken after an
// action, and the memory 100 steps of that plan keep (target: 20 MB or
// less, reported as the counter "MB_100_steps").
#include "plan_fixture.h"

#include "editing/property_panel.h"
#include "undo/undo_history.h"

#include <benchmark/benchmark.h>

namespace {

struct Plan100 {
    core::ScriptedUi ui;
    core::Planner p{ui};
    undo::UndoHistory history;
    Plan100() {
        plantest::openPlanner(p);
        const char* numbers[] = {"U60D6", "U60D6", "H60D6", "U60D6", "WELEV10", "NR60", "FL90", "H60D6"};
        for (int i = 0; i < 100; ++i)
            plantest::place(p, numbers[i % 8], float(60 * (i % 7)), float(60 * (i / 7)), 0,
                            numbers[i % 8][0] == 'H' ? 147.0f : 0.0f);
        p.flagGEAENDERT = true;
        history.reset(p);
    }
    // One move of the last placed article, as the panel does it.
    void move(int step) {
        p.selARTIKEL = p.FreeForm1->child(p.FreeForm1->count() - 1);
        p.ui["editXPOS"].value = 100 + step;
        editing::editXPOSChange(p);
    }
    void clear() {
        ui.messages.clear();
        ui.canvasTexts.clear();
        ui.repaints.clear();
    }
};

void BM_UndoRedo100Articles(benchmark::State& state) {
    Plan100 plan;
    plan.move(1);
    plan.history.record(plan.p);
    bool back = true;
    for (auto _ : state) {
        if (!(back ? plan.history.undo(plan.p) : plan.history.redo(plan.p)))
            state.SkipWithError("step failed");
        back = !back;
        state.PauseTiming();
        plan.clear();
        state.ResumeTiming();
    }
    if (plan.p.FreeForm1->count() != 100)
        state.SkipWithError("articles lost");
}
BENCHMARK(BM_UndoRedo100Articles)->Unit(benchmark::kMillisecond);

void BM_SnapshotAfterAction100Articles(benchmark::State& state) {
    Plan100 plan;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plan.move(++step % 50);
        state.ResumeTiming();
        plan.history.record(plan.p);
    }
}
BENCHMARK(BM_SnapshotAfterAction100Articles)->Unit(benchmark::kMillisecond);

void BM_Memory100Steps(benchmark::State& state) {
    Plan100 plan;
    for (auto _ : state) {
        state.PauseTiming();
        plan.history.reset(plan.p);
        state.ResumeTiming();
        for (int i = 1; i <= 100; ++i) {
            plan.move(i);
            plan.history.record(plan.p);
        }
    }
    if (plan.history.steps() != 100)
        state.SkipWithError("steps lost");
    state.counters["MB_100_steps"] = static_cast<double>(plan.history.memoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Memory100Steps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
