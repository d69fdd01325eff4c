// KOPF and POS: the record layouts in the catalog, the POS row of a newly
// placed article and the header row filled from the planner state.
#include "plan_fixture.h"

#include "plans/plan_records.h"

#include <glm/vec3.hpp>

using plantest::PlannerTest;
using platform::db::FieldKind;

namespace {

class PlanRecords : public PlannerTest {};

// Each table is paired with the field list it must match: KOPF and KOPFTEMP share kopfFields(),
// and POS and POSTEMP share posFields(). The column count is asserted first, so the index loop
// below never reads past columns().
TEST_F(PlanRecords, CatalogTablesHaveTheFieldsInOrderWithTheirKinds) {
    auto& c = p.db();
    const std::pair<platform::db::Table*, const std::vector<plans::PlanField>*> tables[] = {
        {&c.tableKOPF, &plans::kopfFields()},
        {&c.tableKOPFTEMP, &plans::kopfFields()},
        {&c.tablePOS, &plans::posFields()},
        {&c.tablePOSTEMP, &plans::posFields()}};
    for (const auto& [table, fields] : tables) {
        SCOPED_TRACE(table->tableName().toStdString());
        ASSERT_EQ(table->columns().size(), fields->size());
        for (size_t i = 0; i < fields->size(); ++i) {
            EXPECT_EQ(table->columns()[i].name, QString::fromLatin1((*fields)[i].name)) << i;
            EXPECT_EQ(table->columns()[i].kind, (*fields)[i].kind) << (*fields)[i].name;
        }
    }
    // The counts are fixed at 51 and 23, so adding a field to both a list and its tables still
    // fails here.
    EXPECT_EQ(plans::kopfFields().size(), 51u);
    EXPECT_EQ(plans::posFields().size(), 23u);
}

// Expected POS values for one placed article. When roomHeight is true, HOEHE is compared with
// raumHOEHE (270) instead of the catalog value.
struct NewRow {
    const char* ARTNR;
    int SOCKEL, APL, KRANZ, LB;
    bool roomHeight; // HOEHE is the room's, not the catalog's
};

TEST_F(PlanRecords, GeneratePOSAppendsTheRowOfTheNewArticle) {
    const NewRow cases[] = {
        {"U60D6", 1, 1, -1, -1, false},    // base unit: plinth and worktop parts
        {"H60D6", -1, -1, 1, 1, false},    // wall unit: cornice and pelmet in the catalog
        {"WELEV10", -1, -1, -1, -1, true}, // wall element: stretched to the room
    };
    // The height is set before any placement so that the WELEV10 case can expect 270.
    p.raumHOEHE = 270;
    int count = 0;
    for (const NewRow& c : cases) {
        SCOPED_TRACE(c.ARTNR);
        // The x coordinate steps by 100 per case (50, 150, 250). Y and Z are checked below as 20
        // and 5.
        auto* article = plantest::place(p, c.ARTNR, 50.0f + 100 * count, 20, 0, 5);
        ++count;
        auto& pos = p.db().tablePOS;
        // Each placement appends exactly one row, so after the n-th case the table holds n rows
        // and that row's POS is n.
        ASSERT_EQ(pos.recordCount(), count);
        // Locating by IDENT puts the cursor on the new article's row, and every as* read below
        // comes from it.
        ASSERT_TRUE(pos.locate("IDENT", article->name));
        const auto catalogValue = [&](const char* f) { return plantest::catalogValue(p, c.ARTNR, f); };
        EXPECT_EQ(pos.asInt("POS"), count);
        EXPECT_EQ(pos.asText("ARTNR"), c.ARTNR);
        EXPECT_EQ(pos.asText("ARTNRNEU"), catalogValue("ARTNRNEU").toString());
        EXPECT_EQ(pos.asDouble("BREITE"), catalogValue("BREITE").toDouble());
        EXPECT_EQ(pos.asDouble("TIEFE"), catalogValue("TIEFE").toDouble());
        EXPECT_EQ(pos.asDouble("HOEHE"), c.roomHeight ? 270.0 : catalogValue("HOEHE").toDouble());
        EXPECT_EQ(pos.asInt("ANSCHLAG"), catalogValue("ANSCHLAG").toInt());
        EXPECT_EQ(pos.asInt("FRONTNR"), 1);
        EXPECT_EQ(pos.asInt("SOCKEL"), c.SOCKEL);
        EXPECT_EQ(pos.asInt("APL"), c.APL);
        EXPECT_EQ(pos.asInt("KRANZ"), c.KRANZ);
        EXPECT_EQ(pos.asInt("LB"), c.LB);
        // The offsets must be stored as 0.0, not left null.
        for (const char* offset :
             {"SOCKELHINTEN", "SOCKELLINKS", "SOCKELRECHTS", "APLLINKS", "APLRECHTS", "APLHINTEN"})
            EXPECT_TRUE(!pos.isNull(offset) && pos.asDouble(offset) == 0.0) << offset;
        // X is compared with the article's actual position, not the requested 50 + 100 * count.
        EXPECT_FLOAT_EQ(pos.asDouble("X"), article->position().x);
        EXPECT_FLOAT_EQ(pos.asDouble("Y"), 20.0f);
        EXPECT_FLOAT_EQ(pos.asDouble("Z"), 5.0f);
    }
}

TEST_F(PlanRecords, HeaderRowTakesRoomColoursCamerasAndLights) {
    auto& kopf = p.db().tableKOPF;
    kopf.first();
    kopf.edit();
    kopf.setValue("KAT", "U4565");
    kopf.setValue("SCENESCALE", 1.25);
    kopf.post();

    // A comma decimal is expected to read as 457.5.
    ui["editRAUMBREITE"].text = "457,5";
    ui["editRAUMTIEFE"].text = "390";
    ui["editRAUMHOEHE"].text = "keine Zahl"; // falls back to the stored height
    p.raumHOEHE = 265;
    p.curFRONT2 = "F100";
    p.curKRANZ = "80";
    p.curGRIFF = "G200";
    // With slot 2 selected, the Blickfang position and turn angle and the cam3D pitch are expected
    // in the CAM2 fields.
    p.camSLOT = 2;
    p.Blickfang->setPosition({120, 160, 80});
    p.Blickfang->setTurnAngle(-30);
    p.cam3D->setPitchAngle(-12);
    p.BlickfangSHADOW->setPosition({10, 400, 20});
    p.SPOTLICHT01->setPosition({300, 240, 150});
    ui["AlphaBar"].position = 99;

    plans::GENERIEREKOPF(p);
    // The row is reread after the refresh. A count of 1 shows the header row was updated, not
    // appended.
    kopf.refresh();
    kopf.first();
    EXPECT_EQ(kopf.recordCount(), 1);
    EXPECT_EQ(kopf.asText("VERSION"), "0.98a");
    EXPECT_EQ(kopf.asDouble("RAUMBREITE"), 457.5);
    EXPECT_EQ(kopf.asDouble("RAUMTIEFE"), 390.0);
    EXPECT_EQ(kopf.asDouble("RAUMHOEHE"), 265.0);
    EXPECT_EQ(kopf.asText("FRONT"), p.curFRONT);
    EXPECT_EQ(kopf.asText("FRONT2"), "F100");
    EXPECT_EQ(kopf.asText("KRANZ"), "80");
    EXPECT_EQ(kopf.asText("GRIFF"), "G200");
    EXPECT_EQ(kopf.asText("WELE"), p.curWELE);
    // the live view went into slot 2; slots 1 and 3 keep their values
    EXPECT_FLOAT_EQ(kopf.asDouble("CAM2X"), 120);
    EXPECT_FLOAT_EQ(kopf.asDouble("CAM2Z"), 80);
    EXPECT_FLOAT_EQ(kopf.asDouble("CAM2TURNANGLE"), -30);
    EXPECT_FLOAT_EQ(kopf.asDouble("CAM2PITCHANGLE"), -12);
    // The other slots come from camSLOTS, where slot n is at index n - 1.
    EXPECT_FLOAT_EQ(kopf.asDouble("CAM1X"), p.camSLOTS[0].X);
    EXPECT_FLOAT_EQ(kopf.asDouble("CAM3TURNANGLE"), p.camSLOTS[2].turnAngle);
    EXPECT_FLOAT_EQ(kopf.asDouble("BLICKFANGSHADOWY"), 400);
    EXPECT_FLOAT_EQ(kopf.asDouble("BLICKFANGSHADOWTURNANGLE"), p.BlickfangSHADOW->turnAngle());
    EXPECT_FLOAT_EQ(kopf.asDouble("LICHTX"), 300);
    EXPECT_FLOAT_EQ(kopf.asDouble("LICHTZ"), 150);
    // ALPHABAR takes the AlphaBar position, 99.
    EXPECT_EQ(kopf.asInt("ALPHABAR"), 99);
    EXPECT_EQ(kopf.asText("KAT"), "U4565");
    EXPECT_EQ(kopf.asDouble("SCENESCALE"), 1.25);
}

} // namespace
