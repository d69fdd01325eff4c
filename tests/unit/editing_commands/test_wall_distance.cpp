// The wall-distance bars: the rows of the turn-angle table, the texts in
// the user's locale and the bar sizes from the plan camera's projection.
#include "plan_fixture.h"

#include "room/wall_distance.h"

#include <QLocale>

using plantest::PlannerTest;

namespace {

TEST(WallDistanceRows, OneRowPerQuarterTurn) {
    // A 60 x 40 article in a 450 x 400 room with its origin at x 100, d 50.
    const float x = 100, y = -50, B = 60, T = 40, W = 450, D = 400;
    struct Case {
        float R;
        std::array<float, 6> row;
    };
    const Case cases[] = {
        {0, {x, B, W - x - B, -y, T, D + y - T}},   {90, {x, T, W - x - T, -y - B, B, D + y}},
        {180, {x - B, B, W - x, -y - T, T, D + y}}, {-180, {x - B, B, W - x, -y - T, T, D + y}},
        {-90, {x - T, T, W - x, -y, B, D + y - B}},
    };
    for (const Case& c : cases) {
        const auto row = room::wallDistances(c.R, x, y, B, T, W, D);
        ASSERT_TRUE(row) << c.R;
        EXPECT_EQ(*row, c.row) << c.R;
        // Each row covers the room along both axes.
        EXPECT_FLOAT_EQ((*row)[0] + (*row)[1] + (*row)[2], W);
        EXPECT_FLOAT_EQ((*row)[3] + (*row)[4] + (*row)[5], D);
    }
    for (float R : {45.0f, -22.5f, 179.0f})
        EXPECT_FALSE(room::wallDistances(R, x, y, B, T, W, D)) << R;
}

TEST(WallDistanceRows, TextsUseTheInterfaceLanguagesSeparator) {
    QLocale::setDefault(QLocale(QLocale::English)); // the machine's locale does not count
    EXPECT_EQ(room::wallDistanceText(0, "D"), " 0,0");
    EXPECT_EQ(room::wallDistanceText(390, "D"), "390,0");
    EXPECT_EQ(room::wallDistanceText(12.34f, "E"), "12.3");
    EXPECT_EQ(room::wallDistanceText(-7.5f, "D"), "-7,5");
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(room::wallDistanceText(390, "E"), "390.0");
    QLocale::setDefault(QLocale::c());
}

class WallDistance : public PlannerTest {
  protected:
    WallDistance() { QLocale::setDefault(QLocale(QLocale::German)); }
    ~WallDistance() override { QLocale::setDefault(QLocale::c()); }
    QStringList texts() {
        QStringList out;
        for (const char* s : {"statictextLINKS", "statictextMITTE", "statictextRECHTS", "panelOBEN",
                              "panelMITTE", "panelUNTEN"})
            out << ui[s].text;
        return out;
    }
};

TEST_F(WallDistance, SameFootprintSameTextsAtZeroAndHalfATurn) {
    const QStringList expected{" 0,0", "60,0", "390,0", " 0,0", "60,0", "390,0"};
    plantest::place(p, "U60D6", 0, 0, 0);
    room::ZEIGEWANDABSTAND(p);
    EXPECT_EQ(texts(), expected);
    EXPECT_TRUE(ui["panelABSTANDOBEN"].visible);
    EXPECT_TRUE(ui["panelABSTANDLINKS"].visible);

    plantest::place(p, "U60D6", 60, 60, 180);
    ui["statictextLINKS"].text.clear();
    room::ZEIGEWANDABSTAND(p);
    EXPECT_EQ(texts(), expected);

    // A turn without a row leaves the texts of the last one.
    plantest::place(p, "U60D6", 200, 200, 45);
    room::ZEIGEWANDABSTAND(p);
    EXPECT_EQ(texts(), expected);
}

TEST_F(WallDistance, BarsFollowThePlanViewsScale) {
    // 1 pixel per centimetre; the room's left front corner at the view's top left.
    plantest::place(p, "U60D6", 100, 50, 0);
    room::ZEIGEWANDABSTAND(p);
    const QRect view = ui["viewerAUF"].geometry;
    EXPECT_EQ(ui["panelABSTANDOBEN"].geometry.left(), view.left());
    EXPECT_EQ(ui["panelABSTANDOBEN"].geometry.top(), view.top()) << "the room touches the view's top: the bar stays inside";
    EXPECT_EQ(ui["panelABSTANDOBEN"].geometry.width(), 450);
    EXPECT_EQ(ui["panelABSTANDLINKS"].geometry.top(), view.top());
    EXPECT_EQ(ui["panelABSTANDLINKS"].geometry.height(), 448);
    EXPECT_EQ(ui["statictextLINKS"].geometry, QRect(0, 0, 100, 20));
    EXPECT_EQ(ui["statictextMITTE"].geometry, QRect(100, 0, 60, 20));
    EXPECT_EQ(ui["statictextRECHTS"].geometry, QRect(160, 0, 290, 20));
    EXPECT_EQ(ui["panelOBEN"].geometry.height(), 50);
    EXPECT_EQ(ui["panelUNTEN"].geometry.height(), 340);
    EXPECT_EQ(ui["panelMITTE"].geometry.height(), 448 - 50 - 340);

    // Turned by 90 the front segment is two pixels shorter.
    plantest::place(p, "U60D6", 100, 150, 90);
    room::ZEIGEWANDABSTAND(p);
    EXPECT_EQ(ui["panelOBEN"].geometry.height(), 88);
    EXPECT_FALSE(ui["panelOBEN"].color.isValid());
}

// Texts fit their segments; an article pushed into a wall gets a segment of
// its own before that wall in the warning colour; zoomed in or out, both
// bars stay inside the plan view (the mode buttons above it stay free).
TEST_F(WallDistance, BarsAndTextsStayInsideTheViewAndReadable) {
    ui["viewerAUF"].geometry = QRect(0, 40, 800, 600);
    const QRect view = ui["viewerAUF"].geometry;
    const auto inside = [&](const char* bar) {
        const QRect g = ui[bar].geometry;
        return view.contains(g) && g.width() > 0 && g.height() > 0;
    };
    const struct {
        const char* what;
        float x, d, turn, zoom;
        const char* intoWall; // the segment that must show a negative distance
    } cases[] = {
        {"small distances", 2, 3, 0, 1, nullptr},
        {"into the left wall", -10, 100, 0, 1, "statictextLINKS"},
        {"into the front wall", 100, -12, 0, 1, "panelOBEN"},
        {"into the right wall", 420, 100, 0, 1, "statictextRECHTS"},
        {"into the back wall", 100, 430, 0, 1, "panelUNTEN"},
        {"zoomed in", 200, 200, 0, 4, nullptr},
        {"zoomed in, into the left wall", -10, 200, 0, 3, "statictextLINKS"},
        {"zoomed out", 200, 200, 90, 0.2f, nullptr},
    };
    const float scale = p.camAUF->sceneScale;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.camAUF->sceneScale = scale * c.zoom;
        plantest::place(p, "U60D6", c.x, c.d, c.turn);
        room::ZEIGEWANDABSTAND(p);
        EXPECT_TRUE(inside("panelABSTANDOBEN")) << ui["panelABSTANDOBEN"].geometry.top();
        EXPECT_TRUE(inside("panelABSTANDLINKS"));
        EXPECT_GE(ui["panelABSTANDLINKS"].geometry.width(), 46) << "room for \"-999,9\"";
        for (const char* s : {"statictextLINKS", "statictextMITTE", "statictextRECHTS"}) {
            const bool hasText = ui[s].text.trimmed() != "0,0";
            if (hasText) {
                EXPECT_GE(ui[s].geometry.width(), 44) << s << " " << ui[s].text.toStdString();
            }
            EXPECT_EQ(ui[s].color.isValid(), c.intoWall && QString(s) == c.intoWall) << s;
        }
        for (const char* s : {"panelOBEN", "panelMITTE", "panelUNTEN"}) {
            if (ui[s].text.trimmed() != "0,0") {
                EXPECT_GE(ui[s].geometry.height(), 16) << s << " " << ui[s].text.toStdString();
            }
            EXPECT_EQ(ui[s].color.isValid(), c.intoWall && QString(s) == c.intoWall) << s;
        }
        if (c.intoWall) {
            EXPECT_TRUE(ui[c.intoWall].text.startsWith('-')) << ui[c.intoWall].text.toStdString();
            // Shown whole: not cut off at the view's edge.
            const bool across = QString(c.intoWall).startsWith("statictext");
            const QRect bar = ui[across ? "panelABSTANDOBEN" : "panelABSTANDLINKS"].geometry;
            EXPECT_TRUE(QRect(QPoint(0, 0), bar.size()).contains(ui[c.intoWall].geometry))
                << ui[c.intoWall].geometry.x() << "," << ui[c.intoWall].geometry.y() << " in " << bar.width() << "x"
                << bar.height();
        }
    }
    p.camAUF->sceneScale = scale;
}

TEST_F(WallDistance, WithoutSelectionNothingChanges) {
    room::ZEIGEWANDABSTAND(p);
    EXPECT_FALSE(ui["panelABSTANDOBEN"].visible);
    EXPECT_EQ(ui["statictextLINKS"].text, QString());
}

} // namespace
