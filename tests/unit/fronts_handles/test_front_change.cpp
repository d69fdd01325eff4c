// The two front changes on real articles of the demo catalog: which
// articles each treats, the glass meshes of the front type, the panel
// meshes and cut textures of the construction classes, the upper-unit
// texture of class 6, the reflection layers, and the front buttons.
#include "articles/article_measures.h"
#include "catalog/catalog_access.h"
#include "fronts_fixture.h"
#include "materials/fronts_and_handles.h"
#include "views/front_buttons.h"
#include "views/photo_mode.h"

using namespace platform::scene;
using fronttest::FrontsTest;

namespace {

class FrontChange : public FrontsTest {
protected:
    int frontNumberOf(const SceneObject* article) {
        auto& pos = p.db().tablePOS;
        EXPECT_TRUE(pos.locate("IDENT", article->name));
        return static_cast<int>(pos.asInt("FRONTNR"));
    }
    // The library material each FRONT-slot part shows ("FRONT", "FRONT2",
    // or empty for an own material).
    QStringList frontMaterials(SceneObject* article) {
        QStringList names;
        for (FreeForm* part : partsOf(article, [](const FreeForm& f) { return f.hint == "FRONT"; }))
            names << part->material().libMaterialName();
        names.removeDuplicates();
        return names;
    }
};

TEST_F(FrontChange, FrontTwoTreatsOnlyArticlesMovedToItByTheButtons) {
    FreeForm* first = place("U60D6", 100, 0);
    FreeForm* second = place("U60D6", 160, 0);
    materials::FRONTWECHSEL1(p);
    materials::FRONTWECHSEL2(p);
    EXPECT_EQ(frontNumberOf(first), 1);
    EXPECT_EQ(frontMaterials(first), QStringList{"FRONT"});
    EXPECT_EQ(frontMaterials(second), QStringList{"FRONT"});

    const struct {
        void (*button)(core::Planner&);
        int FRONTNR;
        const char* material;
    } steps[] = {
        {views::buttonFRONT2Click, 2, "FRONT2"},
        {views::buttonFRONT2Click, 2, "FRONT2"},
        {views::buttonFRONT1Click, 1, "FRONT"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.material);
        p.selARTIKEL = second;
        s.button(p);
        EXPECT_EQ(frontNumberOf(second), s.FRONTNR);
        EXPECT_EQ(frontMaterials(second), QStringList{s.material});
        EXPECT_EQ(frontMaterials(first), QStringList{"FRONT"}); // never touched
        EXPECT_EQ(ui["buttonFRONT2"].down, s.FRONTNR == 2);
        EXPECT_EQ(ui["buttonFRONT1"].down, s.FRONTNR == 1);
        EXPECT_FALSE(p.flagNEUBERECHNEN); // the photo look ran
    }

    // In the plan view the articles keep their sketch look.
    ui["viewerAUF"].visible = true;
    p.selARTIKEL = second;
    views::buttonFRONT2Click(p);
    EXPECT_EQ(frontMaterials(second), QStringList{"FRONT2"});
    for (FreeForm* part : partsOf(second, [](const FreeForm&) { return true; }))
        EXPECT_FALSE(part->visible) << part->name.toStdString();
    views::buttonFRONT1Click(p);
    ui["viewerAUF"].visible = false;

    // Without a selection the buttons change nothing.
    p.selARTIKEL = nullptr;
    views::buttonFRONT2Click(p);
    EXPECT_EQ(frontNumberOf(second), 1);
}

TEST_F(FrontChange, GlassInsertsFollowTheFrontType) {
    FreeForm* article = place("U60G6", 100, 0);
    const auto glass = partsOf(article, [](const FreeForm& f) { return f.name.contains("FRONTGLAS"); });
    ASSERT_FALSE(glass.empty());
    const struct {
        const char* FRONTART;
        const char* GLAS;
        const char* meshSuffix;
        float scaleX; // SCALE60 of the front type (the inserts are 60 wide)
    } cases[] = {
        {"RANCH", "SPROSSENGLAS", "_RANCH", 0.965f},
        {"LOOK", "KLARGLAS", "", 1.0f},
        {"FORM", "TECGLAS", "", 0.975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FRONTART);
        p.curFRONTART = c.FRONTART;
        p.curFRONTGLAS = c.GLAS;
        materials::FRONTWECHSEL1(p);
        for (FreeForm* part : glass) {
            EXPECT_EQ(part->mesh(), meshOf(part->name + c.meshSuffix)) << part->name.toStdString();
            EXPECT_FLOAT_EQ(part->scale().x, c.scaleX);
            EXPECT_EQ(part->material().libMaterialName(), "FRONTGLAS");
        }
        EXPECT_TRUE(p.matlibGLOBAL.find("FRONTGLAS")->texture.image == picture(c.GLAS));
    }
    // Front 2's glass goes to FRONTGLAS2 and leaves FRONTGLAS.
    p.curFRONTGLAS2 = "MILCHGLAS";
    materials::FRONTWECHSEL2(p);
    EXPECT_TRUE(p.matlibGLOBAL.find("FRONTGLAS2")->texture.image == picture("MILCHGLAS"));
    EXPECT_TRUE(p.matlibGLOBAL.find("FRONTGLAS")->texture.image == picture("TECGLAS"));
}

TEST_F(FrontChange, PanelMeshesOfTheConstructionClasses) {
    FreeForm* article = place("U60SD6", 100, 0);
    const auto panels = partsOf(article, [](const FreeForm& f) { return f.name.contains("F_"); });
    ASSERT_GE(panels.size(), 2u);
    for (int cls : {1, 5, 2, 3, 0}) {
        SCOPED_TRACE(cls);
        p.curSTRECKART = cls;
        materials::FRONTWECHSEL1(p);
        for (FreeForm* part : panels) {
            const bool doorOrPullOut = part->name.contains("F_T") || part->name.contains("F_U");
            const QString suffix = cls == 1 ? "_1" : cls == 5 ? "_3" : cls == 2 && doorOrPullOut ? "_2" : "";
            EXPECT_EQ(part->mesh(), meshOf(part->name + suffix)) << part->name.toStdString();
        }
    }
}

// Class 5: textures cut by height units; class 2: by width, front 1 and 2
// mapping 40 and 56 differently.  Each case names a panel by its measure.
TEST_F(FrontChange, CutTexturesOfClassesTwoAndFive) {
    const struct {
        const char* ARTNR;
        int front;
        int cls;
        const char* code;
        float width, height; // the panel's measure (0: not tested on that axis)
        const char* texture; // nullptr: the panel keeps its slot material
    } cases[] = {
        {"U60L6", 1, 5, "F730", 0, 25.6f, "F730_2"},
        {"U60L6F", 1, 5, "F730", 0, 29.6f, "F730_30"},
        {"U60L6F", 1, 5, "F730", 0, 12.6f, "F730_1"},
        {"U60L6", 2, 5, "F730", 0, 38.6f, "F730_3"},
        {"U40D6", 1, 2, "F421", 39.6f, 0, nullptr},
        {"U45D6", 1, 2, "F421", 44.6f, 0, nullptr},
        {"FU56", 1, 2, "F421", 55.6f, 0, "F421_50"},
        {"U40D6", 2, 2, "F740", 39.6f, 0, "F740_40"},
        {"U45D6", 2, 2, "F740", 44.6f, 0, nullptr},
        {"FU56", 2, 2, "F740", 55.6f, 0, "F740_56"},
        {"U60D6", 1, 2, "F421", 59.6f, 0, "F421_60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ARTNR) + " front " + std::to_string(c.front) + " " + c.code + " " +
                     std::to_string(c.width + c.height));
        clearArticles();
        FreeForm* article = place(c.ARTNR, 100, 0);
        FreeForm* panel = nullptr;
        for (FreeForm* part : partsOf(article, [](const FreeForm& f) { return f.name.contains("F_"); })) {
            const float measure = c.width > 0 ? articles::MESHBREITE(part) : articles::MESHHOEHE(part);
            if (std::abs(measure - (c.width > 0 ? c.width : c.height)) < 0.05f)
                panel = part;
        }
        ASSERT_NE(panel, nullptr);

        if (c.front == 2) {
            p.curFRONT2 = c.code;
            p.curSTRECKART2 = c.cls;
            p.selARTIKEL = article;
            views::buttonFRONT2Click(p);
        } else {
            p.curFRONT = c.code;
            p.curSTRECKART = c.cls;
            materials::FRONTWECHSEL1(p);
        }
        if (c.texture) {
            EXPECT_FALSE(panel->material().refersToLibrary());
            EXPECT_TRUE(panel->material().effective().texture.image == picture(c.texture));
        } else {
            EXPECT_EQ(panel->material().libMaterialName(), c.front == 2 ? "FRONT2" : "FRONT");
        }
        EXPECT_EQ(panel->hint, "FRONT"); // the slot stays
    }
}

TEST_F(FrontChange, ClassSixGivesUpperUnitsTheirOwnTexture) {
    const struct {
        const char* ARTNR;
        float z;       // height of the article above the floor
        float partZ;   // the panel's own height in its article, when moved there
        bool upper;
    } cases[] = {
        {"H60D7", 147, -1, true},    // wall unit
        {"U60D6", 0, -1, false},     // base unit
        {"U60D6", 0, 70, true},      // a base-unit panel standing 70 high
        {"RB6B60", 40, -1, false},   // room-divider back panel, raised
        {"FU60", 17, -1, false},     // dishwasher front panel
    };
    p.curFRONT = "F830";
    p.curSTRECKART = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ARTNR);
        clearArticles();
        FreeForm* article = place(c.ARTNR, 100, 0, 0, c.z);
        const auto panels = partsOf(article, [](const FreeForm& f) { return f.name.startsWith("F_"); });
        ASSERT_FALSE(panels.empty());
        if (c.partZ >= 0)
            for (FreeForm* part : panels)
                part->setPosition({part->position().x, part->position().y, c.partZ});
        materials::FRONTWECHSEL1(p);
        for (FreeForm* part : panels) {
            EXPECT_FALSE(part->material().refersToLibrary());
            EXPECT_TRUE(part->material().effective().texture.image == picture(c.upper ? "F830OBEN" : "F830"))
                << part->name.toStdString();
        }
    }
    // The photo look of a handleless class-6 front hides every handle.
    clearArticles();
    FreeForm* article = place("U60D6", 100, 0);
    const auto handles = partsOf(article, [](const FreeForm& f) { return f.name.contains("GRIFF"); });
    ASSERT_FALSE(handles.empty());
    for (int cls : {6, 0}) {
        p.curSTRECKART = cls;
        p.flagNEUBERECHNEN = true;
        views::PHOTOMODUS(p);
        int shown = 0;
        for (FreeForm* part : handles)
            shown += part->visible ? 1 : 0;
        EXPECT_EQ(shown > 0, cls != 6) << cls;
    }
}

TEST_F(FrontChange, ReflectionLayersComeAndGoWithTheClass) {
    place("U60D6", 100, 0);
    const struct {
        int cls;
        const char* layer;
    } cases[] = {{3, "FRONTREF"}, {0, ""}, {4, "FRONTREFDUNKEL"}, {6, ""}, {3, "FRONTREF"}, {1, ""}};
    for (const auto& c : cases) {
        p.curSTRECKART = c.cls;
        p.curSTRECKART2 = c.cls == 3 ? 4 : 3;
        materials::FRONTWECHSEL1(p);
        materials::FRONTWECHSEL2(p);
        EXPECT_EQ(p.matlibGLOBAL.find("FRONT")->texture2Name, c.layer) << c.cls;
        EXPECT_EQ(p.matlibGLOBAL.find("FRONT2")->texture2Name, c.cls == 3 ? "FRONTREFDUNKEL" : "FRONTREF");
    }
}

} // namespace
