// Plan-view editing with 100 articles: one drag step (the move handler with
// the wall-turning and connection-point checks, the repaint request and the
// wall distances; no drawing) and one rubber-band step (deselect, pick the
// rectangle, colour the group).  3D-view editing with the same kitchen: one
// step of the side buttons and one walking step of the viewpoint (target
// for both: at most 1 ms without the GPU).
#include "articles/article_assembly.h"
#include "editing/plan_mouse.h"
#include "plan_view_setup.h"
#include "plans/plan_records.h"
#include "room/room_generation.h"
#include "views/edit3d.h"

#include <benchmark/benchmark.h>

namespace {

using editing::HeldSet;
using editing::MouseButton;
using editingtest::kView;

// A 900 x 900 room with 10 x 10 base units 85 cm apart.
struct Kitchen {
    core::ScriptedUi ui;
    core::Planner p{ui};
    Kitchen() {
        editingtest::openPlanView(p);
        for (const char* field : {"editRAUMBREITE", "editRAUMTIEFE"})
            ui[field].text = "900";
        room::GENERIERERAUM(p);
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) {
                articles::LADEARTIKEL(p, "U60", false, 20.0f + 85 * col, 20.0f + 85 * row, 0, 0);
                plans::generatePOS(p);
            }
    }
    QPoint pixelOf(float x, float d) const {
        const glm::vec3 w = platform::scene::worldToWindow(*p.camAUF, kView, {x, 0, d});
        return {static_cast<int>(w.x), kView.height - 1 - static_cast<int>(w.y)};
    }
};

void BM_DragStep(benchmark::State& state) {
    Kitchen k;
    const QPoint at = k.pixelOf(20 + 85 * 4 + 30, 20 + 85 * 4 + 28);
    editing::viewerAUFMouseMove(k.p, {}, at.x(), at.y(), kView);
    editing::viewerAUFMouseDown(k.p, MouseButton::Left, {.left = true}, at.x(), at.y(), kView);
    int i = 0;
    for (auto _ : state) {
        const int x = at.x() + (++i % 2);
        editing::viewerAUFMouseMove(k.p, {.left = true}, x, at.y(), kView);
    }
    if (!k.p.flagBEWEGT)
        state.SkipWithError("the article did not move");
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_RubberBandStep(benchmark::State& state) {
    Kitchen k;
    const QPoint from = k.pixelOf(5, 5), to = k.pixelOf(440, 440);
    editing::viewerAUFMouseMove(k.p, {}, from.x(), from.y(), kView);
    editing::viewerAUFMouseDown(k.p, MouseButton::Left, {.left = true}, from.x(), from.y(), kView);
    int i = 0;
    for (auto _ : state) {
        const int x = to.x() + (++i % 2);
        editing::viewerAUFMouseMove(k.p, {.left = true}, x, to.y(), kView);
    }
    if (!k.p.selGRUPPE || k.p.selGRUPPE->size() < 25)
        state.SkipWithError("the band selected too little");
}
BENCHMARK(BM_RubberBandStep)->Unit(benchmark::kMicrosecond);

void BM_3DButtonStep(benchmark::State& state) {
    Kitchen k;
    k.p.selARTIKEL = k.p.FreeForm1->child(44);
    k.ui["edit3DMove"].text = "15";
    k.p.Blickfang->setTurnAngle(-45);
    const float x = k.p.selARTIKEL->position().x;
    int i = 0;
    for (auto _ : state) {
        if (++i % 2)
            views::button3DlinksClick(k.p);
        else
            views::button3DrechtsClick(k.p);
    }
    if (k.p.selARTIKEL->position().x != x - (i % 2 ? 15.0f : 0.0f))
        state.SkipWithError("the article did not move by the step");
}
BENCHMARK(BM_3DButtonStep)->Unit(benchmark::kMicrosecond);

void BM_3DWalkStep(benchmark::State& state) {
    Kitchen k;
    views::viewer3DMouseDown(k.p, MouseButton::Left, {.left = true}, 300, 300, kView);
    int i = 0;
    for (auto _ : state) {
        const int y = 300 + (++i % 2 ? 1 : -1);
        views::viewer3DMouseMove(k.p, {.left = true}, 300, y);
    }
    views::viewer3DMouseUp(k.p, MouseButton::Left, {}, 300, 300);
}
BENCHMARK(BM_3DWalkStep)->Unit(benchmark::kMicrosecond);

} // namespace
