// Test helper for the front and handle tests: a planner on a copy of the
// demo catalog, placing articles, finding their parts, and the catalog's
// meshes and pictures to compare with.
#pragma once

#include "catalog/catalog_access.h"
#include "plan_fixture.h"

#include <functional>
#include <vector>

namespace fronttest {

class FrontsTest : public plantest::PlannerTest {
protected:
    using FreeForm = platform::scene::FreeForm;
    using SceneObject = platform::scene::SceneObject;

    FreeForm* place(const QString& ARTNR, float x, float d, float turn = 0, float z = 0) {
        return plantest::place(p, ARTNR, x, d, turn, z);
    }
    // The free-form parts of an article that pass the test.
    std::vector<FreeForm*> partsOf(SceneObject* article, const std::function<bool(const FreeForm&)>& test) {
        std::vector<FreeForm*> parts;
        for (int i = 0; i < article->count(); ++i)
            if (article->child(i)->kind() == platform::scene::Kind::FreeForm) {
                auto* part = static_cast<FreeForm*>(article->child(i));
                if (test(*part))
                    parts.push_back(part);
            }
        return parts;
    }
    // The catalog mesh of that IDENT (meshes are shared once decoded).
    const platform::media::MeshData* meshOf(const QString& ident) {
        FreeForm probe;
        catalog::loadMesh(p, probe, ident);
        return probe.mesh();
    }
    platform::scene::Picture picture(const QString& code) {
        bool found = false;
        platform::scene::Picture image = catalog::loadTexture(p, code, &found);
        EXPECT_TRUE(found) << code.toStdString();
        return image;
    }
    // Every article and its POS record gone.
    void clearArticles() {
        p.selARTIKEL = nullptr;
        p.FreeForm1->destroyChildren();
        p.db().ADOConnection1.execute("DELETE FROM POS");
        p.db().tablePOS.refresh();
    }
};

} // namespace fronttest
