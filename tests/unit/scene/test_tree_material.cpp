// Scene tree ownership and lookups, materials and the library, shadow
// casters, shared meshes.
#include "platform/scene/shadow_volume.h"

#include <gtest/gtest.h>

using namespace platform::scene;

namespace {
// Records the name of each object it is told about, in the order the notifications arrive.
struct Recorder : ObjectWatcher {
    std::vector<QString> gone;
    void objectDestroyed(SceneObject* o) override { gone.push_back(o->name); }
};
} // namespace

TEST(Tree, ChildrenOrderLookupDestroyAndReparent) {
    Dummy root;
    auto* a = root.add<Dummy>();
    a->name = "ARTIKEL_U60_1001";
    auto* b = root.add<Box>();
    b->name = "COLBOX";
    auto* part = a->add<FreeForm>();
    part->name = "F_T60";
    ASSERT_EQ(root.count(), 2);
    EXPECT_EQ(root.child(1), b);
    // findChild matches names without regard to case ("colbox" finds COLBOX) and looks only one
    // level down; findByName also reaches grandchildren.
    EXPECT_EQ(root.findChild("colbox"), b);
    EXPECT_EQ(root.findChild("F_T60"), nullptr); // direct children only
    EXPECT_EQ(findByName(&root, "f_t60"), part);

    // The watcher sits on both the article and its part, and one destroy of the article reports
    // the part first, as the check on gone[0] shows.
    Recorder rec;
    part->addWatcher(&rec);
    a->addWatcher(&rec);
    a->destroy();
    EXPECT_EQ(root.count(), 1);
    ASSERT_EQ(rec.gone.size(), 2u); // the part with its article
    EXPECT_EQ(rec.gone[0], "F_T60");

    // Re-parenting keeps the local placement.
    auto* group = root.add<Dummy>();
    // Worked numbers: the group sits at x 100 and b at local (5, 6, 7); after the move b keeps its
    // local (5, 6, 7), so its absolute position becomes (105, 6, 7).
    group->setPosition({100, 0, 0});
    b->setPosition({5, 6, 7});
    b->moveTo(group);
    EXPECT_EQ(b->parent(), group);
    EXPECT_EQ(b->position(), glm::vec3(5, 6, 7));
    EXPECT_EQ(b->absolutePosition(), glm::vec3(105, 6, 7));
    // By now a is destroyed and b sits under the group, so the group is the root's only child.
    EXPECT_EQ(root.indexOf(group), 0);
    // No cycles.
    group->moveTo(b);
    EXPECT_EQ(group->parent(), &root);
}

// visible is the object's own flag; visibleWithParents is false as soon as any ancestor is hidden.
TEST(Tree, VisibilityWithParents) {
    Dummy root;
    auto* a = root.add<Dummy>();
    auto* p = a->add<Dummy>();
    EXPECT_TRUE(p->visibleWithParents());
    a->visible = false;
    EXPECT_TRUE(p->visible);
    EXPECT_FALSE(p->visibleWithParents());
}

TEST(Materials, LibraryReferenceStaysAReferenceOwnMaterialIsCopied) {
    MaterialLibrary lib;
    // Adding a name that already exists returns the existing material, and find matches names
    // without regard to case.
    Material& front = lib.add("FRONT");
    front.front.diffuse = {1, 0, 0, 1};
    EXPECT_EQ(&lib.add("FRONT"), &front);
    EXPECT_EQ(lib.find("front"), &front);

    Box templRef, templOwn;
    templRef.material().setLibraryReference(&lib, "FRONT");
    templOwn.material().own().front.diffuse = {0, 1, 0, 1};

    FreeForm partA, partB;
    // assign copies a library reference as a reference but copies an own material by value, so
    // later edits reach partA but not partB.
    partA.material().assign(templRef.material());
    partB.material().assign(templOwn.material());
    // A later change of the library material reaches the part; a change of the
    // template's own material does not.
    front.front.diffuse = {0, 0, 1, 1};
    templOwn.material().own().front.diffuse = {1, 1, 1, 1};
    EXPECT_EQ(partA.material().effective().front.diffuse, Color(0, 0, 1, 1));
    EXPECT_EQ(partB.material().effective().front.diffuse, Color(0, 1, 0, 1));
    // A reference to a missing library material falls back to the own one.
    partB.material().setLibraryReference(&lib, "NOSUCH");
    // With no library entry named NOSUCH, effective() falls back to partB's own material, which
    // still holds the green copied from templOwn.
    EXPECT_EQ(&partB.material().effective(), &partB.material().own());

    QImage img(4, 4, QImage::Format_RGB888);
    img.fill(Qt::red);
    // setImage also turns the texture on, and partA sees the new image through its library
    // reference.
    front.texture.setImage(img);
    EXPECT_TRUE(front.texture.enabled);
    EXPECT_EQ(partA.material().effective().texture.image.pixelColor(0, 0), QColor(Qt::red));
}

TEST(Shadows, CastersFollowVisibilityAndDestruction) {
    Dummy root;
    auto* volume = root.add<ShadowVolume>();
    auto* light = volume->add<Light>();
    volume->addLight(light);
    auto* article = volume->add<FreeForm>();
    auto* part = article->add<FreeForm>();
    part->name = "KORPUS";
    volume->addCaster(part);
    // Adding the same caster a second time is ignored, so the list keeps one entry.
    volume->addCaster(part); // once only
    EXPECT_EQ(volume->casters().size(), 1u);
    EXPECT_EQ(volume->activeCasters().size(), 1u);
    // Only the parent article is hidden, not the part, so activeCasters checks visibility through
    // all parents.
    article->visible = false; // casting only while visible with all parents
    EXPECT_TRUE(volume->activeCasters().empty());
    article->visible = true;
    // Destroying the article drops its child part from the casters, and destroying the light drops
    // it from the lights.
    article->destroy();
    EXPECT_TRUE(volume->casters().empty());
    light->destroy();
    EXPECT_TRUE(volume->lights().empty());
}

TEST(Meshes, ExtentAndCopyOnWriteTexCoords) {
    // Both FreeForms share one MeshData, and the extent comes from the stored min and max rather
    // than from the positions.
    auto mesh = std::make_shared<platform::media::MeshData>();
    platform::media::MeshObject o;
    o.positions = {{0, 0, 0}, {60, 0, 0}, {60, -56, 72}};
    o.texCoords = {{0, 0}, {1, 0}, {1, 1}};
    o.indices = {0, 1, 2};
    mesh->objects.push_back(o);
    mesh->min = {0, -56, 0};
    mesh->max = {60, 0, 72};
    FreeForm a, b;
    a.setMesh(mesh);
    b.setMesh(mesh);
    const auto e = a.localExtent();
    EXPECT_EQ(e.min, glm::vec3(0, -56, 0));
    EXPECT_EQ(e.max, glm::vec3(60, 0, 72));
    const unsigned v = a.meshVersion();
    // scaleTexCoords gives a its own copy of the mesh and raises meshVersion, so (1, 1) scaled by
    // (2, 3) becomes (2, 3) in a only, while b keeps the shared (1, 1).
    a.scaleTexCoords({2, 3});
    EXPECT_GT(a.meshVersion(), v);
    EXPECT_EQ(a.mesh()->objects[0].texCoords[2], glm::vec2(2, 3));
    EXPECT_EQ(b.mesh()->objects[0].texCoords[2], glm::vec2(1, 1)); // shared copy untouched
    EXPECT_TRUE(Dummy().localExtent().empty());
}
