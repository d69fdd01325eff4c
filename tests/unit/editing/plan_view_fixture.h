// Test helper: a planner opened as plan_view_setup.h describes, whose
// gestures are replayed as plain events on the plan view of kView.
#pragma once

#include "designed_ui.h"
#include "core/ui_port.h"
#include "editing/plan_geometry.h"
#include "editing/plan_input.h"
#include "plan_view_setup.h"

#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

namespace editingtest {

class PlanViewTest : public ::testing::Test {
protected:
    PlanViewTest() { openPlanView(p); }

    // Window pixel (from the top left) of a room point.
    QPoint pixelOf(float x, float d) const;
    // Room point under a pixel, as the handlers compute it.
    editing::RoomPoint roomOf(QPoint px) const { return editing::pointerToRoom(p, kView, px.x(), px.y()); }

    // An article built by LADEARTIKEL at room point (x, d), turned and at
    // height z, with its POS record, as it would stand after placing.
    platform::scene::SceneObject* place(const QString& ARTNR, float x, float d, float turn = 0, float z = 0);
    // World centre (x, d) of an article's shape.
    static editing::RoomPoint centreOf(const platform::scene::SceneObject* article);

    void hover(QPoint px) { move({}, px); }
    void press(editing::MouseButton b, editing::HeldSet held, QPoint px);
    void move(editing::HeldSet held, QPoint px);
    void release(editing::MouseButton b, editing::HeldSet held, QPoint px);
    // Pointer to `from`, left press, moves one pixel at a time to `to`, release.
    void leftDrag(QPoint from, QPoint to, bool releaseAtEnd = true);
    void click(QPoint px);

    // How far an article dragged from pixel a to pixel b moves in x and d.
    editing::RoomPoint dragDelta(QPoint a, QPoint b) const;

    int articleCount() const;
    // The POS row of an article, or false.
    bool locatePos(const platform::scene::SceneObject* article);

    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

} // namespace editingtest
