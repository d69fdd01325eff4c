// Cornices and light pelmets in the plan's style, their switches, and the
// removal of niche lights.
#include "plan_fixture.h"

#include "accessories/accessory_passes.h"
#include "accessories/plinth_worktop.h"
#include "articles/article_parts.h"
#include "catalog/catalog_access.h"
#include "editing/property_panel.h"
#include "views/photo_mode.h"

using plantest::PlannerTest;
using platform::scene::FreeForm;
using platform::scene::Kind;
using platform::scene::SceneObject;

namespace {

// Each test places articles, then calls photoLook to apply a style and checks the KRANZ and
// LICHTBLENDE children it builds.
class CornicePelmet : public PlannerTest {
  protected:
    // The 3D view after a change in the given style.
    void photoLook(const char* style) {
        p.curKRANZ = style;
        // The recalc flag is raised together with the new style, so PHOTOMODUS works from the
        // changed plan.
        p.flagNEUBERECHNEN = true;
        views::PHOTOMODUS(p);
    }
    // Looks at direct children only and returns them in child order; with no match the list is
    // empty.
    static QList<SceneObject*> named(const SceneObject* article, const QString& name) {
        QList<SceneObject*> found;
        for (int i = 0; i < article->count(); ++i)
            if (article->child(i)->name == name)
                found << article->child(i);
        return found;
    }
    // The mesh the catalog holds under ident, as the loader shares it.
    std::shared_ptr<const platform::media::MeshData> catalogMesh(const QString& ident) {
        // The mesh is loaded into a throwaway FreeForm; tests compare the shared pointer, so a
        // piece passes only if it holds the very mesh the loader shares, not an equal copy.
        FreeForm probe;
        catalog::loadMesh(p, probe, ident);
        return probe.sharedMesh();
    }
};

TEST_F(CornicePelmet, EachStyleBuildsOnePieceOfItsMeshesInItsMaterial) {
    SceneObject* wall = plantest::place(p, "H60D5", 0, 0, 0, 173);
    SceneObject* base = plantest::place(p, "U60D6", 100, 0);
    const struct {
        const char* style;
        const char* material; // nullptr: no pieces
    } cases[] = {{"90", "LH"}, {"80", "NORDIC"}, {"70", "AKZENT"}, {"00", nullptr}, {"80", "NORDIC"}};
    for (const auto& c : cases) {
        photoLook(c.style);
        const auto cornices = named(wall, "KRANZ"), pelmets = named(wall, "LICHTBLENDE");
        EXPECT_TRUE(named(base, "KRANZ").isEmpty() && named(base, "LICHTBLENDE").isEmpty())
            << "a base unit takes none";
        if (!c.material) {
            EXPECT_TRUE(cornices.isEmpty() && pelmets.isEmpty()) << "style 00 builds nothing";
            continue;
        }
        ASSERT_EQ(cornices.size(), 1) << c.style;
        ASSERT_EQ(pelmets.size(), 1) << c.style;
        for (const auto& [piece, mesh] :
             {std::pair{cornices[0], "KP60T35_"}, std::pair{pelmets[0], "LB60T35_"}}) {
            // The ident is the prefix followed by the style, e.g. "KP60T35_" and "90" give
            // "KP60T35_90".
            const auto expected = catalogMesh(mesh + QString(c.style));
            ASSERT_NE(expected, nullptr) << mesh << c.style;
            EXPECT_EQ(static_cast<FreeForm*>(piece)->sharedMesh(), expected)
                << piece->name.toStdString() << " of style " << c.style;
            EXPECT_EQ(piece->material().libMaterialName(), c.material) << c.style;
            EXPECT_EQ(piece->hint, c.material);
            EXPECT_TRUE(piece->visible) << "the photo look shows the pieces";
            EXPECT_TRUE(p.GLShadowVolume1->isCaster(piece));
        }
        // The pelmet is the last child, after the cornice and every other part.
        EXPECT_EQ(wall->child(wall->count() - 1)->name, "LICHTBLENDE") << "the pieces come last";
    }
}

TEST_F(CornicePelmet, CorniceSitsOnTopOfItsArticleAndThePelmetAtItsOrigin) {
    const struct {
        const char* artnr;
        float height;
    } cases[] = {{"H60D5", 65}, {"H60D6", 78}, {"H60D7", 91}};
    for (const auto& c : cases) {
        // The last argument is 238 minus the height, e.g. 238 - 65 = 173 for H60D5; each case adds
        // one more article to the plan.
        SceneObject* wall = plantest::place(p, c.artnr, 0, 0, 0, 238 - c.height);
        ASSERT_FLOAT_EQ(plantest::catalogValue(p, c.artnr, "HOEHE").toFloat(), c.height);
        photoLook("90");
        // The cornice sits at the catalog height: z is 65, 78 and 91 for the three cases.
        EXPECT_EQ(named(wall, "KRANZ").at(0)->position(), glm::vec3(0, 0, c.height)) << c.artnr;
        EXPECT_EQ(named(wall, "LICHTBLENDE").at(0)->position(), glm::vec3(0)) << c.artnr;
    }
}

TEST_F(CornicePelmet, ASwitchedOffPieceStaysOffThroughStyleChanges) {
    SceneObject* a = plantest::place(p, "H60D5", 0, 0, 0, 173);
    SceneObject* b = plantest::place(p, "H60D5", 60, 0, 0, 173);
    photoLook("90");
    p.selARTIKEL = a;
    // updatePOS fills the panel's switches from the selected article, which is how cbKRANZ gets
    // its enabled and checked state.
    editing::updatePOS(p);
    ASSERT_TRUE(ui["cbKRANZ"].enabled && ui["cbKRANZ"].checked);
    // The handler reads the box as it was before the click: ticked means the cornice is being
    // switched off.
    accessories::cbKRANZMouseDown(p); // ticked: being switched off
    EXPECT_FALSE(named(a, "KRANZ").at(0)->visible);
    EXPECT_TRUE(named(a, "LICHTBLENDE").at(0)->visible);
    for (const char* style : {"80", "70"}) {
        photoLook(style);
        EXPECT_FALSE(named(a, "KRANZ").at(0)->visible) << style;
        EXPECT_TRUE(named(a, "LICHTBLENDE").at(0)->visible) << style;
        // b's cornice stays visible, so the switch acts per article.
        EXPECT_TRUE(named(b, "KRANZ").at(0)->visible) << style;
    }
    ui["cbKRANZ"].checked = false; // being switched on
    accessories::cbKRANZMouseDown(p);
    EXPECT_TRUE(named(a, "KRANZ").at(0)->visible);
    // After the pelmet is switched off, a's cornice stays shown and its pelmet stays hidden
    // through the next photoLook.
    accessories::switchAccessory(p, accessories::Accessory::Pelmet, false);
    photoLook("70");
    EXPECT_TRUE(named(a, "KRANZ").at(0)->visible);
    EXPECT_FALSE(named(a, "LICHTBLENDE").at(0)->visible);
}

TEST_F(CornicePelmet, NicheLightsGoAndEverythingElseStays) {
    // H60D5 has a niche light; a second one comes from the same part row.
    SceneObject* lit = plantest::place(p, "H60D5", 0, 0, 0, 173);
    SceneObject* other = plantest::place(p, "U60D6", 100, 0);
    photoLook("80");
    articles::PartRow light;
    light.CHILD = "NISCHENLICHT";
    articles::addParts(p, *static_cast<FreeForm*>(lit), {light}, 60);
    auto names = [](const SceneObject* a) {
        QStringList n;
        for (int i = 0; i < a->count(); ++i)
            n << a->child(i)->name;
        return n;
    };
    QStringList litBefore = names(lit);
    const QStringList otherBefore = names(other);
    ASSERT_EQ(litBefore.count("NISCHENLICHT"), 2);
    // The first niche light is not the last child, so its removal must take parts from the middle
    // and keep the order of the rest.
    ASSERT_NE(litBefore.indexOf("NISCHENLICHT"), litBefore.size() - 1) << "a niche light followed by other parts";
    // Every NISCHENLICHT child of lit goes and the other names keep their order; the other
    // article's children are unchanged.
    accessories::LOESCHEUNTERLICHTER(p);
    litBefore.removeAll("NISCHENLICHT");
    EXPECT_EQ(names(lit), litBefore);
    EXPECT_EQ(names(other), otherBefore);
}

} // namespace
