// A collision manager: the objects registered with it (through
// SceneObject::addCollision) and the check that reports every colliding pair
// of them once to a handler.
//
// The check:
//  * Each participant's world bounding box is the bounding box of its local
//    extent (before scale) under its absolute matrix.  Participants with a
//    negative group or an empty extent are left out.  All shapes are taken
//    when the check starts; the handler may move, show, hide or destroy
//    objects and run other checks, and the pairs still to come are those of
//    the scene as it was at the start (minus destroyed or unregistered
//    participants, which are skipped).
//  * A pair is tested when the bounding boxes reach each other and the
//    groups are not the same non-zero number.  Shape tests by bounding kind:
//      box–box      the oriented boxes overlap (touching is no collision);
//      box–faces    the oriented box cuts a triangle of the faces object;
//      faces–faces  a triangle of one cuts a triangle of the other;
//      sphere–sphere   centres at most the sum of the radii apart;
//      sphere–box      the sphere reaches the oriented box;
//      sphere–faces    the sphere reaches a triangle.
//    The sphere of an object is centred on its extent with the length of its
//    world half extents as radius.  Only free-form meshes have faces: any
//    other object registered with faces bounding collides with nothing.
//  * Participants are swept along world Z (room depth) by the lower bound of
//    their bounding boxes, ties in registration order; a pair is reported as
//    (object1, object2) with object1 the earlier one.  Visibility plays no
//    part.
#pragma once

#include "platform/scene/scene_object.h"

#include <functional>
#include <vector>

namespace platform::collision {

using CollisionHandler = std::function<void(scene::SceneObject* object1, scene::SceneObject* object2)>;

class CollisionManager final : public scene::CollisionRegistry {
  public:
    CollisionManager() = default;
    // Participants keep living; they lose their registration here.
    ~CollisionManager();
    CollisionManager(const CollisionManager&) = delete;
    CollisionManager& operator=(const CollisionManager&) = delete;

    // Reports every colliding pair once.  The manager itself must outlive
    // the call (the handler must not destroy it).
    void check(const CollisionHandler& handler);

    // Registered objects in registration order.
    const std::vector<scene::SceneObject*>& participants() const { return participants_; }

    // Called by SceneObject when it registers or unregisters (also from its
    // destructor).
    void addParticipant(scene::SceneObject* object) override;
    void removeParticipant(scene::SceneObject* object) override;

  private:
    struct Run;
    std::vector<scene::SceneObject*> participants_;
    std::vector<Run*> runs_; // checks in progress, innermost last
};

} // namespace platform::collision
