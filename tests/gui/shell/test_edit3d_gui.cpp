// Editing in the real 3D view with real Qt input on the demo catalog: a
// cabinet dropped into the plan is clicked in the 3D view and selected with
// its green box; the tool buttons lift it and delete it.
#include "real_window.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/selector_widget.h"
#include "app/start_screen_window.h"
#include "app/viewer/gl_viewer.h"
#include "core/planner.h"
#include "platform/scene/camera_projection.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::placedArticles;

class Edit3DGui : public guitest::RealWindowTest {};

TEST_F(Edit3DGui, AClickOnACabinetInThe3DViewSelectsIt) {
    core::Planner& p = program.planner();
    dragIn(plan->rect().center());
    ASSERT_EQ(placedArticles(p), 1);
    platform::scene::SceneObject* cabinet = p.selARTIKEL;
    ASSERT_TRUE(cabinet);
    click("button3D");
    settle();
    app::GLViewer* view = window->viewer("viewer3D");
    ASSERT_TRUE(view && view->isVisible());
    EXPECT_FALSE(p.selARTIKEL) << "switching views clears the selection";

    // The viewpoint 3 m in front of the cabinet, a little higher, looking at it.
    const glm::vec3 at = cabinet->absolutePosition();
    const glm::vec3 centre = cabinet->localToAbsolute({30, -30, 40});
    p.Blickfang->setPosition({centre.x, centre.y + 20, centre.z + 300});
    p.Blickfang->setTurnAngle(0);
    p.cam3D->setPitchAngle(0);
    // The camera looks along its pivot's direction or against it.
    p.Blickfang->setDirection({0, 0, -1});
    if (p.cam3D->absoluteDirection().z > 0)
        p.Blickfang->setDirection({0, 0, 1});
    ASSERT_LT(glm::length(p.cam3D->absoluteDirection() - glm::vec3(0, 0, -1)), 1e-3f);
    view->update();
    settle();
    const platform::scene::ViewSize size{view->width(), view->height()};
    const glm::vec3 w = platform::scene::worldToWindow(*p.cam3D, size, centre);
    const QPoint pixel(static_cast<int>(w.x), size.height - 1 - static_cast<int>(w.y));
    ASSERT_TRUE(view->rect().contains(pixel)) << pixel.x() << "," << pixel.y() << " from " << at.x << "," << at.z;

    QTest::mouseClick(view, Qt::LeftButton, {}, pixel);
    settle();
    EXPECT_EQ(p.selARTIKEL.get(), cabinet);
    EXPECT_EQ(p.MARKER3D->parent(), cabinet);
    EXPECT_TRUE(p.MARKER3D->visible.get());
    EXPECT_FALSE(p.ui["statuslabel"].text.isEmpty());

    click("button3Dup");
    settle();
    EXPECT_FLOAT_EQ(cabinet->position().z, 13);
    click("buttonPAPIERKORB3D");
    settle();
    EXPECT_EQ(placedArticles(p), 0);
    EXPECT_FALSE(p.MARKER3D->visible.get());
}

} // namespace

int main(int argc, char** argv) {
    QSurfaceFormat::setDefaultFormat(app::GLViewer::surfaceFormat());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
