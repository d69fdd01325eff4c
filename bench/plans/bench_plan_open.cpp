// Opening a saved plan of 100 articles on the demo catalog: from the two
// files to the plan view ready (header and positions read and checked,
// room, colours, every article rebuilt and scaled, catalog checks,
// textures, plan mode), without drawing.  Target: 100 ms or less.
#include "plan_fixture.h"

#include "plans/plan_commands.h"
#include "plans/opening/plan_open.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_OpenPlan100Articles(benchmark::State& state) {
    QTemporaryDir dir;
    core::ScriptedUi ui;
    core::Planner p{ui};
    plantest::openPlanner(p);
    // Base units along the walls, wall units above them, some panels.
    const char* numbers[] = {"U60D6", "U60D6", "H60D6", "U60D6", "WELEV10", "NR60", "FL90", "H60D6"};
    for (int i = 0; i < 100; ++i)
        plantest::place(p, numbers[i % 8], float(60 * (i % 7)), float(60 * (i / 7)), 0,
                        numbers[i % 8][0] == 'H' ? 147.0f : 0.0f);
    const QString file = dir.filePath("BENCH.QPL");
    ui.files.push_back(file);
    if (!plans::Speichern1Click(p)) {
        state.SkipWithError("cannot save the plan");
        return;
    }
    for (auto _ : state) {
        if (!plans::openPlan(p, file))
            state.SkipWithError("cannot open the plan");
        state.PauseTiming();
        ui.messages.clear();
        ui.canvasTexts.clear();
        ui.repaints.clear();
        state.ResumeTiming();
    }
    if (p.FreeForm1->count() != 100)
        state.SkipWithError("articles lost");
}
BENCHMARK(BM_OpenPlan100Articles)->Unit(benchmark::kMillisecond);

} // namespace
