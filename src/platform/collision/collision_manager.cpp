// The collision check: shapes taken at the start, a sweep along world Z,
// shape tests by bounding kind, and bookkeeping that lets the handler
// destroy participants safely.
#include "platform/collision/collision_manager.h"

#include "platform/collision/world_shape.h"
#include "platform/scene/kinds.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace platform::collision {

using scene::BoundingKind;
using scene::SceneObject;

namespace {

// Snapshot of one participant, taken when check() starts. Shape and group are copied, so a handler
// that moves objects does not change the pairs still to come. removeParticipant clears alive.
struct Entry {
    SceneObject* object = nullptr;
    BoundingKind bounding = BoundingKind::Box;
    int group = 0;
    WorldShape shape;
    bool alive = true;
    // Faces: the mesh and matrix as at the start; triangles made on first use.
    std::shared_ptr<const media::MeshData> mesh;
    glm::dmat4 matrix{1.0};
    bool trianglesReady = false;
    std::vector<Triangle> triangles;
    std::vector<Aabb> triangleBounds;

    // The flag is set before the mesh test, so an entry without a mesh is prepared only once, to
    // an empty triangle list, and then collides with nothing.
    void prepareTriangles() {
        if (trianglesReady)
            return;
        trianglesReady = true;
        if (!mesh)
            return;
        triangles = worldTriangles(*mesh, matrix);
        triangleBounds.reserve(triangles.size());
        for (const auto& t : triangles)
            triangleBounds.push_back(boundsOf(t));
    }
};

// Each triangle of the faces entry is first tested by its bounds against the other entry's whole
// bounds. For faces against faces, it is then tested against each triangle whose bounds it
// reaches, which can cost up to n·m triangle tests.
bool facesCollide(Entry& faces, Entry& other) {
    faces.prepareTriangles();
    const Aabb& otherBounds = other.shape.bounds;
    if (other.bounding == BoundingKind::Faces)
        other.prepareTriangles();
    for (size_t i = 0; i < faces.triangles.size(); ++i) {
        if (!boundsReach(faces.triangleBounds[i], otherBounds))
            continue;
        const Triangle& t = faces.triangles[i];
        switch (other.bounding) {
        case BoundingKind::Box:
            if (boxCutsTriangle(other.shape.box, t))
                return true;
            break;
        case BoundingKind::Sphere:
            if (sphereReachesTriangle(other.shape.sphere, t))
                return true;
            break;
        case BoundingKind::Faces:
            for (size_t j = 0; j < other.triangles.size(); ++j)
                if (boundsReach(faces.triangleBounds[i], other.triangleBounds[j]) &&
                    trianglesCut(t, other.triangles[j]))
                    return true;
            break;
        }
    }
    return false;
}

// Any faces entry goes first into facesCollide, so that function handles box–faces and
// sphere–faces. The only mixed case left here is sphere against box.
bool collide(Entry& a, Entry& b) {
    if (a.bounding == BoundingKind::Faces)
        return facesCollide(a, b);
    if (b.bounding == BoundingKind::Faces)
        return facesCollide(b, a);
    if (a.bounding == BoundingKind::Box && b.bounding == BoundingKind::Box)
        return boxesOverlap(a.shape.box, b.shape.box);
    if (a.bounding == BoundingKind::Sphere && b.bounding == BoundingKind::Sphere)
        return spheresReach(a.shape.sphere, b.shape.sphere);
    const Entry& sphere = a.bounding == BoundingKind::Sphere ? a : b;
    const Entry& box = a.bounding == BoundingKind::Sphere ? b : a;
    return sphereReachesBox(sphere.shape.sphere, box.shape.box);
}

} // namespace

struct CollisionManager::Run {
    std::vector<Entry> entries;
};

CollisionManager::~CollisionManager() {
    for (SceneObject* object : participants_)
        object->forgetCollisionManager(this);
}

void CollisionManager::addParticipant(SceneObject* object) {
    // Null and repeated adds are ignored, so registration order is the order of first addition.
    if (object && std::find(participants_.begin(), participants_.end(), object) == participants_.end())
        participants_.push_back(object);
}

void CollisionManager::removeParticipant(SceneObject* object) {
    participants_.erase(std::remove(participants_.begin(), participants_.end(), object), participants_.end());
    // Entries of every check in progress, nested checks included, are marked dead, so the loops in
    // check() skip a participant removed by the handler.
    for (Run* run : runs_)
        for (Entry& e : run->entries)
            if (e.object == object)
                e.alive = false;
}

void CollisionManager::check(const CollisionHandler& handler) {
    if (!handler)
        return;
    Run run;
    run.entries.reserve(participants_.size());
    for (SceneObject* object : participants_) {
        const scene::CollisionRegistration* reg = object->collisionIn(this);
        // A participant not registered with this manager, or one with a negative group, is left
        // out.
        if (!reg || reg->group < 0)
            continue;
        const glm::dmat4 matrix(object->absoluteMatrix());
        const auto shape = worldShapeOf(object->localExtent(), matrix);
        if (!shape)
            continue;
        Entry e;
        e.object = object;
        e.bounding = reg->bounding;
        e.group = reg->group;
        e.shape = *shape;
        // Only free-form objects get a mesh. Other objects with faces bounding keep a null mesh
        // and collide with nothing.
        if (reg->bounding == BoundingKind::Faces && object->kind() == scene::Kind::FreeForm) {
            e.mesh = static_cast<const scene::FreeForm*>(object)->sharedMesh();
            e.matrix = matrix;
        }
        run.entries.push_back(std::move(e));
    }

    // Indices are sorted rather than entries. The sort is stable, so ties on min.z keep
    // registration order, and the earlier participant becomes object1.
    std::vector<size_t> order(run.entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&run](size_t a, size_t b) {
        return run.entries[a].shape.bounds.min.z < run.entries[b].shape.bounds.min.z;
    });

    // Destroying participants from the handler marks their entries dead.
    runs_.push_back(&run);
    // The guard pops this run even if the handler throws. Nested checks push and pop inside the
    // handler call, so the back is always this run. The run is local and must leave runs_ before
    // it goes out of scope.
    struct Unregister {
        std::vector<Run*>& runs;
        ~Unregister() { runs.pop_back(); }
    } unregister{runs_};

    for (size_t i = 0; i < order.size(); ++i) {
        Entry& first = run.entries[order[i]];
        // The inner loop stops as soon as first dies, for example when the handler destroys
        // first.object.
        for (size_t j = i + 1; j < order.size() && first.alive; ++j) {
            Entry& second = run.entries[order[j]];
            // Entries are sorted by min.z, so once one starts beyond first's max.z plus the
            // tolerance, all later entries do too. Example: first spans z 0..10; a second at
            // 10.0005 is still tested, while one at 10.002 ends the scan.
            if (second.shape.bounds.min.z > first.shape.bounds.max.z + kContactTolerance)
                break;
            // Group 0 meets every group. Groups 3 and 3 skip each other, while groups 3 and 0 are
            // tested.
            if (!second.alive || (first.group != 0 && first.group == second.group))
                continue;
            if (!boundsReach(first.shape.bounds, second.shape.bounds) || !collide(first, second))
                continue;
            handler(first.object, second.object);
        }
    }
}

} // namespace platform::collision
