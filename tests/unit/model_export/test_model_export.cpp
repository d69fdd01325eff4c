// The 3D model export of a kitchen planned on the real demo catalog: the
// .glb and the .obj read back with Assimp against the scene the 3D view
// draws (nodes, bounds, names, hidden articles, pictures stored once, the
// catalog's JPEG bytes), the menu entry and failing writes.
#include "plan_fixture.h"

#include "catalog/catalog_access.h"
#include "materials/start_textures.h"
#include "output/model_export.h"
#include "platform/scene/tessellation.h"
#include "views/lights.h"
#include "views/view_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <set>

using plantest::PlannerTest;
using platform::scene::SceneObject;

namespace {

struct Bounds {
    // Starts inverted so the first added point sets both min and max.
    glm::vec3 min{1e30f}, max{-1e30f};
    void add(const glm::vec3& v) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
};

// What a file read back by Assimp holds.
struct ReadBack {
    int nodes = 0;
    Bounds bounds;
    std::vector<std::string> names;
};

// Composes the parent transform on the way down, counts every node including the root, records its
// name and adds each vertex in world coordinates to the bounds.
void walk(const aiScene& s, const aiNode& n, const aiMatrix4x4& parent, ReadBack& out) {
    const aiMatrix4x4 m = parent * n.mTransformation;
    ++out.nodes;
    out.names.emplace_back(n.mName.C_Str());
    for (unsigned i = 0; i < n.mNumMeshes; ++i) {
        const aiMesh& mesh = *s.mMeshes[n.mMeshes[i]];
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D w = m * mesh.mVertices[v];
            out.bounds.add({w.x, w.y, w.z});
        }
    }
    for (unsigned i = 0; i < n.mNumChildren; ++i)
        walk(s, *n.mChildren[i], m, out);
}

// The same climb as in walk, but upward from one node, to check a single node's placement.
aiMatrix4x4 worldOf(const aiNode* n) {
    aiMatrix4x4 m = n->mTransformation;
    for (const aiNode* p = n->mParent; p; p = p->mParent)
        m = p->mTransformation * m;
    return m;
}

class ModelExportTest : public PlannerTest {
  protected:
    // Start textures are loaded before any test plans, so the articles get their pictures.
    ModelExportTest() { materials::loadStartTextures(p); }

    // Two base units, a wall unit above them, a sink unit and a window.
    void planKitchen() {
        // The wall unit shares the first base unit's x and d and is raised by 147, which the Y-up
        // test measures as 1.47 m.
        for (auto* a : {plantest::place(p, "U60D6", 100, 200), plantest::place(p, "U45D6", 160, 200),
                        plantest::place(p, "H60D6", 100, 200, 0, 147.0f), plantest::place(p, "xxF090", 300, 10),
                        plantest::place(p, "U60SD6T", 220, 200)})
            ASSERT_NE(a, nullptr);
    }

    // Compared by address: these planner objects can be visible in the 3D view but are no part of
    // the kitchen, so their subtrees are left out of every count.
    bool helper(const SceneObject& o) const {
        for (const SceneObject* h : {static_cast<const SceneObject*>(p.MARKER3D), static_cast<const SceneObject*>(p.OBJEKTSNAP),
                                     static_cast<const SceneObject*>(p.collision1), static_cast<const SceneObject*>(p.collision2),
                                     static_cast<const SceneObject*>(p.Blickfang), static_cast<const SceneObject*>(p.BlickfangSHADOW),
                                     static_cast<const SceneObject*>(p.SPOTLICHT01), static_cast<const SceneObject*>(p.MatGLSphere)})
            if (h == &o)
                return true;
        return false;
    }
    bool drawn(const SceneObject& o) const {
        // An object counts as drawn when it has geometry and its effective diffuse alpha is above
        // 0; a fully transparent one is left out.
        return platform::scene::hasGeometry(o) && o.material().effective().front.diffuse.a > 0.0f;
    }
    // Nodes of the subtree that a file must hold: drawn objects and those above them.
    int expectedNodes(const SceneObject& o, int* meshNodes) const {
        // A hidden or helper object removes its whole subtree, drawn children included.
        if (!o.visible || helper(o))
            return 0;
        int below = 0;
        for (int i = 0; i < o.count(); ++i)
            below += expectedNodes(*o.child(i), meshNodes);
        if (drawn(o))
            ++*meshNodes;
        // A node counts when it is drawn or some descendant counts: a visible group, not drawn
        // itself, with two drawn children gives 3, and the same group with none gives 0.
        return below > 0 || drawn(o) ? below + 1 : 0;
    }
    // World bounds of everything drawn, in metres.
    void sceneBounds(const SceneObject& o, Bounds& b) const {
        if (!o.visible || helper(o))
            return;
        // Triangle corners go through the object's world matrix and are scaled by 0.01,
        // centimetres to metres, as the files store them.
        if (drawn(o)) {
            const glm::mat4 m = o.absoluteMatrix();
            platform::scene::forEachTriangle(o, [&](const glm::vec3& a, const glm::vec3& c, const glm::vec3& d) {
                for (const glm::vec3& v : {a, c, d})
                    b.add(glm::vec3(m * glm::vec4(v, 1.0f)) * 0.01f);
            });
        }
        for (int i = 0; i < o.count(); ++i)
            sceneBounds(*o.child(i), b);
    }
    // Distinct pictures on drawn objects (same pixels and alpha treatment
    // count once), and how many drawn objects show one.
    using Seen = std::vector<std::pair<platform::scene::Picture, bool>>; // picture, alpha from intensity
    std::pair<int, int> pictures(const SceneObject& o, Seen& seen) const {
        std::pair<int, int> r{0, 0};
        if (!o.visible || helper(o))
            return r;
        if (drawn(o)) {
            const auto& t = o.material().effective().texture;
            // Only enabled textures with a picture, user mapping and a mode other than Blend
            // count.
            if (t.enabled && !t.image.isNull() && t.mapping == platform::scene::TextureMapping::User &&
                t.mode != platform::scene::TextureMode::Blend) {
                ++r.second;
                const bool intensity = t.imageAlpha == platform::scene::ImageAlpha::AlphaFromIntensity;
                // Picture equality compares pixels, so the same picture on several parts counts
                // once unless its alpha treatment differs.
                if (std::none_of(seen.begin(), seen.end(),
                                 [&](const auto& i) { return i.second == intensity && i.first == t.image; })) {
                    seen.emplace_back(t.image, intensity);
                    ++r.first;
                }
            }
        }
        // Adds the children's two counts to this node's.
        for (int i = 0; i < o.count(); ++i) {
            const auto c = pictures(*o.child(i), seen);
            r.first += c.first;
            r.second += c.second;
        }
        return r;
    }

    // One millimetre of tolerance on each axis of both corners.
    void expectBoundsNear(const Bounds& got, const Bounds& want, const char* what) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got.min[i], want.min[i], 0.001f) << what << " min axis " << i;
            EXPECT_NEAR(got.max[i], want.max[i], 0.001f) << what << " max axis " << i;
        }
    }

    QTemporaryDir dir;
};

TEST_F(ModelExportTest, GlbAndObjReadBackLikeTheSceneOfThe3DView) {
    planKitchen();
    // The 3D view with the wall units hidden by the user.
    views::button3DClick(p);
    // The checkbox is set before its click handler runs, since the handler reads it.
    ui["optionHIDEHAENGER"].checked = true;
    views::optionHIDEHAENGERClick(p);
    const SceneObject* wallUnit = nullptr;
    // The last child whose name contains H60D6 is taken, and it must now be hidden.
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        if (p.FreeForm1->child(i)->name.contains("H60D6"))
            wallUnit = p.FreeForm1->child(i);
    ASSERT_TRUE(wallUnit && !wallUnit->visible);

    // meshNodes counts drawn nodes; nodes starts at 1 for the root node every file gets.
    int meshNodes = 0, nodes = 1; // the named root
    for (int i = 0; i < p.GLScene1.count(); ++i)
        nodes += expectedNodes(*p.GLScene1.child(i), &meshNodes);
    Bounds want;
    sceneBounds(p.GLScene1, want);
    Seen seen;
    const auto [distinctPictures, texturedObjects] = pictures(p.GLScene1, seen);
    ASSERT_GT(distinctPictures, 0);
    // More textured objects than distinct pictures means parts share pictures, which the files
    // must then store once.
    ASSERT_GT(texturedObjects, distinctPictures) << "the kitchen should share pictures between parts";

    const QString glb = dir.filePath("kueche.glb"), obj = dir.filePath("kueche.obj");
    ASSERT_TRUE(output::exportKitchenModel(p, glb)) << ui.messages.back().toStdString();
    ASSERT_TRUE(output::exportKitchenModel(p, obj)) << ui.messages.back().toStdString();
    // 15 << 20 bytes is 15 MiB.
    EXPECT_LE(QFileInfo(glb).size(), 15ll << 20);

    struct Case {
        const char* what;
        QString file;
        int nodes;
    };
    // OBJ has no tree: one object per drawn node below the file's root.
    for (const Case& c : {Case{"glb", glb, nodes}, Case{"obj", obj, meshNodes + 1}}) {
        SCOPED_TRACE(c.what);
        Assimp::Importer importer;
        const aiScene* s = importer.ReadFile(c.file.toStdString(), 0);
        ASSERT_NE(s, nullptr) << importer.GetErrorString();
        ReadBack back;
        walk(*s, *s->mRootNode, aiMatrix4x4(), back);
        EXPECT_EQ(back.nodes, c.nodes);
        expectBoundsNear(back.bounds, want, c.what);
        const auto has = [&](const std::string& part) {
            return std::any_of(back.names.begin(), back.names.end(),
                               [&](const std::string& n) { return n.find(part) != std::string::npos; });
        };
        const bool glTF = c.file.endsWith(".glb");
        // Article number and the number the plan prints; the hidden wall unit is missing.
        for (const char* name : {"U60D6 Pos. 1", "U45D6 Pos. 2", "U60SD6T Pos. 4"})
            EXPECT_TRUE(has(glTF ? name : QString(name).replace(' ', '_').toStdString())) << name;
        EXPECT_FALSE(has("H60D6"));
        EXPECT_FALSE(has("MARKER3D"));
    }

    // The glTF tree: articles hold their parts, at the scene's own placement.
    Assimp::Importer importer;
    const aiScene* s = importer.ReadFile(glb.toStdString(), 0);
    ASSERT_NE(s, nullptr);
    // FindNode needs the exact name.
    const aiNode* first = s->mRootNode->FindNode("U60D6 Pos. 1");
    ASSERT_NE(first, nullptr);
    // More than two children: the article keeps its parts below it instead of being flattened.
    EXPECT_GT(first->mNumChildren, 2u);
    const SceneObject* firstArticle = nullptr;
    for (int i = 0; i < p.FreeForm1->count() && !firstArticle; ++i)
        if (p.FreeForm1->child(i)->name.contains("U60D6"))
            firstArticle = p.FreeForm1->child(i);
    ASSERT_NE(firstArticle, nullptr);
    // The translation column of the node's world matrix must equal the article's scene position in
    // metres.
    const aiMatrix4x4 w = worldOf(first);
    const glm::vec3 at = firstArticle->absolutePosition() * 0.01f;
    EXPECT_NEAR(w.a4, at.x, 1e-4f);
    EXPECT_NEAR(w.b4, at.y, 1e-4f);
    EXPECT_NEAR(w.c4, at.z, 1e-4f);

    // Every picture once; catalog pictures with the catalog's JPEG bytes
    // (those whose alpha comes from their intensity need PNG).
    EXPECT_EQ(static_cast<int>(s->mNumTextures), distinctPictures);
    std::set<QByteArray> embedded;
    for (unsigned i = 0; i < s->mNumTextures; ++i) {
        // mHeight 0 marks a compressed picture whose mWidth is its byte count, so pcData holds the
        // file's bytes.
        ASSERT_EQ(s->mTextures[i]->mHeight, 0u) << "pictures are stored as files";
        embedded.emplace(reinterpret_cast<const char*>(s->mTextures[i]->pcData),
                         static_cast<qsizetype>(s->mTextures[i]->mWidth));
    }
    int fromCatalog = 0;
    // A catalog picture without alpha from intensity must be embedded with exactly the catalog's
    // JPEG bytes; pictures with it are skipped.
    for (const auto& [picture, intensity] : seen) {
        const QByteArray jpeg = catalog::textureJpeg(p, picture);
        if (!jpeg.isEmpty() && !intensity) {
            ++fromCatalog;
            EXPECT_EQ(embedded.count(jpeg), 1u);
        }
    }
    // At least one catalog picture must have been checked, or the loop above proves nothing.
    EXPECT_GT(fromCatalog, 0);
    // The OBJ's pictures lie beside it, one file each.
    EXPECT_EQ(QDir(dir.path()).entryList({"kueche_texture*"}, QDir::Files).size(), distinctPictures);
    EXPECT_TRUE(QFile::exists(dir.filePath("kueche.mtl")));
}

TEST_F(ModelExportTest, ShownWallUnitsStandAboveTheBaseUnitsWithYUp) {
    planKitchen();
    views::button3DClick(p);
    // A selection's marker shows in the 3D view but is no part of the kitchen.
    p.MARKER3D->visible = true;
    const auto model = output::kitchenModel(p);
    glm::vec3 base{0.0f}, wall{0.0f};
    int found = 0;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        EXPECT_NE(model.nodes[i].name, "MARKER3D");
        // Column 3 of the world matrix is the node's translation.
        const glm::vec3 at(model.worldMatrix(static_cast<int>(i))[3]);
        if (model.nodes[i].name == "U60D6 Pos. 1")
            base = at, ++found;
        if (model.nodes[i].name == "H60D6 Pos. 3")
            wall = at, ++found;
    }
    ASSERT_EQ(found, 2);
    // The wall unit was placed 147 cm up and must stand 1.47 m higher along y, so the plan's
    // height becomes y and centimetres become metres.
    EXPECT_NEAR(wall.y - base.y, 1.47f, 0.01f);
    // The floor of the room (a few centimetres thick) is the lowest point, the model in metres.
    EXPECT_NEAR(model.min.y, 0.0f, 0.05f);
    // The model's x extent must match the room width, held in centimetres, within half a metre.
    EXPECT_NEAR(model.max.x - model.min.x, p.raumBREITE / 100.0f, 0.5f);
}

TEST_F(ModelExportTest, DemoKitchenForTheValidator) {
    planKitchen();
    // A file left from an earlier run is removed first, so the size check sees only this export.
    QFile::remove(DEMO_GLB);
    ASSERT_TRUE(output::exportKitchenModel(p, DEMO_GLB));
    EXPECT_GT(QFileInfo(DEMO_GLB).size(), 0);
}

TEST_F(ModelExportTest, MenuEntryAsksForTheFileAndKeepsThePlanView) {
    planKitchen();
    struct Case {
        // The answer queued for the file dialog; nullopt stands for a cancelled dialog.
        std::optional<QString> answer;
        QString written; // empty: nothing
    };
    // A cancel writes nothing, a name without extension gets .glb, and an upper-case .OBJ is kept
    // as given.
    const Case cases[] = {
        {std::nullopt, {}},
        {dir.filePath("ohne_endung"), dir.filePath("ohne_endung.glb")},
        {dir.filePath("als.OBJ"), dir.filePath("als.OBJ")},
    };
    for (const Case& c : cases) {
        ui.files.push_back(c.answer);
        // Counted before the click, so a cancel can be shown to leave the folder unchanged.
        const auto before = QDir(dir.path()).entryList(QDir::Files).size();
        output::Modellexportieren1Click(p);
        ASSERT_FALSE(ui.fileDialogs.empty());
        EXPECT_TRUE(ui.fileDialogs.back().filter.contains("*.glb") && ui.fileDialogs.back().filter.contains("*.obj"));
        EXPECT_EQ(ui.fileDialogs.back().defaultName, "PLAN1.glb");
        if (c.written.isEmpty())
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), before);
        else
            EXPECT_TRUE(QFile::exists(c.written)) << c.written.toStdString();
        // After every outcome the plan view is shown and the 3D view hidden.
        EXPECT_TRUE(ui["viewerAUF"].visible);
        EXPECT_FALSE(ui["viewer3D"].visible);
    }
    // No case, the cancel included, may produce a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ModelExportTest, AFailedWriteSaysSoInGermanAndLeavesNoFileBehind) {
    plantest::place(p, "U60D6", 100, 200);
    struct Case {
        const char* what;
        QString file;
    };
    QDir(dir.path()).mkpath("ordner.glb");   // the target is a folder
    QDir(dir.path()).mkpath("modell.obj");
    // A missing parent folder, and for each format a target that is a folder.
    const Case cases[] = {
        {"missing folder", dir.filePath("fehlt/kueche.glb")},
        {"glb onto a folder", dir.filePath("ordner.glb")},
        {"obj onto a folder", dir.filePath("modell.obj")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so that exactly one message can be counted.
        ui.messages.clear();
        EXPECT_FALSE(output::exportKitchenModel(p, c.file));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].startsWith("Das 3D-Modell konnte nicht als ")) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].contains("Es wurde keine Datei angelegt"));
        // Hidden files are listed too, so a temporary file left by the write would fail the check;
        // the two folders made above are not files and don't count.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
}

} // namespace
