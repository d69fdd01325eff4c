// Clicking colour, front and handle entries of the selector on a real
// catalog: which library material takes which texture row, where the code is
// kept, report lines, reflection rules, fronts 1 and 2, handles, messages.
#include "designed_ui.h"
#include "articles/article_assembly.h"
#include "catalog/catalog_access.h"
#include "demo_catalog.h"
#include "materials/material_slots.h"
#include "materials/report_lines.h"
#include "materials/selector_click.h"

#include <gtest/gtest.h>

using namespace platform::scene;
using core::PlannerState;
using plannertest::DemoCatalog;

namespace {

// Opens the shared demo catalog into the planner and marks five reflection layers "VORHER", so a
// test can tell whether a layer was set, cleared or left alone.
class SelectorClick : public ::testing::Test {
protected:
    void SetUp() override {
        DemoCatalog::shared().open(p);
        // Distinguishable starting state: reflection layers that rules must set or clear.
        for (const char* m : {"KORPUS", "PULT", "AKZENT", "APL", "REGAL"})
            p.matlibGLOBAL.find(m)->texture2Name = "VORHER";
    }
    // Puts the selector on a query text and the clicked row, then clicks.
    materials::SelectorClickResult click(const QString& artnr, const QString& sql = {}) {
        // With sql, the selector is switched to that query first. Without it, the click stays in
        // the query already open, so later clicks in a test reuse the query of an earlier one.
        auto& q = p.db().queryALIST;
        if (!sql.isEmpty()) {
            q.setSql(sql);
            q.open();
        }
        EXPECT_TRUE(q.locate("ARTNR", artnr)) << artnr.toStdString();
        return materials::selectorClick(p);
    }
    // Pictures are compared by size only; the expected size comes from DemoCatalog::textureSize of
    // the row.
    QSize pictureOf(const char* material) { return p.matlibGLOBAL.find(material)->texture.image.size(); }

    // Declared before p, because members are built in declaration order and p is built from ui.
    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

// Each case clicks one colour code and checks several things: which material's picture changes,
// the texture row used, the member that keeps the code, the reflection layer and the report line.
TEST_F(SelectorClick, ColourSlots) {
    const struct {
        const char* code;
        const char* material;
        const char* alsoMaterial;
        const char* textureRow;
        QString PlannerState::*kept;
        const char* reflection; // nullptr: left as it was
        const char* reportObject;
        const char* reportLine;
    } cases[] = {
        {"K542", "KORPUS", nullptr, "K542", &PlannerState::curKORPUS, "FRONTREF", "frKORPUS", "Korpus: Farbe K542"},
        {"K042", "KORPUS", nullptr, "K042", &PlannerState::curKORPUS, "FRONTREF", nullptr, nullptr},
        {"K742", "KORPUS", nullptr, "K742", &PlannerState::curKORPUS, "FRONTREF", nullptr, nullptr},
        {"K942", "KORPUS", nullptr, "K942", &PlannerState::curKORPUS, "FRONTREF", nullptr, nullptr},
        {"K142", "KORPUS", nullptr, "K142", &PlannerState::curKORPUS, "", "frKORPUS", "Korpus: Farbe K142"},
        {"P009", "PULT", nullptr, "P009", &PlannerState::curPULT, "", nullptr, nullptr},
        {"P709", "PULT", nullptr, "P709", &PlannerState::curPULT, "", nullptr, nullptr},
        {"P509", "PULT", nullptr, "P509", &PlannerState::curPULT, "FRONTREF", "frPULT",
         "5cm Pultwangenfarbe: Farbe P509"},
        {"Z542", "AKZENT", nullptr, "K542", &PlannerState::curAKZENT, "FRONTREF", "frAKZENT",
         "Akzentfarbe: Farbe Z542"},
        {"Z142", "AKZENT", nullptr, "K142", &PlannerState::curAKZENT, "", nullptr, nullptr},
        {"R542", "REGAL", nullptr, "K542", &PlannerState::curREGAL, "FRONTREF", "frREGAL",
         "Abdeck-/Regalböden: Farbe R542"},
        {"A142", "APL", nullptr, "A142", &PlannerState::curAPL, nullptr, "frAPL", "Arbeitsplatte: Farbe A142"},
        {"S142", "SOCKEL", nullptr, "S142", &PlannerState::curSOCKEL, "", "frSOCKEL", "Sockel: Farbe S142"},
        {"N142", "NISCHE", nullptr, "N142", &PlannerState::curNISCHE, "", "frNISCHE", "Rückwände: Farbe N142"},
        {"L346", "LH", nullptr, "L346", &PlannerState::curLH, nullptr, "frLH", "Landhausfarbe: Farbe L346"},
        {"W200", "WAND", "WAND2", "W200", &PlannerState::curWAND, nullptr, nullptr, nullptr},
        {"WELE200", "WELE", nullptr, "W200", &PlannerState::curWELE, nullptr, nullptr, nullptr},
        {"B101", "BODEN", nullptr, "B101", &PlannerState::curBODEN, nullptr, nullptr, nullptr},
        {"D001", "DECKE", nullptr, "D001", &PlannerState::curDECKE, nullptr, nullptr, nullptr},
    };
    // Worked examples from the table: Z542 goes to AKZENT but loads row K542, R542 loads K542 for
    // REGAL, WELE200 loads W200, and W200 loads one row into both WAND and WAND2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        p.flagGEAENDERT = false;
        const QString before = p.matlibGLOBAL.find(c.material)->texture2Name;
        const auto result = click(c.code);
        EXPECT_FALSE(result.photoMode || result.handleExchange);
        EXPECT_TRUE(p.flagGEAENDERT);
        EXPECT_EQ(p.selARTNR, c.code);
        EXPECT_EQ(pictureOf(c.material), DemoCatalog::textureSize(c.textureRow));
        if (c.alsoMaterial) {
            EXPECT_EQ(pictureOf(c.alsoMaterial), DemoCatalog::textureSize(c.textureRow));
        }
        EXPECT_EQ(p.*c.kept, c.code);
        // For a nullptr reflection the value read before the click must remain, which is "VORHER"
        // or whatever an earlier case left. Among the listed codes, KORPUS gets FRONTREF for K542,
        // K042, K742 and K942 but not for K142, while PULT gets it only for P509.
        EXPECT_EQ(p.matlibGLOBAL.find(c.material)->texture2Name, c.reflection ? QString(c.reflection) : before);
        if (c.reportObject) {
            EXPECT_EQ(materials::reportLine(p, c.reportObject), c.reportLine);
        }
        // The scroll bar follows the selector's row, zero-based: record 1 gives position 0.
        EXPECT_EQ(ui["ScrollBar1"].position, p.db().queryALIST.recNo() - 1);
    }
    EXPECT_TRUE(ui.messages.empty());
    // W200 is followed by WELE200, B101 and D001, so this also shows that those clicks left no
    // different text after the wall's.
    ASSERT_FALSE(ui.canvasTexts.empty()); // the wall colour announced itself
    EXPECT_EQ(ui.canvasTexts.back().text, "Berechne Wandfarbe...");
}

// reflectionFor is fed codes whose second character is the digit. Rule A gives a layer for 0, 5, 7
// and 9, rule B only for 5 and 9, and neither rule for 1; so "X7Y" reflects under rule A only.
TEST_F(SelectorClick, DeskPanelAndCarcaseReflectDifferently) {
    for (const char* digit : {"0", "5", "7", "9", "1"}) {
        const QString code = QString("X%1Y").arg(digit);
        const bool a = !materials::reflectionFor(materials::Reflection::RuleA, code).isEmpty();
        const bool b = !materials::reflectionFor(materials::Reflection::RuleB, code).isEmpty();
        EXPECT_EQ(a, QString("0579").contains(digit)) << digit;
        EXPECT_EQ(b, QString("59").contains(digit)) << digit;
    }
}

// Codes without a texture row still become the kept code, the picture already in place stays, and
// each miss adds one message.
TEST_F(SelectorClick, MissingTexturesKeepTheCurrentPictureAndTheCode) {
    p.curSPRACHE = "E";
    // Loads K742 so that the picture which must survive the X999 click is known.
    catalog::loadTexture(p, "K742");
    click("X999");
    EXPECT_EQ(p.curKORPUS, "X999");
    EXPECT_EQ(pictureOf("KORPUS"), DemoCatalog::textureSize("K742"));
    click("N999");
    EXPECT_EQ(p.curNISCHE, "N999");
    // One message per click, in this order: the first is German, the second is English and names
    // the code.
    const std::vector<QString> expected = {"Textur nicht gefunden", "Texture N999 not found"};
    EXPECT_EQ(ui.messages, expected);
    // English report lines use T1E.
    EXPECT_EQ(materials::reportLine(p, "frNISCHE"), "Back panels: Colour N999");
}

// A front click goes to front 1 while flagFRONT1 holds and to front 2 once it is cleared. Each
// time only the active front's picture, code, kind and glass change, and photo mode is requested.
TEST_F(SelectorClick, FrontGoesToTheActiveFront) {
    const QString fronts = "SELECT * FROM FRONT ORDER BY ARTNRNEU";
    ui["dbtextT2"].visible = false; // front categories hide the long text
    articles::LADEARTIKEL(p, "U60", true, 100, 100, 0, 0);
    const QSize front2Before = pictureOf("FRONT2");

    auto result = click("F100", fronts);
    EXPECT_TRUE(result.photoMode);
    EXPECT_EQ(pictureOf("FRONT"), DemoCatalog::textureSize("F100"));
    EXPECT_EQ(pictureOf("FRONT2"), front2Before);
    EXPECT_EQ(p.curFRONT, "F100");
    EXPECT_EQ(p.curFRONTART, "FORM");
    EXPECT_EQ(p.curSTRECKART, 3);
    EXPECT_EQ(p.curFRONTGLAS, "TECGLAS");
    EXPECT_EQ(p.curFRONT2, "F935");
    EXPECT_EQ(materials::reportLine(p, "frFRONT"), "Front: Eiche");
    EXPECT_EQ(ui.canvasTexts.back().text, "Berechne Front...");
    // The front click requests a recalculation and clears the selected article.
    EXPECT_TRUE(p.flagNEUBERECHNEN);
    EXPECT_EQ(p.selARTIKEL.get(), nullptr);

    // Directs the next front click to front 2; that click stays in the FRONT query opened by the
    // first one.
    p.flagFRONT1 = false;
    p.curSPRACHE = "E";
    result = click("F978");
    EXPECT_TRUE(result.photoMode);
    EXPECT_EQ(pictureOf("FRONT2"), DemoCatalog::textureSize("F978"));
    EXPECT_EQ(pictureOf("FRONT"), DemoCatalog::textureSize("F100"));
    EXPECT_EQ(p.curFRONT2, "F978");
    EXPECT_EQ(p.curFRONTART2, "LOOK");
    EXPECT_EQ(p.curSTRECKART2, 0);
    EXPECT_EQ(p.curFRONTGLAS2, "MILCHGLAS");
    EXPECT_EQ(p.curFRONT, "F100");
    EXPECT_EQ(materials::reportLine(p, "frFRONT"), "Front: White matt");
    EXPECT_EQ(ui.canvasTexts.back().text, "calculating front...");
    EXPECT_TRUE(ui.messages.empty());
}

// A handle entry requests a handle exchange rather than photo mode, keeps the code, writes the
// report line and enables Timer1. The second click stays in the GRIFF query.
TEST_F(SelectorClick, HandleChoiceIsKeptAndAnnounced) {
    const auto result = click("G200", "SELECT * FROM GRIFF ORDER BY ARTNR");
    EXPECT_TRUE(result.handleExchange);
    EXPECT_FALSE(result.photoMode);
    EXPECT_EQ(p.curGRIFF, "G200");
    EXPECT_EQ(materials::reportLine(p, "frGRIFF"), "Griff: Nr.G200");
    EXPECT_TRUE(p.Timer1Enabled);
    EXPECT_EQ(ui.canvasTexts.back().text, "Berechne Griff...");
    p.curSPRACHE = "E";
    click("G127s");
    EXPECT_EQ(materials::reportLine(p, "frGRIFF"), "Handle: No.G127s");
    EXPECT_EQ(ui.canvasTexts.back().text, "calculating handle...");
}

// An article entry in the query left open by the catalog only marks the change and moves the
// scroll bar. KORPUS keeps its picture and its start code K142, and no text or message appears.
TEST_F(SelectorClick, CabinetEntryOnlyMarksIt) {
    // QImage's cacheKey changes whenever the image is replaced or modified, so an equal key shows
    // the KORPUS picture was left as it was.
    const qint64 korpus = p.matlibGLOBAL.find("KORPUS")->texture.image.cacheKey();
    const auto result = click("U60");
    EXPECT_FALSE(result.photoMode || result.handleExchange);
    EXPECT_TRUE(p.flagGEAENDERT);
    EXPECT_EQ(p.selARTNR, "U60");
    EXPECT_EQ(ui["ScrollBar1"].position, p.db().queryALIST.recNo() - 1);
    EXPECT_EQ(p.matlibGLOBAL.find("KORPUS")->texture.image.cacheKey(), korpus);
    EXPECT_EQ(p.curKORPUS, "K142");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.canvasTexts.empty());
}

// Parts of an already placed U60 draw with the updated KORPUS slot, taking the new picture and the
// FRONTREF layer through their effective material.
TEST_F(SelectorClick, PlacedArticlesFollowTheSlot) {
    auto* article = articles::LADEARTIKEL(p, "U60", true, 100, 100, 0, 0);
    click("K542");
    for (const char* name : {"KORPUS_U60", "KORPUS_SEITE_L", "KORPUS_BODEN"}) {
        const Material& drawn = article->findChild(name)->material().effective();
        EXPECT_EQ(drawn.texture.image.size(), DemoCatalog::textureSize("K542")) << name;
        EXPECT_EQ(drawn.texture2Name, "FRONTREF") << name;
    }
}

} // namespace
