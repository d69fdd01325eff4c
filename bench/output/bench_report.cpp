// "Drucken" on a 60-article plan: the report filled (catalog pictures,
// colour lines, the list), the 3D and the plan picture drawn off-screen at
// 200 dots per inch, the pages laid out and written as a PDF.  Target:
// 1.5 s or less on llvmpipe.
#include "plan_fixture.h"

#include "materials/start_textures.h"
#include "output/report_filling.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/report/report_output.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_ArticleReport60Articles(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_report";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    core::ScriptedUi ui;
    core::Planner p{ui};
    plantest::openPlanner(p);
    materials::loadStartTextures(p);
    ui["viewer3D"].geometry = QRect(0, 40, 1024, 730);
    // Base units along the walls, wall units above them, tall units.
    const char* numbers[] = {"U60D6", "U45D6", "H60D6", "U60SD6T", "U60D6", "H60D6"};
    for (int i = 0; i < 60; ++i)
        plantest::place(p, numbers[i % 6], float(30 + 60 * (i % 7)), float(60 + 50 * (i / 7)), 0,
                        numbers[i % 6][0] == 'H' ? 147.0f : 0.0f);

    platform::render::OffscreenRenderer renderer;
    if (!renderer.isValid()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    output::OutputPort port;
    port.picture = [&](const QString& viewer, QSize size) {
        platform::render::View view;
        view.root = &p.GLScene1;
        view.settings.library = &p.matlibGLOBAL;
        view.settings.samples = 0; // as the shell draws pictures for the page
        if (viewer == "viewerAUF") {
            view.camera = p.camAUF;
            view.settings.viewLight = 0.5f;
        } else {
            view.camera = p.cam3D;
            view.settings.ambient = {1, 1, 1, 1};
        }
        return renderer.render(view, size);
    };
    port.viewerSize = [&](const QString& viewer) { return ui[viewer].geometry.size(); };
    const QString file = dir.filePath("bericht.pdf");
    int lines = 0;
    port.preview = [&](platform::report::Report& report) {
        lines = static_cast<int>(report.object("frARTIKEL").lines.size());
        platform::report::writePdf(platform::report::layoutReport(report), file);
    };
    for (auto _ : state)
        output::buttonARTIKELLISTEClick(p, port);
    if (lines != 60)
        state.SkipWithError("articles missing from the list");
    state.counters["PDF_kB"] = static_cast<double>(QFileInfo(file).size()) / 1024.0;
}
BENCHMARK(BM_ArticleReport60Articles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
