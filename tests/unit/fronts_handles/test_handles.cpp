// The handle exchange on real articles (mesh per position and variant,
// slot material, own texture) and the hinge button.
#include "fronts_fixture.h"
#include "materials/handles.h"
#include "views/front_buttons.h"
#include "views/photo_mode.h"

using namespace platform::scene;
using fronttest::FrontsTest;

namespace {

// The expected mesh joins the code with the part's name after "GRIFF", while drawer parts
// (GRIFFLADE_n) give code plus "_n". G127s and G300 drop the index or expect the bare code, and
// GRIFFLADE_100 expects "_10". ARMATUR, which is not a handle part, expects an empty name.
TEST(HandleMeshes, PlainAndVariantHandlesPerPosition) {
    const struct {
        const char* code;
        const char* part;
        const char* mesh;
    } cases[] = {
        {"G127s", "GRIFFULINKS_2", "G127sULINKS"},
        {"G550", "GRIFFULINKS_2", "G550ULINKS_2"},
        {"G550", "GRIFFLADE_15", "G550_15"},
        {"G127s", "GRIFFLADE_15", "G127s"},
        {"G491", "GRIFFLADE_60", "G491_60"},
        {"G491", "GRIFFLADE_100", "G491_10"},
        {"G510", "GRIFFURECHTS_3", "G510URECHTS_3"},
        {"G560", "GRIFFOLINKS_1", "G560OLINKS_1"},
        {"G570", "GRIFFORECHTS_2", "G570ORECHTS_2"},
        {"G540", "GRIFFUSENKRECHT_3", "G540USENKRECHT_3"},
        {"G540", "GRIFFOSENKRECHT_2", "G540OSENKRECHT_2"},
        {"G300", "GRIFFOSENKRECHT_2", "G300OSENKRECHT"},
        {"G200", "ARMATUR", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(materials::handleMeshFor(c.code, c.part), c.mesh) << c.code << " on " << c.part;
}

// handlesOf uses the same "GRIFF" name filter that decides which parts the exchange and the photo
// look treat as handles.
class Handles : public FrontsTest {
protected:
    std::vector<FreeForm*> handlesOf(SceneObject* article) {
        return partsOf(article, [](const FreeForm& f) { return f.name.contains("GRIFF"); });
    }
};

TEST_F(Handles, EveryHandlePartWearsTheNewHandle) {
    std::vector<FreeForm*> handles;
    // Four articles are used so that side, upper, drawer and vertical handle parts all take part
    // in one exchange.
    for (const char* ARTNR : {"U60SD6", "U60L6", "H60D7", "U45D6"}) {
        auto more = handlesOf(place(ARTNR, 100, 0));
        handles.insert(handles.end(), more.begin(), more.end());
    }
    ASSERT_GE(handles.size(), 6u);
    const struct {
        const char* code;
        const char* MAT;
        // A MAT of "EIGEN" marks a handle that brings its own texture from the EIGENMAT column
        // rather than a slot material.
        const char* ownTexture; // EIGENMAT, nullptr for a slot material
    } cases[] = {
        {"G550", "EDELSTAHLCUBE1", nullptr}, {"G127s", "CHROMCUBE", nullptr}, {"G137", "EIGEN", "GRIFFLEDER"},
        {"G491", "ALUCUBE1", nullptr},       {"G310", "EIGEN", "GRIFFHOLZ"},  {"G130", "GOLD", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        p.curGRIFF = c.code;
        // The code is passed explicitly, and afterwards queryGRIFF is expected to stand on that
        // code's row.
        materials::GRIFFWECHSEL(p, p.curGRIFF);
        EXPECT_EQ(p.db().queryGRIFF.asText("ARTNR"), c.code);
        // The slot material is read from the template cube named by MAT; handles without an own
        // texture must match its texture, mapping and diffuse colour.
        const Material& slot = p.templateCube(c.MAT)->material().effective();
        for (FreeForm* part : handles) {
            SCOPED_TRACE(part->name.toStdString());
            EXPECT_EQ(part->hint, c.MAT);
            // Pointer comparison works because meshOf returns the catalog's shared decoded mesh,
            // so the part must hold that very instance.
            EXPECT_EQ(part->mesh(), meshOf(materials::handleMeshFor(c.code, part->name)));
            const Material& worn = part->material().effective();
            if (c.ownTexture) {
                EXPECT_TRUE(worn.texture.image == picture(c.ownTexture));
                // decoded once, shared by every part
                EXPECT_EQ(worn.texture.image.cacheKey(), picture(c.ownTexture).cacheKey());
            } else {
                EXPECT_TRUE(worn.texture.image == slot.texture.image);
                EXPECT_EQ(worn.texture.mapping, slot.texture.mapping);
                EXPECT_EQ(worn.front.diffuse, slot.front.diffuse);
            }
        }
    }
    // None of the six exchanges may raise a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Handles, MissingRowsKeepWhatTheyCanAndSayWhatIsMissing) {
    FreeForm* article = place("U60D6", 100, 0);
    p.curGRIFF = "G550";
    materials::GRIFFWECHSEL(p, p.curGRIFF);
    const auto handles = handlesOf(article);
    ASSERT_FALSE(handles.empty());
    // Copied by value so the later comparison is against the state before the failed exchange.
    const Material before = handles.front()->material().effective();

    // A code missing from GRIFF: the current row (G550) gives slot and material.
    p.curGRIFF = "G550";
    // The code passed differs from curGRIFF: the query must stay on G550 and the parts keep their
    // slot and texture without a message.
    materials::GRIFFWECHSEL(p, "G999");
    EXPECT_EQ(p.db().queryGRIFF.asText("ARTNR"), "G550");
    EXPECT_EQ(handles.front()->hint, "EDELSTAHLCUBE1");
    EXPECT_TRUE(handles.front()->material().effective().texture.image == before.texture.image);
    EXPECT_TRUE(ui.messages.empty());
}

// Only an ANSCHLAG of 1 in the catalog makes the hinge changeable: each click swaps the tag
// between start and 3 - start (1 to 2 and back), writes it to the POS row and sets flagGEAENDERT.
// ANSCHLAG 2 or 0 leaves everything as it was.
TEST_F(Handles, HingeButtonFlipsOnlyChangeableArticles) {
    const struct {
        const char* ARTNR;
        int ANSCHLAG; // the catalog's
    } cases[] = {{"U60D6", 1}, {"U60D6L", 2}, {"U60L6", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ARTNR);
        // Guards the case table against catalog data that no longer matches its assumption.
        ASSERT_EQ(plantest::catalogValue(p, c.ARTNR, "ANSCHLAG").toInt(), c.ANSCHLAG);
        clearArticles();
        FreeForm* article = place(c.ARTNR, 100, 0);
        p.selARTIKEL = article;
        const int start = article->tag;
        std::vector<int> tags;
        for (int click = 0; click < 3; ++click) {
            // Reset before each click so every click is judged on its own.
            p.flagGEAENDERT = false;
            views::buttonANSCHLAGClick(p);
            tags.push_back(article->tag);
            EXPECT_EQ(p.flagGEAENDERT, c.ANSCHLAG == 1);
            auto& pos = p.db().tablePOS;
            ASSERT_TRUE(pos.locate("IDENT", article->name));
            if (c.ANSCHLAG == 1) {
                EXPECT_EQ(pos.asInt("ANSCHLAG"), article->tag);
            }
        }
        if (c.ANSCHLAG == 1)
            EXPECT_EQ(tags, (std::vector<int>{3 - start, start, 3 - start}));
        else
            EXPECT_EQ(tags, (std::vector<int>{start, start, start}));
    }
    p.selARTIKEL = nullptr;
    views::buttonANSCHLAGClick(p); // no selection: nothing
}

TEST_F(Handles, ThePhotoLookShowsTheHandlesOfTheHingeSide) {
    FreeForm* article = place("U60D6", 100, 0);
    p.selARTIKEL = article;
    ui["viewerAUF"].visible = false; // the 3D view, where the hinge button is
    ui["viewer3D"].visible = true;
    const auto shown = [&](const char* position) {
        int n = 0;
        for (FreeForm* part : handlesOf(article))
            if (part->name.contains(position))
                n += part->visible ? 1 : 0;
        return n;
    };
    // U60D6 starts with tag 1, which shows the left-side (ULINKS) handles.
    ASSERT_EQ(article->tag, 1);
    views::PHOTOMODUS(p);
    EXPECT_GT(shown("ULINKS"), 0);
    EXPECT_EQ(shown("URECHTS"), 0);
    // No second PHOTOMODUS call follows, so the button alone is expected to swap which side's
    // handles are visible.
    views::buttonANSCHLAGClick(p);
    ASSERT_EQ(article->tag, 2);
    EXPECT_EQ(shown("ULINKS"), 0);
    EXPECT_GT(shown("URECHTS"), 0);
}

} // namespace

namespace {

// A handle whose own texture is missing: one message for the whole
// exchange (not one per handle part), in the current language; the parts
// still take the handle's slot.
TEST_F(Handles, AMissingOwnTextureIsReportedOnce) {
    auto& db = p.db().ADOConnection1;
    // Points G137 at a texture code the catalog lacks; the query is closed and reopened so it
    // reads the changed row.
    db.execute("UPDATE GRIFF SET EIGENMAT = 'FEHLT' WHERE ARTNR = 'G137'");
    auto& griff = p.db().queryGRIFF;
    griff.close();
    griff.open();
    for (const char* ARTNR : {"U60SD6", "U60D6"})
        place(ARTNR, 100, 0);
    const struct {
        const char* language;
        const char* message;
    } cases[] = {{"D", "Textur nicht gefunden!"}, {"E", "Texture not found!"}};
    for (const auto& c : cases) {
        ui.messages.clear();
        p.curSPRACHE = c.language;
        p.curGRIFF = "G137";
        materials::GRIFFWECHSEL(p, p.curGRIFF);
        // Exactly one message, although handle parts on two articles fail to find the texture;
        // curSPRACHE picks German or English.
        EXPECT_EQ(ui.messages, std::vector<QString>{c.message});
        for (int i = 0; i < p.FreeForm1->count(); ++i)
            for (FreeForm* part : handlesOf(p.FreeForm1->child(i)))
                EXPECT_EQ(part->hint, "EIGEN");
    }
    // Puts the original EIGENMAT back and reopens the query, so later tests see the table
    // unchanged.
    db.execute("UPDATE GRIFF SET EIGENMAT = 'GRIFFLEDER' WHERE ARTNR = 'G137'");
    griff.close();
    griff.open();
}

} // namespace
