// "3D-Modell exportieren…" on a 60-cabinet plan shown in the 3D view: the
// scene walked into a model (pictures stored once, catalog JPEGs as they
// are) and the files written.  Target: 1 s or less, the .glb 15 MB or less.
#include "plan_fixture.h"

#include "materials/start_textures.h"
#include "output/model_export.h"
#include "views/view_modes.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void exportSixtyCabinets(benchmark::State& state, const char* fileName) {
    static int argc = 1;
    static char name[] = "bench_model_export";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    core::ScriptedUi ui;
    core::Planner p{ui};
    plantest::openPlanner(p);
    materials::loadStartTextures(p);
    // Base units along the walls, wall units above them, tall units.
    const char* numbers[] = {"U60D6", "U45D6", "H60D6", "U60SD6T", "U60D6", "H60D6"};
    for (int i = 0; i < 60; ++i)
        plantest::place(p, numbers[i % 6], float(30 + 60 * (i % 7)), float(60 + 50 * (i / 7)), 0,
                        numbers[i % 6][0] == 'H' ? 147.0f : 0.0f);
    views::button3DClick(p);
    const QString file = dir.filePath(QString::fromLatin1(fileName));
    for (auto _ : state)
        if (!output::exportKitchenModel(p, file))
            state.SkipWithError("export failed");
    const auto model = output::kitchenModel(p);
    state.counters["nodes"] = static_cast<double>(model.nodes.size());
    state.counters["pictures"] = static_cast<double>(model.pictures.size());
    state.counters["file_MB"] = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
}

void BM_ExportGlb60Cabinets(benchmark::State& state) { exportSixtyCabinets(state, "kueche.glb"); }
void BM_ExportObj60Cabinets(benchmark::State& state) { exportSixtyCabinets(state, "kueche.obj"); }
BENCHMARK(BM_ExportGlb60Cabinets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ExportObj60Cabinets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
