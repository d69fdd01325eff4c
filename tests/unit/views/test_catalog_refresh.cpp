// The "Update" button of maintenance mode: a catalog row changed beside the
// planner shows after the click, and no decoded mesh or texture survives it.
#include "plan_fixture.h"

#include "articles/catalog_refresh.h"
#include "catalog/catalog_access.h"

using plantest::PlannerTest;

namespace {

class CatalogRefresh : public PlannerTest {};

TEST_F(CatalogRefresh, UpdateRereadsTheCatalogQueries) {
    auto& db = p.db();
    plantest::place(p, "U60D6", 100, 100); // decodes meshes and textures
    ASSERT_FALSE(db.meshCache.empty());
    ASSERT_TRUE(db.queryALIST.locate("ARTNR", "U60D6"));
    const QString before = db.queryALIST.value("T1").toString();
    const int meshRows = db.queryMESH.recordCount();

    db.ADOConnection1.execute("UPDATE ALIST SET T1 = ? WHERE ARTNR = ?", {before + " (neu)", "U60D6"});
    ASSERT_TRUE(db.queryALIST.locate("ARTNR", "U60D6"));
    EXPECT_EQ(db.queryALIST.value("T1").toString(), before) << "the query keeps its rows until the update";

    db.queryFRONT.close(); // a closed query is opened by the update
    articles::buttonUPDATEClick(p);
    ASSERT_TRUE(db.queryALIST.locate("ARTNR", "U60D6"));
    EXPECT_EQ(db.queryALIST.value("T1").toString(), before + " (neu)");
    EXPECT_TRUE(db.queryFRONT.isOpen());
    EXPECT_EQ(db.queryMESH.recordCount(), meshRows);
    EXPECT_TRUE(db.meshCache.empty());
    // Articles are still built afterwards.
    EXPECT_TRUE(plantest::place(p, "U60D6", 300, 100));
}

} // namespace
