// Window texture mirroring by 3D camera sector and article turn, on a window
// article from the catalog whose picture is red left and blue right.
#include "designed_ui.h"
#include "articles/article_assembly.h"
#include "demo_catalog.h"
#include "room/window_mirror.h"

#include <gtest/gtest.h>

using namespace platform::scene;

namespace {

TEST(WindowMirror, SectorTable) {
    const struct {
        float T, R;
        int state;
    } cases[] = {
        {0, 0, 1},       {30, 0, 1},     {-44.9f, 90, 0},  {30, 180, -1},  // A
        {-45, -90, 1},   {-60, 0, 0},    {-134, 90, -1},                  // B
        {135, 180, 1},   {-135, -180, 1}, {170, -90, 0},   {150, 0, -1},  // C
        {45, 90, 1},     {100, -180, 0}, {134.9f, 0, -1},                 // D
        {30, 45, -1},    {180, 180, -1}, {-180, -90, -1},                 // other turns, |T| = 180
    };
    for (const auto& c : cases)
        EXPECT_EQ(room::requiredMirrorState(c.T, c.R), c.state) << "T " << c.T << " R " << c.R;
}

TEST(WindowMirror, PictureFlipsWithTheCameraAndBack) {
    testsupport::DesignedUi ui;
    core::Planner p(ui);
    plannertest::DemoCatalog::shared().open(p);
    auto* window = articles::LADEARTIKEL(p, "FENSTER90", true, 100, 0, 0, 0);
    window->moveTo(p.freeformSELFILUM); // as photo mode does with self-lit articles
    SceneObject* pane = window->findChild("FENSTER90GLAS");
    ASSERT_NE(pane, nullptr);
    const auto leftPixel = [&] { return pane->material().own().texture.image.pixelColor(1, 4); };
    ASSERT_GT(leftPixel().red(), 150);
    const qint64 original = pane->material().own().texture.image.cacheKey();

    const struct {
        float cameraTurn;
        int tag;
        bool leftIsBlue;
    } steps[] = {{30, 1, true}, {10, 1, true}, {-60, 0, false}, {-100, 0, false}, {30, 1, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.cameraTurn);
        p.Blickfang->setTurnAngle(s.cameraTurn);
        room::FENSTERMIRROR(p);
        EXPECT_EQ(pane->tag, s.tag);
        EXPECT_EQ(leftPixel().blue() > 150, s.leftIsBlue);
        EXPECT_EQ(leftPixel().red() > 150, !s.leftIsBlue);
    }
    // The catalog's shared picture itself was never touched.
    auto* other = articles::LADEARTIKEL(p, "FENSTER90", true, 300, 0, 0, 0);
    EXPECT_GT(other->findChild("FENSTER90GLAS")->material().own().texture.image.pixelColor(1, 4).red(), 150);
    EXPECT_NE(original, 0);
}

} // namespace
