// Entering the plan view: selection cleared, grid floor, sketch look,
// collision warning; and the measuring frame of a rubber band.
#include "selection/highlight.h"
#include "plan_view_fixture.h"
#include "views/measuring_frame.h"
#include "views/plan_mode.h"
#include "views/sketch_mode.h"

#include <cmath>

namespace editingtest {
namespace {

using editing::MouseButton;
using platform::scene::Kind;
using platform::scene::SceneObject;

class PlanMode : public PlanViewTest {};

// Puts an article into the photo look: parts shown, own shape invisible.
void photoLook(SceneObject* article) {
    // Sets the article's own diffuse alpha to 0 and shows each FreeForm child, the state that
    // SKETCHMODUS must reverse.
    article->material().own().front.diffuse.a = 0;
    for (int i = 0; i < article->count(); ++i)
        if (article->child(i)->kind() == Kind::FreeForm)
            article->child(i)->visible = true;
}

TEST_F(PlanMode, SketchLookHidesThePartsAndShowsTheShape) {
    SceneObject* a = place("U60", 100, 100);
    photoLook(a);
    views::SKETCHMODUS(p);
    EXPECT_FLOAT_EQ(a->material().own().front.diffuse.a, 0.75f);
    int parts = 0;
    for (int i = 0; i < a->count(); ++i) {
        const SceneObject* c = a->child(i);
        if (c->kind() == Kind::FreeForm) {
            ++parts;
            EXPECT_FALSE(c->visible) << c->name.toStdString();
        }
    }
    // Requiring more than 5 parts ensures the loop really checked parts and did not pass on an
    // article with none.
    EXPECT_GT(parts, 5);
}

TEST_F(PlanMode, PlanButtonDeselectsShowsTheGridAndWarns) {
    SceneObject* a = place("U60", 100, 100);
    SceneObject* b = place("U60", 100, 150);
    photoLook(a);
    ui["viewer3D"].visible = true;
    ui["viewerAUF"].visible = false;
    // The click must clear the selection, swap the 3D view for the plan view, press the plan
    // button, give the floor the RASTER material and turn a to the sketch alpha.
    views::buttonPLANENClick(p);
    EXPECT_FALSE(p.selARTIKEL);
    EXPECT_FALSE(ui["viewer3D"].visible);
    EXPECT_TRUE(ui["viewerAUF"].visible);
    EXPECT_TRUE(ui["buttonPLANEN"].down);
    EXPECT_EQ(p.BODEN->material().libMaterialName(), "RASTER");
    EXPECT_FLOAT_EQ(a->material().own().front.diffuse.a, 0.75f);
    for (const SceneObject* article : {a, b}) {
        const auto& e = article->material().own().front.emission;
        EXPECT_EQ(e.g, selection::kCollisionColour.g) << "overlapping by 6 cm";
    }
}

TEST_F(PlanMode, MeasureTextsPadToFourCharactersWithTheLocaleSeparator) {
    const QLocale german(QLocale::German), english(QLocale::English);
    // The number is padded on the left to four characters and uses the locale's decimal separator:
    // 9.5 becomes " 9,5". Longer numbers such as "120.0" are kept whole.
    EXPECT_EQ(views::measureText(59.5f, german), "59,5cm");
    EXPECT_EQ(views::measureText(9.5f, german), " 9,5cm");
    EXPECT_EQ(views::measureText(120, english), "120.0cm");
}

TEST_F(PlanMode, MeasuringFrameShowsTheBandsSizeFromEitherCorner) {
    EXPECT_FALSE(views::viewerAUFAfterRender(p, kView).has_value()) << "no band, no frame";
    EXPECT_FALSE(p.HudTextX->visible);

    // The plan camera shows 72 / (focal length x scale) cm across the 500 pixels.
    const double cmPerPixel = 72.0 / (0.16 * p.camAUF->sceneScale) / kView.height;
    const QPoint a(250, 120), b(312, 171);
    // Measures are cut down to whole half centimetres, so 12.3 becomes 12.0. The band is 62 pixels
    // wide and 51 high.
    const auto cut = [](double cm) { return static_cast<float>(std::trunc(cm / 0.5) * 0.5); };
    const QString width = views::measureText(cut((b.x() - a.x()) * cmPerPixel), QLocale(QLocale::German));
    const QString depth = views::measureText(cut((b.y() - a.y()) * cmPerPixel), QLocale(QLocale::German));
    // Dragging from either corner must give the same rectangle and the same texts.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        hover(from);
        press(MouseButton::Left, {.left = true}, from);
        move({.left = true}, to);
        const auto frame = views::viewerAUFAfterRender(p, kView, QLocale(QLocale::German));
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(*frame, QRect(a, b));
        EXPECT_EQ(p.HudTextX->text, width);
        EXPECT_EQ(p.HudTextY->text, depth);
        EXPECT_TRUE(p.HudTextX->visible && p.HudTextY->visible);
        // HudTextX sits at x 281, midway between 250 and 312, and y 110, 10 above the top edge
        // 120. HudTextY sits at x 342, 30 right of 312, and y 146, about midway between 120 and
        // 171.
        EXPECT_EQ(p.HudTextX->position().x, 281);
        EXPECT_EQ(p.HudTextX->position().y, 110);
        EXPECT_EQ(p.HudTextY->position().x, 342);
        EXPECT_EQ(p.HudTextY->position().y, 146);
        release(MouseButton::Left, {}, to);
        // Releasing the button ends the band, so both texts are hidden and no frame is returned.
        EXPECT_FALSE(p.HudTextX->visible || p.HudTextY->visible);
        EXPECT_FALSE(views::viewerAUFAfterRender(p, kView).has_value());
    }
}

} // namespace
} // namespace editingtest
