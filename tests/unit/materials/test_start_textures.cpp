// Start textures of the library materials and material-carrier cubes, and
// the initial settings of the template cubes that carry their own material.
#include "designed_ui.h"
#include "demo_catalog.h"
#include "materials/start_textures.h"

#include <gtest/gtest.h>

using namespace platform::scene;
using plannertest::DemoCatalog;

namespace {

// With the demo catalog open and curLH pointing at a missing row, loading the start textures gives
// every library material and carrier cube the picture of its row, enabled, without a message.
TEST(StartTextures, EveryTargetTakesItsRow) {
    testsupport::DesignedUi ui;
    core::Planner p(ui);
    DemoCatalog::shared().open(p);
    p.curLH = "L999"; // no such row: LH takes the picture of the row before (NISCHE's N142)
    materials::loadStartTextures(p);
    const struct {
        const char* target;
        bool cube;
        const char* row;
    } cases[] = {
        {"BODEN", false, "B101"},         {"DECKE", false, "D001"},         {"RASTER", false, "RASTER"},
        {"WAND", false, "W100"},          {"WAND2", false, "W100"},         {"WELE", false, "W100"},
        {"FLARE1", false, "FLARE1"},      {"TRANSPARENT", false, "USCHRANK"}, {"FRONT", false, "F978"},
        {"FRONT2", false, "F935"},        {"APL", false, "A142"},           {"KORPUS", false, "K142"},
        {"AKZENT", false, "Z142"},        {"PULT", false, "P109"},          {"NISCHE", false, "N142"},
        {"LH", false, "N142"},            {"ORLA", false, "LG08"},          {"NORDIC", false, "O339"},
        {"SOCKEL", false, "S142"},        {"MILCHGLAS", false, "MILCHGLAS"}, {"ALUCUBE1", true, "ALUCUBE1"},
        {"EDELSTAHLCUBE1", true, "EDELSTAHLCUBE1"}, {"EDELSTAHL", false, "EDELSTAHLCUBE1"},
        {"GLAS", true, "GLASREF"},        {"GLASLOW", true, "GLASREF"},     {"GLASHIGH", true, "GLASREFHIGH"},
        {"APLFLARE", true, "APLFLARE"},   {"FRONTREFDUNKEL", false, "FRONTREFDUNKEL"},
        {"FRONTGLAS", false, "TECGLAS"},
    };
    // Rows can be shared: WAND2 and WELE take W100 like WAND, GLASLOW uses GLASREF like GLAS, and
    // the library's EDELSTAHL uses the cube's EDELSTAHLCUBE1 row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Cube targets are checked on the template cube's own material, the others on the library
        // material.
        const Texture& t = c.cube ? p.templateCube(c.target)->material().own().texture
                                  : p.matlibGLOBAL.find(c.target)->texture;
        EXPECT_EQ(t.image.size(), DemoCatalog::textureSize(c.row));
        EXPECT_TRUE(t.enabled);
    }
    // The missing L999 row must not raise a message either.
    EXPECT_TRUE(ui.messages.empty());
    // Template cubes that refer to the library show the library's picture.
    EXPECT_EQ(p.templateCube("KORPUS")->material().effective().texture.image.size(), DemoCatalog::textureSize("K142"));
}

// Needs no catalog, because these own materials are set once the planner is built. Metal finishes
// use sphere mapping, glass cubes use transparency with their own alpha, LICHTFLARE uses additive
// blending and APLFLARE takes alpha from intensity.
TEST(TemplateCubes, OwnMaterialsOfFinishesGlassAndFlares) {
    testsupport::DesignedUi ui;
    core::Planner p(ui);
    const auto own = [&](const char* n) -> const Material& { return p.templateCube(n)->material().own(); };
    for (const char* n : {"ALUCUBE1", "ALUCUBE2", "MATTVERNICKELT", "CHROMCUBE", "GOLD", "EDELSTAHLCUBE1", "WEISS",
                          "SCHWARZ"})
        EXPECT_EQ(own(n).texture.mapping, TextureMapping::SphereMap) << n;
    const struct {
        const char* cube;
        float alpha;
    } glass[] = {{"GLAS", 0.254f}, {"GLASHIGH", 0.254f}, {"GLASLOW", 0.128f}};
    for (const auto& g : glass) {
        // GLAS and GLASHIGH share one alpha and GLASLOW has a lower one; the colour is the same
        // for all three.
        EXPECT_EQ(own(g.cube).blending, BlendingMode::Transparency) << g.cube;
        EXPECT_EQ(own(g.cube).front.diffuse, Color(0.49f, 0.533f, 0.49f, g.alpha)) << g.cube;
    }
    EXPECT_EQ(own("LICHTFLARE").blending, BlendingMode::Additive);
    EXPECT_EQ(own("LICHTFLARE").front.diffuse, Color(0.3f, 0.3f, 0.3f, 1));
    EXPECT_EQ(own("APLFLARE").blending, BlendingMode::Transparency);
    EXPECT_EQ(own("APLFLARE").texture.imageAlpha, ImageAlpha::AlphaFromIntensity);
    EXPECT_EQ(own("APLFLARE").front.diffuse, Color(0, 0, 0, 1));
    EXPECT_EQ(own("EIGENILUM").front.ambient, Color(1, 1, 1, 1));
    // These cubes keep their own material instead of referring to the library, unlike KORPUS in
    // the test above.
    for (const char* n : {"GLAS", "APLFLARE", "EIGEN", "WINDOW", "CHROMCUBE"})
        EXPECT_FALSE(p.templateCube(n)->material().refersToLibrary()) << n;
}

} // namespace
