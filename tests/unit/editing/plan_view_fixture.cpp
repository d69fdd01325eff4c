// The planner for the plan-view tests.
#include "plan_view_fixture.h"

#include "articles/article_assembly.h"
#include "editing/plan_mouse.h"
#include "plans/plan_records.h"

namespace editingtest {

using editing::HeldSet;
using editing::MouseButton;

// Subtracting from height - 1 turns the window y into a pixel row counted from the top. Both
// coordinates are rounded with roundHalfEven.
QPoint PlanViewTest::pixelOf(float x, float d) const {
    const glm::vec3 w = platform::scene::worldToWindow(*p.camAUF, kView, {x, 0, d});
    return {editing::roundHalfEven(w.x), kView.height - 1 - editing::roundHalfEven(w.y)};
}

// generatePOS runs after LADEARTIKEL so the POS record exists when the test starts.
platform::scene::SceneObject* PlanViewTest::place(const QString& ARTNR, float x, float d, float turn, float z) {
    auto* article = articles::LADEARTIKEL(p, ARTNR, false, x, d, z, turn);
    plans::generatePOS(p);
    return article;
}

// The centre of the local extent is mapped to world space. The plan's d is the world z.
editing::RoomPoint PlanViewTest::centreOf(const platform::scene::SceneObject* article) {
    const auto e = article->localExtent();
    const glm::vec3 world = article->localToAbsolute((e.min + e.max) * 0.5f);
    return {world.x, world.z};
}

void PlanViewTest::press(MouseButton b, HeldSet held, QPoint px) {
    editing::viewerAUFMouseDown(p, b, held, px.x(), px.y(), kView);
}

void PlanViewTest::move(HeldSet held, QPoint px) { editing::viewerAUFMouseMove(p, held, px.x(), px.y(), kView); }

void PlanViewTest::release(MouseButton b, HeldSet held, QPoint px) {
    editing::viewerAUFMouseUp(p, b, held, px.x(), px.y(), kView);
}

// Each step moves x and y by -1, 0 or +1, so every pixel on the way gets a move with left held.
// From (0,0) to (3,1), the moves are (1,1), (2,1) and (3,1).
void PlanViewTest::leftDrag(QPoint from, QPoint to, bool releaseAtEnd) {
    hover(from);
    press(MouseButton::Left, {.left = true}, from);
    QPoint at = from;
    while (at != to) {
        at.rx() += (to.x() > at.x()) - (to.x() < at.x());
        at.ry() += (to.y() > at.y()) - (to.y() < at.y());
        move({.left = true}, at);
    }
    if (releaseAtEnd)
        release(MouseButton::Left, {}, to);
}

void PlanViewTest::click(QPoint px) {
    hover(px);
    press(MouseButton::Left, {.left = true}, px);
    release(MouseButton::Left, {}, px);
}

editing::RoomPoint PlanViewTest::dragDelta(QPoint a, QPoint b) const {
    // Both ends go through truncatedToEpsilon before they are subtracted.
    const QPointF from = editing::truncatedToEpsilon(p, roomOf(a)), to = editing::truncatedToEpsilon(p, roomOf(b));
    return {static_cast<float>(to.x()) - static_cast<float>(from.x()),
            static_cast<float>(to.y()) - static_cast<float>(from.y())};
}

// Counts the direct children of FreeForm1 whose names contain ARTIKEL. The bool adds as 0 or 1.
int PlanViewTest::articleCount() const {
    int n = 0;
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        n += p.FreeForm1->child(i)->name.contains("ARTIKEL");
    return n;
}

bool PlanViewTest::locatePos(const platform::scene::SceneObject* article) {
    // When the row is found, tablePOS is left standing on it.
    return p.db().tablePOS.locate("IDENT", article->name);
}

} // namespace editingtest
