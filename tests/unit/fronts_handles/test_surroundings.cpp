// "Passendes Umfeld zur Front": every slot, the walls, wall elements and
// the handle from the FRONT row of front 1; front 2 and the selector's
// query stay.
#include "fronts_fixture.h"
#include "materials/report_lines.h"
#include "materials/surroundings.h"

using namespace platform::scene;
using core::PlannerState;
using fronttest::FrontsTest;

namespace {

// Adds one helper to the shared front fixture: reading an article text that a report line is
// expected to show.
class Surroundings : public FrontsTest {
protected:
    // Moves the ARTIKELINFO query to the row whose ARTNR is code and returns the named field as
    // text. A failed locate is reported with the code but does not stop the test, and the field is
    // then read from whatever row the query stands on.
    QString alistText(const QString& code, const char* field) {
        // Bound by reference, so locate moves the cursor of the query the planner holds, not the
        // cursor of a copy.
        auto& all = p.db().queryARTIKELINFO;
        EXPECT_TRUE(all.locate("ARTNR", code)) << code.toStdString();
        return all.asText(field);
    }
};

// For three fronts, every slot code, picture and report line must follow front 1's FRONT row,
// while front 2, the changed flag and the selector's query keep their state from before the
// command.
TEST_F(Surroundings, EverySlotFollowsTheFrontRow) {
    FreeForm* article = place("U60SD6", 100, 0);
    // Set and opened before the command so that the end of each case can check that neither the
    // SQL text nor the open state was touched.
    const QString selectorSql = "SELECT * FROM ALIST WHERE KAT = 'KATAPL' ORDER BY ARTNRNEU";
    p.db().queryALIST.setSql(selectorSql);
    p.db().queryALIST.open();

    struct Slot {
        // WAND and WAND2 both point at curWAND and read the WAND column, so both rows expect the
        // same code.
        QString PlannerState::*kept;
        const char* material;
        const char* column;      // of the FRONT row
        const char* texture;     // "K": K + characters 2-4 of the code
        const char* report;      // report object or nullptr
        const char* caption;     // German caption
    };
    const Slot table[] = {
        {&PlannerState::curAPL, "APL", "APL", "", "frAPL", "Arbeitsplatte: "},
        {&PlannerState::curKORPUS, "KORPUS", "KORPUS", "", "frKORPUS", "Korpus: "},
        {&PlannerState::curSOCKEL, "SOCKEL", "SOCKEL", "", "frSOCKEL", "Sockel: "},
        {&PlannerState::curAKZENT, "AKZENT", "AKZENT", "K", "frAKZENT", "Akzentfarbe: "},
        {&PlannerState::curPULT, "PULT", "PULT", "", "frPULT", "Pultwangenfarbe: "},
        {&PlannerState::curREGAL, "REGAL", "REGAL", "K", "frREGAL", "Abdeck-/Regalböden: "},
        {&PlannerState::curNISCHE, "NISCHE", "NISCHE", "", "frNISCHE", "Rückwände: "},
        {&PlannerState::curLH, "LH", "LH", "", "frLH", "Landhausfarbe: "},
        {&PlannerState::curNORDIC, "NORDIC", "NORDIC", "", "frNORDIC", "Nordicfarbe: "},
        {&PlannerState::curBODEN, "BODEN", "BODEN", "", nullptr, nullptr},
        {&PlannerState::curWAND, "WAND", "WAND", "", nullptr, nullptr},
        {&PlannerState::curWAND, "WAND2", "WAND", "", nullptr, nullptr},
    };
    // Expected second texture layer per front: F610 sets all three, F978 clears all three, and
    // F421 sets only PULT's, which tells rule A apart from rule B.
    const struct {
        const char* front;
        const char* accentLayer;   // reflection of AKZENT (rule A)
        const char* shelfLayer;    // of REGAL (rule A)
        const char* deskLayer;     // of PULT (rule B)
    } cases[] = {{"F610", "FRONTREF", "FRONTREF", "FRONTREF"}, {"F978", "", "", ""}, {"F421", "FRONTREF", "", "FRONTREF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.front);
        p.curFRONT = c.front;
        p.curFRONT2 = "F935";
        p.flagGEAENDERT = false;
        // Taken before the command and compared by content at the end, to show that front 2's
        // picture was not reloaded.
        const QImage front2 = p.matlibGLOBAL.find("FRONT2")->texture.image;
        materials::PassendeUmfeldfarbenzurFront1Click(p);

        auto& row = p.db().queryFRONT;
        // Expectations are read from the front's own row. ASSERT ends the case if the row is
        // missing, since every check below reads from it.
        ASSERT_TRUE(row.locate("ARTNR", c.front));
        for (const Slot& s : table) {
            SCOPED_TRACE(s.material);
            const QString code = row.asText(s.column);
            EXPECT_EQ(p.*s.kept, code);
            // Worked example: AKZENT with code Z542 expects the picture of K542 ("K" + "542").
            // Rows without "K" expect the picture named by the code itself.
            const QString texture = QString(s.texture) == "K" ? "K" + code.mid(1, 3) : code;
            EXPECT_TRUE(p.matlibGLOBAL.find(s.material)->texture.image == picture(texture));
            if (s.report) {
                EXPECT_EQ(materials::reportLine(p, s.report), s.caption + alistText(code, "T1"));
            }
        }
        EXPECT_EQ(p.matlibGLOBAL.find("AKZENT")->texture2Name, c.accentLayer);
        EXPECT_EQ(p.matlibGLOBAL.find("REGAL")->texture2Name, c.shelfLayer);
        EXPECT_EQ(p.matlibGLOBAL.find("PULT")->texture2Name, c.deskLayer);

        // Wall elements: the wall's picture, the code in the wall-element form.
        const QString wall = row.asText("WAND");
        EXPECT_TRUE(p.matlibGLOBAL.find("WELE")->texture.image == picture(wall));
        // Worked example: wall code W200 drops its first character, so curWELE must be "WELE200".
        EXPECT_EQ(p.curWELE, "WELE" + wall.mid(1));

        // The handle on every handle part.
        const QString handle = row.asText("GRIFF");
        EXPECT_EQ(p.curGRIFF, handle);
        EXPECT_EQ(materials::reportLine(p, "frGRIFF"), "Griff: Nr." + handle);
        auto& griff = p.db().queryGRIFF;
        // The GRIFF query must stand on the handle's row, because MAT is read from it for every
        // handle part.
        ASSERT_EQ(griff.asText("ARTNR"), handle);
        for (FreeForm* part : partsOf(article, [](const FreeForm& f) { return f.name.contains("GRIFF"); }))
            EXPECT_EQ(part->hint, griff.asText("MAT"));

        // What stays.
        EXPECT_EQ(p.curFRONT2, "F935");
        EXPECT_TRUE(p.matlibGLOBAL.find("FRONT2")->texture.image == front2);
        EXPECT_FALSE(p.flagGEAENDERT);
        EXPECT_EQ(p.db().queryALIST.sql(), selectorSql);
        EXPECT_TRUE(p.db().queryALIST.isOpen());
    }
}

// With the English setting, captions are English and texts come from T1E. The decor, tile and
// ceiling codes set beforehand must survive the command.
TEST_F(Surroundings, EnglishCaptionsAndWhatTheCommandLeavesAlone) {
    p.curSPRACHE = "E";
    p.curFRONT = "F978";
    p.curDEKOFARBE = "Z105";
    p.curFLIESE = "X1";
    p.curDECKE = "D001";
    materials::PassendeUmfeldfarbenzurFront1Click(p);
    // Z142, L346, P109 and G127s are the codes this test expects F978's FRONT row to supply.
    EXPECT_EQ(materials::reportLine(p, "frAKZENT"), "Accent colour: " + alistText("Z142", "T1E"));
    EXPECT_EQ(materials::reportLine(p, "frLH"), "Antico colour: " + alistText("L346", "T1E"));
    EXPECT_EQ(materials::reportLine(p, "frPULT"), "Desk panel colour: " + alistText("P109", "T1E"));
    EXPECT_EQ(materials::reportLine(p, "frGRIFF"), "Handle: No.G127s");
    EXPECT_EQ(p.curDEKOFARBE, "Z105");
    EXPECT_EQ(p.curFLIESE, "X1");
    EXPECT_EQ(p.curDECKE, "D001");
    // Checked first, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(ui.canvasTexts.empty());
    EXPECT_EQ(ui.canvasTexts.back().text, "calculating surrounding colours...");
}

// F999 has no FRONT row. With F610's row made current beforehand, the command applies F610's
// accent and handle and shows no message.
TEST_F(Surroundings, AFrontWithoutRowAppliesTheRowThatWasCurrent) {
    p.db().queryFRONT.locate("ARTNR", "F610");
    p.curFRONT = "F999";
    materials::PassendeUmfeldfarbenzurFront1Click(p);
    EXPECT_EQ(p.curAKZENT, "Z542");
    EXPECT_EQ(p.curGRIFF, "G491");
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
