// The scene graph's object: identity (name, hint, tag, visibility), an
// ordered list of owned children, a placement (position, scale, direction and
// up vectors with turn/roll/pitch angles) and a material slot.
//
// Conventions: an object's local frame has X = right = up × direction,
// Y = up and Z = direction; its local matrix is T · R · S with those axes as
// the columns of R.  Turning rotates about the up vector, rolling about the
// direction and pitching about the left vector (= −right), each
// counter-clockwise when looking down the axis towards the origin.  Setting
// an angle rotates by the difference to the stored angle, which is kept in
// −180…180.
#pragma once

#include "platform/scene/material.h"

#include <QString>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace platform::scene {

enum class Kind { Dummy, Box, Sphere, Cylinder, FreeForm, Light, Camera, HudText, ShadowVolume };

class SceneObject;

// Something that keeps plain pointers to scene objects (collision managers,
// shadow casters, selections) and must hear when one goes away.
class ObjectWatcher {
public:
    virtual void objectDestroyed(SceneObject* object) = 0;

protected:
    ~ObjectWatcher() = default;
};

enum class BoundingKind { Box, Sphere, Faces };

class CollisionRegistry;

// One collision-manager registration of an object.
struct CollisionRegistration {
    CollisionRegistry* manager = nullptr;
    BoundingKind bounding = BoundingKind::Box;
    int group = 0;
};

// Implemented by the collision managers.
class CollisionRegistry {
public:
    virtual void addParticipant(SceneObject* object) = 0;
    virtual void removeParticipant(SceneObject* object) = 0;

protected:
    ~CollisionRegistry() = default;
};

float normalizeAngle(float degrees);

class SceneObject {
public:
    explicit SceneObject(Kind kind = Kind::Dummy);
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Kind kind() const { return kind_; }

    // identity
    QString name;
    QString hint;
    int tag = 0;
    Tracked<bool> visible{true};

    // ---- tree
    SceneObject* parent() const { return parent_; }
    int count() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
    int indexOf(const SceneObject* child) const;
    // Appends a child and returns it.
    SceneObject* addChild(std::unique_ptr<SceneObject> child);
    template <class T, class... Args> T* add(Args&&... args) {
        return static_cast<T*>(addChild(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Removes this object from its parent and deletes it with its children
    // (a root object, owned elsewhere, only loses its children).
    void destroy();
    void destroyChildren();
    // Re-parents the object; its local placement stays as it is.
    void moveTo(SceneObject* newParent);
    // A direct child by name, ignoring case.
    SceneObject* findChild(const QString& childName) const;
    // Visible with all its parents.
    bool visibleWithParents() const;

    // ---- placement
    const glm::vec3& position() const { return position_; }
    void setPosition(const glm::vec3& p);
    void setPositionX(float x) { setPosition({x, position_.y, position_.z}); }
    void setPositionY(float y) { setPosition({position_.x, y, position_.z}); }
    void setPositionZ(float z) { setPosition({position_.x, position_.y, z}); }
    const glm::vec3& scale() const { return scale_; }
    void setScale(const glm::vec3& s);
    const glm::vec3& direction() const { return direction_; }
    const glm::vec3& up() const { return up_; }
    // Sets the direction; up is made perpendicular to it again.
    void setDirection(const glm::vec3& d);
    // Sets the up vector; direction is made perpendicular to it again.
    void setUp(const glm::vec3& u);
    glm::vec3 rightVector() const;
    glm::vec3 leftVector() const { return -rightVector(); }

    float turnAngle() const { return turn_; }
    float rollAngle() const { return roll_; }
    float pitchAngle() const { return pitch_; }
    void setTurnAngle(float degrees);
    void setRollAngle(float degrees);
    void setPitchAngle(float degrees);

    void move(float distance);  // along the direction
    void lift(float distance);  // along up
    void slide(float distance); // along left

    glm::mat4 localMatrix() const;
    glm::mat4 absoluteMatrix() const;
    glm::vec3 absolutePosition() const;
    void setAbsolutePosition(const glm::vec3& p);
    glm::vec3 absoluteDirection() const;
    glm::vec3 absoluteUp() const;
    // Converts between this object's local frame and world coordinates.
    glm::vec3 localToAbsolute(const glm::vec3& p) const;
    glm::vec3 absoluteToLocal(const glm::vec3& p) const;

    // Axis-aligned extent of the object's own geometry in its local frame
    // (before scale); empty (min > max) for objects without geometry.
    struct Extent {
        glm::vec3 min{1.0f}, max{-1.0f};
        bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    };
    virtual Extent localExtent() const { return {}; }

    // ---- material
    ObjectMaterial& material() {
        noteChange();
        return material_;
    }
    const ObjectMaterial& material() const { return material_; }

    // ---- collision registrations
    const std::vector<CollisionRegistration>& collisions() const { return collisions_; }
    void addCollision(CollisionRegistry* manager, BoundingKind bounding, int group);
    // Takes over the registrations of a template: same managers and bounding
    // kinds, group 0.
    void copyCollisionsFrom(const SceneObject& templ);
    void clearCollisions();
    // Group of this object in a manager, or nullptr when not registered.
    const CollisionRegistration* collisionIn(const CollisionRegistry* manager) const;
    void forgetCollisionManager(const CollisionRegistry* manager);

    // ---- watchers
    void addWatcher(ObjectWatcher* w);
    void removeWatcher(ObjectWatcher* w);

    // Bumped whenever the placement changes (lets callers cache transforms).
    unsigned placementVersion() const { return placementVersion_; }

private:
    void rotateFrame(const glm::vec3& axis, float degrees);
    void placementChanged();
    void detachFromParent(std::unique_ptr<SceneObject>* keep);

    Kind kind_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;

    glm::vec3 position_{0.0f};
    glm::vec3 scale_{1.0f};
    glm::vec3 direction_{0.0f, 0.0f, 1.0f};
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    float turn_ = 0.0f, roll_ = 0.0f, pitch_ = 0.0f;
    unsigned placementVersion_ = 0;

    ObjectMaterial material_;
    std::vector<CollisionRegistration> collisions_;
    std::vector<ObjectWatcher*> watchers_;
};

// Finds an object anywhere below root (depth first) by name, ignoring case.
SceneObject* findByName(SceneObject* root, const QString& name);

} // namespace platform::scene
