// The collision tests' kitchen scene.
#include "kitchen_scene.h"

#include <algorithm>
#include <memory>

namespace kitchen {

using namespace platform::scene;

namespace {

// Turns an object into the plan frame used for the ceiling tile, the container, the collision box
// and the connection points. In this frame plan z is the height above the floor.
void planFrame(SceneObject* object) {
    object->setDirection({0, 1, 0});
    object->setUp({0, 0, -1});
}

// Walls are 15 thick and centred 7.5 outside the room, so their inner faces lie at 0 and at w or
// d. Each wall is registered as a box in all three managers with the value 0.
void addWall(SceneObject* parent, KitchenScene& s, const char* name, glm::vec3 size, glm::vec3 centre) {
    auto* wall = parent->add<Box>();
    wall->name = name;
    wall->width = size.x;
    wall->height = size.y;
    wall->depth = size.z;
    wall->setPosition(centre);
    wall->addCollision(&s.manager1, BoundingKind::Box, 0);
    wall->addCollision(&s.manager2, BoundingKind::Box, 0);
    wall->addCollision(&s.manager3, BoundingKind::Box, 0);
}

// The catalog's ceiling tile: 100 x 100 in the plan frame's x/y plane
// (x 0..100, y -100..0) at z 250.
std::shared_ptr<const platform::media::MeshData> ceilingTile(int triangles) {
    auto mesh = std::make_shared<platform::media::MeshData>();
    platform::media::MeshObject tile;
    tile.name = "DECKE";
    tile.positions = {{0, 0, 250}, {100, 0, 250}, {100, -100, 250}, {0, -100, 250}};
    // Triangle 0,1,2 runs (0,0), (100,0), (100,-100), covering the half where -y <= x. The resize
    // keeps only the first triangle when triangles is 1.
    tile.indices = {0, 1, 2, 0, 2, 3};
    tile.indices.resize(static_cast<size_t>(3 * triangles));
    mesh->objects.push_back(tile);
    // The bounds are set by hand because the mesh is built directly and not read from a file.
    mesh->min = {0, -100, 250};
    mesh->max = {100, 0, 250};
    return mesh;
}

} // namespace

KitchenScene::KitchenScene(float w, float d, float h, int tileTriangles) {
    auto* room = root.add<Dummy>();
    room->name = "Raum";
    addWall(room, *this, "WANDVORN", {w, h, 15}, {w / 2, h / 2, -7.5f});
    addWall(room, *this, "WANDHINTEN", {w, h, 15}, {w / 2, h / 2, d + 7.5f});
    addWall(room, *this, "WANDLINKS", {15, h, d}, {-7.5f, h / 2, d / 2});
    addWall(room, *this, "WANDRECHTS", {15, h, d}, {w + 7.5f, h / 2, d / 2});

    ceiling = room->add<FreeForm>();
    ceiling->name = "DECKE";
    planFrame(ceiling);
    ceiling->setMesh(ceilingTile(tileTriangles));
    // The 100 x 100 tile is scaled to the room's w x d, so a 450 room gives a scale of 4.5.
    ceiling->setScale({w / 100, d / 100, 1});
    // The tile lies at plan z 250, so lifting it by h - 250 puts it at the room height, for
    // example 50 for a 300 high room.
    ceiling->setPositionY(h - 250);
    // The ceiling is registered only in manager3, and by its faces rather than a box.
    ceiling->addCollision(&manager3, BoundingKind::Faces, 0);

    // collision1 is the hidden template whose collisions each article's COLBOX copies: a box with
    // the value 1 in managers 1 and 3. It sits at (-1,-1,-1), outside the room.
    collision1 = root.add<Box>();
    collision1->name = "collision1";
    collision1->visible = false;
    collision1->setPosition({-1, -1, -1});
    collision1->addCollision(&manager1, BoundingKind::Box, 1);
    collision1->addCollision(&manager3, BoundingKind::Box, 1);

    // collision2 is the template for the connection points: a sphere in manager2 only.
    collision2 = root.add<Box>();
    collision2->name = "collision2";
    collision2->visible = false;
    collision2->setPosition({-1, -1, -1});
    collision2->addCollision(&manager2, BoundingKind::Sphere, 0);

    container = room->add<FreeForm>();
    container->name = "FreeForm1";
    planFrame(container);
}

SceneObject* KitchenScene::addArticle(const QString& name, float x, float d, float z, Size size, float roll) {
    auto* article = container->add<FreeForm>();
    article->name = name;

    auto* box = article->add<Box>();
    box->name = "COLBOX";
    planFrame(box);
    // Each dimension is 0.3 smaller and the box is centred, leaving a 0.15 margin on every side.
    // Two 60 wide cabinets therefore only collide below an offset of 59.7.
    box->width = size.width - 0.3f;
    box->height = size.height - 0.3f;
    box->depth = size.depth - 0.3f;
    // Offsetting by half the size along plan x, -y and z makes the article's origin its
    // back-left-bottom corner.
    box->setPosition({size.width / 2, -size.depth / 2, size.height / 2});
    box->visible = false;
    box->copyCollisionsFrom(*collision1);

    const struct {
        const char* name;
        float x;
    } points[] = {{"ANSCHLUSSUHL", 0}, {"ANSCHLUSSUHR", size.width}};
    for (const auto& p : points) {
        auto* point = article->add<Cylinder>();
        point->name = p.name;
        planFrame(point);
        point->topRadius = point->bottomRadius = 2;
        point->height = 2000;
        point->slices = 4;
        point->stacks = 1;
        point->setPosition({p.x, 0, 0});
        point->visible = false;
        point->copyCollisionsFrom(*collision2);
    }

    // Depth goes along plan -y, so room depth d becomes y = -d.
    article->setPosition({x, -d, z});
    article->setRollAngle(roll);
    return article;
}

std::vector<Pair> collect(CollisionManager& manager) {
    std::vector<Pair> pairs;
    // Pairs are kept in the order the manager reports them, which labels relies on.
    manager.check([&pairs](SceneObject* a, SceneObject* b) { pairs.emplace_back(a, b); });
    return pairs;
}

// Only children of objects named ARTIKEL... get the parent prefix. Walls, the ceiling and the
// articles themselves keep their plain names.
QString label(const SceneObject* object) {
    const SceneObject* parent = object->parent();
    if (parent && parent->name.startsWith("ARTIKEL"))
        return parent->name + "." + object->name;
    return object->name;
}

QStringList labels(const std::vector<Pair>& pairs) {
    QStringList out;
    for (const auto& [a, b] : pairs)
        out << label(a) + " | " + label(b);
    return out;
}

// Sorting makes the comparison independent of report order.
QStringList sortedLabels(CollisionManager& manager) {
    QStringList out = labels(collect(manager));
    out.sort();
    return out;
}

} // namespace kitchen
