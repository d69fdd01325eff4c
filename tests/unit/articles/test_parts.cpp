// The parts of an assembled article: POS order, handle meshes and names,
// slot materials (shared library materials versus own copies), glass and
// flare scaling, own textures, niche light, shadow casters, visibility.
#include "designed_ui.h"
#include "articles/article_assembly.h"
#include "articles/glass_front_scale.h"
#include "catalog/catalog_access.h"
#include "demo_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::scene;
using articles::LADEARTIKEL;
using plannertest::DemoCatalog;

namespace {

class Parts : public ::testing::Test {
protected:
    void SetUp() override { DemoCatalog::shared().open(p); }

    FreeForm* loadAt(const QString& artnr) { return LADEARTIKEL(p, artnr, false, 100, 50, 0, 0); }
    static FreeForm* part(SceneObject* article, const QString& name) {
        for (int i = 0; i < article->count(); ++i)
            if (article->child(i)->name == name)
                return dynamic_cast<FreeForm*>(article->child(i));
        return nullptr;
    }
    static std::vector<QString> freeFormNames(SceneObject* article) {
        std::vector<QString> names;
        for (int i = 0; i < article->count(); ++i)
            if (article->child(i)->kind() == Kind::FreeForm)
                names.push_back(article->child(i)->name);
        return names;
    }

    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

// Checks that the parts come in catalog order and that each one starts hidden, with tag 0, no
// object sorting and a loaded mesh. The niche light is a child too, but freeFormNames skips it, so
// it is not in the expected list.
TEST_F(Parts, ComeInPosOrderWithHandleNames) {
    FreeForm* a = loadAt("U60");
    // EXPECT_EQ on the vectors fails on a wrong order as well as on a missing or extra part.
    const std::vector<QString> expected = {"KORPUS_U60", "F_T60",        "GRIFFULINKS_2",  "GRIFFLADE_60",
                                           "FRONTGLAS4507", "APLFLARE", "GLASPLATTE",     "EIGENPART",
                                           "S_60",       "A_60",         "KORPUS_BODEN",   "KORPUS_SEITE_L",
                                           "KORPUS_SEITE_R", "REGALBODEN", "RUECKWAND"};
    EXPECT_EQ(freeFormNames(a), expected);
    // The streamed front() only runs when the expectation fails, that is when messages is not
    // empty, so it never reads an empty vector.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    for (const QString& name : expected) {
        // Labels every failure inside this iteration with the part's name.
        SCOPED_TRACE(name.toStdString());
        FreeForm* f = part(a, name);
        EXPECT_FALSE(f->visible);
        EXPECT_EQ(f->tag, 0);
        EXPECT_FALSE(f->objectSorting);
        // ASSERT ends the test on a null mesh, so later tests that read mesh()->min or max can
        // rely on a mesh being present.
        ASSERT_NE(f->mesh(), nullptr);
    }
}

TEST_F(Parts, HandleTakesTheMeshOfTheCurrentHandleAndItsSlot) {
    FreeForm* a = loadAt("U60");
    // GRIFFULINKS_2 is the door handle part and GRIFFLADE_60 is the drawer handle part. Both must
    // follow the planner's current handle.
    FreeForm* door = part(a, "GRIFFULINKS_2");
    ASSERT_NE(door, nullptr);
    // G127sULINKS is the one handle mesh reaching 12.1 down.
    EXPECT_NEAR(door->mesh()->min.z, -12.1f, 1e-4);
    EXPECT_EQ(door->hint, "CHROMCUBE"); // GRIFF.MAT of G127s
    FreeForm* drawer = part(a, "GRIFFLADE_60");
    EXPECT_NEAR(drawer->mesh()->max.x, 6.4f, 1e-4); // G127s itself
    // The handle holds its own material copy, not a library reference, and that copy uses sphere
    // mapping.
    EXPECT_FALSE(door->material().refersToLibrary());
    EXPECT_EQ(door->material().own().texture.mapping, TextureMapping::SphereMap);
}

TEST_F(Parts, PlacementFromCatalogAxes) {
    FreeForm* a = loadAt("U60");
    FreeForm* front = part(a, "F_T60");
    // PLIST X 0.2, Y 10.2 (up), Z 56 (towards the front) -> (0.2, -56, 10.2)
    EXPECT_NEAR(front->position().x, 0.2f, 1e-5);
    EXPECT_NEAR(front->position().y, -56, 1e-5);
    EXPECT_NEAR(front->position().z, 10.2f, 1e-5);
    // The plinth checks that rotations are carried over as well as positions: roll -90 and turn
    // 30.
    FreeForm* plinth = part(a, "S_60");
    EXPECT_FLOAT_EQ(plinth->rollAngle(), -90);
    EXPECT_FLOAT_EQ(plinth->turnAngle(), 30);
}

// Each case names a part and the library material it must share. A null library means the part
// must hold its own copy.
TEST_F(Parts, SlotMaterialsShareLibraryOrCopy) {
    FreeForm* a = loadAt("U60");
    const struct {
        const char* part;
        const char* library; // nullptr: an own copy
    } cases[] = {
        {"KORPUS_U60", "KORPUS"}, {"F_T60", "FRONT"}, {"A_60", "APL"}, {"REGALBODEN", "REGAL"},
        {"RUECKWAND", "NISCHE"}, {"S_60", "SOCKEL"}, {"FRONTGLAS4507", "FRONTGLAS"},
        {"GLASPLATTE", nullptr},  {"APLFLARE", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        const ObjectMaterial& m = part(a, c.part)->material();
        // The comparison works both ways: a part that shares when it should copy fails, and so
        // does a part that copies when it should share.
        EXPECT_EQ(m.refersToLibrary(), c.library != nullptr);
        if (c.library) {
            EXPECT_EQ(m.libMaterialName(), c.library);
        }
    }
    // The glass plate's own copy keeps a diffuse alpha of 0.254.
    EXPECT_FLOAT_EQ(part(a, "GLASPLATTE")->material().own().front.diffuse.a, 0.254f);
    // A later change of the library material reaches the part.
    const QImage oak = catalog::loadTexture(p, "F100");
    // The global KORPUS entry is replaced after loading. A copied material would still report the
    // old texture size through effective(), so a match shows the part refers to the library entry.
    p.matlibGLOBAL.find("KORPUS")->texture.setImage(oak);
    EXPECT_EQ(part(a, "KORPUS_SEITE_L")->material().effective().texture.image.size(), DemoCatalog::textureSize("F100"));
}

// Glass x and z come from the FORM scale codes and y stays 1. The flare is scaled on x only, 60 /
// 100 = 0.6. The carcass stays unscaled.
TEST_F(Parts, GlassFrontsAndFlaresAreScaled) {
    FreeForm* a = loadAt("U60");
    const glm::vec3 glass = part(a, "FRONTGLAS4507")->scale();
    EXPECT_FLOAT_EQ(glass.x, static_cast<float>(DemoCatalog::formScale("SCALE45")));
    EXPECT_FLOAT_EQ(glass.y, 1);
    EXPECT_FLOAT_EQ(glass.z, static_cast<float>(DemoCatalog::formScale("SCALE7")));
    EXPECT_EQ(part(a, "APLFLARE")->scale(), glm::vec3(0.6f, 1, 1)); // catalog width 60 / 100
    EXPECT_EQ(part(a, "KORPUS_U60")->scale(), glm::vec3(1));
}

// Calls the rule directly with a base scale of 1. An axis with a null code must therefore read
// exactly 1. For example, FRONTGLAS3012 leaves both x and z at 1.
TEST(GlassFrontScale, WidthAndHeightCodes) {
    // The rule on its own, against the FORM row of the catalog.
    testsupport::DesignedUi ui;
    core::Planner p(ui);
    DemoCatalog::shared().open(p);
    const auto& row = p.db().queryFRONTART;
    const struct {
        const char* name;
        const char* x; // nullptr: unchanged
        const char* z;
    } cases[] = {
        {"FRONTGLAS4507", "SCALE45", "SCALE7"}, {"FRONTGLAS5006", "SCALE50", "SCALE6"},
        {"FRONTGLAS6005", "SCALE60", "SCALE5"}, {"FRONTGLAS9003", "SCALE90", "SCALE3"},
        {"FRONTGLAS4502", "SCALE45", "SCALE2"}, {"FRONTGLAS3056", nullptr, "SCALE6"},
        {"FRONTGLAS3012", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 s = articles::glassFrontScale(c.name, row, glm::vec3(1));
        EXPECT_FLOAT_EQ(s.x, c.x ? static_cast<float>(DemoCatalog::formScale(c.x)) : 1.0f);
        EXPECT_FLOAT_EQ(s.y, 1);
        EXPECT_FLOAT_EQ(s.z, c.z ? static_cast<float>(DemoCatalog::formScale(c.z)) : 1.0f);
    }
}

// Glass, the glass plate and the flare never cast shadows, while the carcass and the handle do.
TEST_F(Parts, ShadowCastersLeaveOutGlassFlaresAndXxArticles) {
    FreeForm* a = loadAt("U60");
    const auto casts = [&](const char* name) { return p.GLShadowVolume1->isCaster(part(a, name)); };
    EXPECT_TRUE(casts("KORPUS_U60"));
    EXPECT_TRUE(casts("GRIFFULINKS_2"));
    EXPECT_FALSE(casts("FRONTGLAS4507"));
    EXPECT_FALSE(casts("GLASPLATTE"));
    EXPECT_FALSE(casts("APLFLARE"));
    // Both extra articles start with xx, but only xxFBLENDE's side is left out, so the rule
    // depends on more than the prefix.
    FreeForm* filler = loadAt("xxFBLENDE");
    EXPECT_FALSE(p.GLShadowVolume1->isCaster(part(filler, "KORPUS_SEITE_L")));
    FreeForm* side = loadAt("xxWANGE");
    EXPECT_TRUE(p.GLShadowVolume1->isCaster(part(side, "KORPUS_SEITE_L")));
    // Hidden parts do not cast until photo mode shows them.
    EXPECT_TRUE(std::find(p.GLShadowVolume1->activeCasters().begin(), p.GLShadowVolume1->activeCasters().end(),
                          part(a, "KORPUS_U60")) == p.GLShadowVolume1->activeCasters().end());
}

TEST_F(Parts, OwnTexturesAndTheirMessages) {
    FreeForm* a = loadAt("U60");
    const FreeForm* own = part(a, "EIGENPART");
    EXPECT_FALSE(own->material().refersToLibrary());
    EXPECT_EQ(own->material().own().texture.image.size(), DemoCatalog::textureSize("HOLZ"));

    // Clears the messages from loading U60 so only DEFEKT's messages are compared. The language is
    // switched to E so they come in English.
    ui.messages.clear();
    p.curSPRACHE = "E";
    // The second handle (G200) has an own texture that is missing: no message for it.
    p.curGRIFF = "G200";
    // Moves the handle query onto the G200 row so the current row agrees with curGRIFF before
    // DEFEKT loads.
    p.db().queryGRIFF.locate("ARTNR", "G200");
    FreeForm* broken = loadAt("DEFEKT");
    // The order of the entries matters, because the vectors are compared element by element.
    const std::vector<QString> expected = {
        "Texture not found!",              // ALIST.MAP
        "The connection point UHL of DEFEKT cannot be read: \"30050\". Two numbers in mm separated by \";\" are "
        "expected.",
        "Texture FEHLT not found!",        // EIGEN part
        "Texture not found!",              // EIGENILUM part
    };
    EXPECT_EQ(ui.messages, expected);
    EXPECT_EQ(part(broken, "GRIFFULINKS_1")->hint, "EIGEN");
    // The part is picked by position, the second-to-last child of DEFEKT. Its own material must
    // have white ambient and black diffuse.
    const Material& lit = broken->child(broken->count() - 2)->material().own();
    EXPECT_EQ(lit.front.ambient, Color(1, 1, 1, 1));
    EXPECT_EQ(lit.front.diffuse, Color(0, 0, 0, 1));
}

TEST_F(Parts, NicheLightAndEmptyPartList) {
    FreeForm* a = loadAt("U60");
    // The light is found by name among the children. It must become the planner's current light,
    // sit at (30, 0, 60), have a 45-degree cutoff and point along -z.
    auto* light = dynamic_cast<Light*>(a->findChild("NISCHENLICHT"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(p.curLICHT.get(), light);
    EXPECT_EQ(light->position(), glm::vec3(30, 0, 60));
    EXPECT_FLOAT_EQ(light->spotCutOff, 45);
    EXPECT_EQ(light->spotDirection, glm::vec3(0, 0, -1));

    // An article with no part rows gets no FreeForm children and exactly one message. The message
    // is German because this fixture never sets curSPRACHE. Unlike its parts would be, the empty
    // article itself stays visible.
    FreeForm* empty = loadAt("LEER");
    EXPECT_TRUE(freeFormNames(empty).empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Keine Einträge für LEER vorhanden!");
    EXPECT_TRUE(empty->visible);
}

// Loading the same article twice must reuse the decoded data. The part meshes and the article mesh
// are the same objects, and equal QImage cache keys mean the texture image data is shared.
TEST_F(Parts, MeshesAndPicturesAreSharedPerCatalogRow) {
    FreeForm* a = loadAt("U60");
    FreeForm* b = loadAt("U60");
    EXPECT_EQ(part(a, "KORPUS_U60")->sharedMesh(), part(b, "KORPUS_U60")->sharedMesh());
    EXPECT_EQ(a->sharedMesh(), b->sharedMesh());
    EXPECT_EQ(a->material().own().texture.image.cacheKey(), b->material().own().texture.image.cacheKey());
}

} // namespace
