// Front change (FRONTWECHSEL1 + FRONTWECHSEL2), handle change (GRIFFWECHSEL)
// and matching surroundings on a kitchen of 60 cabinets of the demo
// catalog, without drawing.  Targets: 30 ms, 30 ms and 50 ms.  Caches are
// warm (the cabinets were built), as in a running planner; the counter
// picturesAdded tells how many pictures joined the picture cache during the
// timed runs (0: every texture was decoded once and is shared).
#include "designed_ui.h"
#include "plan_fixture.h"

#include "catalog/catalog_access.h"
#include "materials/fronts_and_handles.h"
#include "materials/surroundings.h"

#include <benchmark/benchmark.h>

namespace {

struct Kitchen {
    Kitchen() {
        plantest::openPlanner(p);
        // Base units with doors, drawers and glass, wall units above.
        const char* numbers[] = {"U60SD6", "U45D6", "U60L6", "U60G6", "H60D7", "H45D7"};
        for (int i = 0; i < 60; ++i)
            plantest::place(p, numbers[i % 6], float(60 * (i % 10)), float(70 * (i / 10)), 0,
                            numbers[i % 6][0] == 'H' ? 147.0f : 0.0f);
        // Every second cabinet wears front 2.
        auto& pos = p.db().tablePOS;
        for (int i = 0; i < p.FreeForm1->count(); i += 2)
            if (pos.locate("IDENT", p.FreeForm1->child(i)->name)) {
                pos.edit();
                pos.setValue("FRONTNR", 2);
                pos.post();
            }
    }
    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

size_t decodedPictures(core::Planner& p) { return p.db().textureCache.size(); }

// Alternates between two fronts of the classes that do the most work:
// class 2 (cut textures by width) and class 5 (grooved meshes, cut by
// height), with glass of the RANCH type.
void BM_FrontChange60Cabinets(benchmark::State& state) {
    Kitchen k;
    auto& p = k.p;
    const auto front = [&p](bool a) {
        p.curFRONT = a ? "F421" : "F730";
        p.curSTRECKART = a ? 2 : 5;
        p.curFRONTART = a ? "RANCH" : "LOOK";
        p.curFRONT2 = a ? "F740" : "F515";
        p.curSTRECKART2 = a ? 2 : 1;
        p.curFRONTART2 = a ? "LOOK" : "RANCH";
        materials::FRONTWECHSEL1(p);
        materials::FRONTWECHSEL2(p);
    };
    front(true);
    front(false);
    const size_t before = decodedPictures(p);
    bool a = true;
    for (auto _ : state) {
        front(a);
        a = !a;
    }
    state.counters["picturesAdded"] = static_cast<double>(decodedPictures(p) - before);
}
BENCHMARK(BM_FrontChange60Cabinets)->Unit(benchmark::kMillisecond);

void BM_HandleChange60Cabinets(benchmark::State& state) {
    Kitchen k;
    auto& p = k.p;
    const char* codes[] = {"G550", "G127s", "G137", "G540"};
    for (const char* c : codes) {
        p.curGRIFF = c;
        materials::GRIFFWECHSEL(p, p.curGRIFF);
    }
    const size_t before = decodedPictures(p);
    int i = 0;
    for (auto _ : state) {
        p.curGRIFF = codes[i++ % 4];
        materials::GRIFFWECHSEL(p, p.curGRIFF);
    }
    state.counters["picturesAdded"] = static_cast<double>(decodedPictures(p) - before);
}
BENCHMARK(BM_HandleChange60Cabinets)->Unit(benchmark::kMillisecond);

void BM_MatchingSurroundings60Cabinets(benchmark::State& state) {
    Kitchen k;
    auto& p = k.p;
    const char* fronts[] = {"F610", "F978", "F421"};
    for (const char* f : fronts) {
        p.curFRONT = f;
        materials::PassendeUmfeldfarbenzurFront1Click(p);
    }
    const size_t before = decodedPictures(p);
    int i = 0;
    for (auto _ : state) {
        p.curFRONT = fronts[i++ % 3];
        materials::PassendeUmfeldfarbenzurFront1Click(p);
    }
    state.counters["picturesAdded"] = static_cast<double>(decodedPictures(p) - before);
}
BENCHMARK(BM_MatchingSurroundings60Cabinets)->Unit(benchmark::kMillisecond);

} // namespace
