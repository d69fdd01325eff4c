// Tree handling and placement math of scene objects.
#include "platform/scene/scene_object.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace platform::scene {

namespace {

// sin and cos of an angle in degrees, exact for multiples of 90 so that
// quarter turns leave axis-aligned vectors axis-aligned.
void sinCosDegrees(double degrees, double& s, double& c) {
    // fmod keeps the sign; for example, −450 gives r −90 and q −1, i becomes 3, and the result is
    // sin −1, cos 0.
    const double r = std::fmod(degrees, 360.0);
    const double q = r / 90.0;
    if (q == std::floor(q)) {
        static const double sines[4] = {0.0, 1.0, 0.0, -1.0};
        static const double cosines[4] = {1.0, 0.0, -1.0, 0.0};
        int i = static_cast<int>(q) % 4;
        if (i < 0)
            i += 4;
        s = sines[i];
        c = cosines[i];
        return;
    }
    // Angles that are not quarter turns use the full angle; sin and cos are periodic, so r and
    // degrees give the same values.
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    s = std::sin(rad);
    c = std::cos(rad);
}

// Rodrigues' rotation of v about the unit axis k, counter-clockwise when k
// points at the viewer.
glm::vec3 rotate(const glm::vec3& v, const glm::vec3& k, double degrees) {
    double s, c;
    sinCosDegrees(degrees, s, c);
    const glm::dvec3 dv(v), dk(k);
    // The rotation is computed in double, so repeated small turns drift less before the result is
    // narrowed to float.
    const glm::dvec3 r = dv * c + glm::cross(dk, dv) * s + dk * glm::dot(dk, dv) * (1.0 - c);
    return glm::vec3(r);
}

glm::vec3 safeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    // Vectors of near-zero length return the fallback instead of dividing by almost zero.
    return len > 1e-12f ? v / len : fallback;
}

glm::vec3 anyPerpendicular(const glm::vec3& d) {
    // Y is used unless d is almost along Y, then X; removing the part along d leaves a unit vector
    // at right angles. For example, d (0,1,0) gives (1,0,0).
    const glm::vec3 a = std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(a - d * glm::dot(a, d));
}

} // namespace

float normalizeAngle(float degrees) {
    // For example, 270 maps to −90 and −190 to 170; 540 leaves 180 and −540 leaves −180 unchanged.
    double a = std::fmod(static_cast<double>(degrees), 360.0);
    if (a > 180.0)
        a -= 360.0;
    else if (a < -180.0)
        a += 360.0;
    return static_cast<float>(a);
}

SceneObject::SceneObject(Kind kind) : kind_(kind) {}

SceneObject::~SceneObject() {
    // Children go first, so their watchers hear before this object's watchers do. The watcher list
    // is copied and cleared before notifying, so removeWatcher calls made during the callbacks
    // find nothing to change.
    children_.clear();
    clearCollisions();
    const auto watchers = watchers_;
    watchers_.clear();
    for (ObjectWatcher* w : watchers)
        w->objectDestroyed(this);
}

int SceneObject::indexOf(const SceneObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    // Ownership arrives by unique_ptr; the child's old parent link is simply overwritten, and no
    // placement version is bumped.
    child->parent_ = this;
    children_.push_back(std::move(child));
    noteChange();
    return children_.back().get();
}

void SceneObject::detachFromParent(std::unique_ptr<SceneObject>* keep) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end())
        return;
    // The node is taken out of the sibling vector before it may be deleted, so the parent never
    // holds a dangling entry. When keep is null the reset deletes this, and nothing after it
    // touches members.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    noteChange();
    if (keep)
        *keep = std::move(self);
    else
        self.reset(); // deletes this
}

void SceneObject::destroy() {
    // A root belongs to its owner, so only its contents go.
    if (parent_)
        detachFromParent(nullptr);
    else
        destroyChildren(); // a root belongs to its owner; only its contents go
}

void SceneObject::destroyChildren() {
    while (!children_.empty()) {
        // Each child is popped before it is deleted, so children_ never holds the object being
        // destroyed; every child bumps the stamp once.
        std::unique_ptr<SceneObject> last = std::move(children_.back());
        children_.pop_back();
        last.reset();
        noteChange();
    }
}

void SceneObject::moveTo(SceneObject* newParent) {
    if (!newParent || newParent == parent_ || newParent == this)
        return;
    // newParent's ancestors are walked upward; meeting this object would place it under its own
    // descendant.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this)
            return; // would make a cycle
    std::unique_ptr<SceneObject> self;
    // The local placement is kept, so the absolute position follows the new parent. An object
    // without a parent gets nothing back and stays where it is.
    detachFromParent(&self);
    if (self)
        newParent->addChild(std::move(self));
    placementChanged();
}

SceneObject* SceneObject::findChild(const QString& childName) const {
    // Only direct children are searched, case-insensitively; findByName below descends the whole
    // tree.
    for (const auto& c : children_)
        if (c->name.compare(childName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

bool SceneObject::visibleWithParents() const {
    // One hidden ancestor hides the whole subtree.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->visible.get())
            return false;
    return true;
}

void SceneObject::placementChanged() {
    ++placementVersion_;
    noteChange();
}

void SceneObject::setPosition(const glm::vec3& p) {
    position_ = p;
    placementChanged();
}

void SceneObject::setScale(const glm::vec3& s) {
    scale_ = s;
    placementChanged();
}

void SceneObject::setDirection(const glm::vec3& d) {
    // A zero direction keeps the old one. Up is then made perpendicular to it, or replaced by
    // anyPerpendicular when the two are parallel; for example, direction (0,1,0) with up (0,1,0)
    // gives up (1,0,0).
    direction_ = safeNormalize(d, direction_);
    glm::vec3 u = up_ - direction_ * glm::dot(up_, direction_);
    up_ = glm::length(u) > 1e-6f ? glm::normalize(u) : anyPerpendicular(direction_);
    placementChanged();
}

void SceneObject::setUp(const glm::vec3& u) {
    // Mirrors setDirection with up as the fixed vector, so the latest call decides which of the
    // two keeps its value.
    up_ = safeNormalize(u, up_);
    glm::vec3 d = direction_ - up_ * glm::dot(direction_, up_);
    direction_ = glm::length(d) > 1e-6f ? glm::normalize(d) : anyPerpendicular(up_);
    placementChanged();
}

// With up +Y and direction +Z this gives +X.
glm::vec3 SceneObject::rightVector() const { return glm::cross(up_, direction_); }

void SceneObject::rotateFrame(const glm::vec3& axis, float degrees) {
    // Direction and up turn by the same rotation, so they stay at right angles apart from
    // rounding.
    const glm::vec3 k = glm::normalize(axis);
    direction_ = rotate(direction_, k, degrees);
    up_ = rotate(up_, k, degrees);
    placementChanged();
}

void SceneObject::setTurnAngle(float degrees) {
    const float target = normalizeAngle(degrees);
    // turn_ holds the last angle set here, not one read from the frame, so only the difference is
    // applied; for example, 30 then 90 rotates 60 about the current up. setDirection and setUp
    // leave turn_, roll_ and pitch_ as they were.
    rotateFrame(up_, target - turn_);
    turn_ = target;
}

void SceneObject::setRollAngle(float degrees) {
    const float target = normalizeAngle(degrees);
    rotateFrame(direction_, target - roll_);
    roll_ = target;
}

void SceneObject::setPitchAngle(float degrees) {
    const float target = normalizeAngle(degrees);
    rotateFrame(leftVector(), target - pitch_);
    pitch_ = target;
}

// Each step is along the object's own axes in the parent's frame: direction, up or leftVector.
void SceneObject::move(float distance) { setPosition(position_ + direction_ * distance); }
void SceneObject::lift(float distance) { setPosition(position_ + up_ * distance); }
void SceneObject::slide(float distance) { setPosition(position_ + leftVector() * distance); }

glm::mat4 SceneObject::localMatrix() const {
    const glm::vec3 right = rightVector();
    glm::mat4 m(1.0f);
    // The columns are right, up and direction, each scaled, then the position, so local +Z maps to
    // the direction that absoluteDirection reads back.
    m[0] = glm::vec4(right * scale_.x, 0.0f);
    m[1] = glm::vec4(up_ * scale_.y, 0.0f);
    m[2] = glm::vec4(direction_ * scale_.z, 0.0f);
    m[3] = glm::vec4(position_, 1.0f);
    return m;
}

glm::mat4 SceneObject::absoluteMatrix() const {
    glm::mat4 m = localMatrix();
    // Each parent multiplies on the left, giving root × … × parent × local.
    for (const SceneObject* p = parent_; p; p = p->parent_)
        m = p->localMatrix() * m;
    return m;
}

glm::vec3 SceneObject::absolutePosition() const {
    if (!parent_)
        return position_;
    // position_ is in the parent's frame, so it goes through the parent's absolute matrix only.
    return glm::vec3(parent_->absoluteMatrix() * glm::vec4(position_, 1.0f));
}

void SceneObject::setAbsolutePosition(const glm::vec3& p) {
    if (!parent_) {
        setPosition(p);
        return;
    }
    // The absolute point is brought into the parent's frame by inverting the parent's absolute
    // matrix.
    setPosition(glm::vec3(glm::inverse(parent_->absoluteMatrix()) * glm::vec4(p, 1.0f)));
}

glm::vec3 SceneObject::absoluteDirection() const {
    // Normalizing removes the scale, but non-uniform scale in ancestors can still tilt the vector.
    return glm::normalize(glm::vec3(absoluteMatrix() * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)));
}

glm::vec3 SceneObject::absoluteUp() const {
    return glm::normalize(glm::vec3(absoluteMatrix() * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
}

glm::vec3 SceneObject::localToAbsolute(const glm::vec3& p) const {
    return glm::vec3(absoluteMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 SceneObject::absoluteToLocal(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(absoluteMatrix()) * glm::vec4(p, 1.0f));
}

void SceneObject::addCollision(CollisionRegistry* manager, BoundingKind bounding, int group) {
    // A null manager is ignored. A manager that is already registered only has its bounding and
    // group updated, so addParticipant runs once per manager.
    if (!manager)
        return;
    for (auto& r : collisions_)
        if (r.manager == manager) {
            r.bounding = bounding;
            r.group = group;
            return;
        }
    collisions_.push_back({manager, bounding, group});
    manager->addParticipant(this);
}

void SceneObject::copyCollisionsFrom(const SceneObject& templ) {
    for (const auto& r : templ.collisions_)
        addCollision(r.manager, r.bounding, 0);
}

void SceneObject::clearCollisions() {
    // The list is emptied before the managers are told, so anything they call on this object
    // during removeParticipant sees no registrations.
    const auto regs = collisions_;
    collisions_.clear();
    for (const auto& r : regs)
        r.manager->removeParticipant(this);
}

const CollisionRegistration* SceneObject::collisionIn(const CollisionRegistry* manager) const {
    for (const auto& r : collisions_)
        if (r.manager == manager)
            return &r;
    return nullptr;
}

void SceneObject::forgetCollisionManager(const CollisionRegistry* manager) {
    // Drops the registrations for this manager without calling removeParticipant on it.
    collisions_.erase(std::remove_if(collisions_.begin(), collisions_.end(),
                                     [manager](const auto& r) { return r.manager == manager; }),
                      collisions_.end());
}

void SceneObject::addWatcher(ObjectWatcher* w) {
    // A watcher added twice is stored once, so one removeWatcher detaches it.
    if (std::find(watchers_.begin(), watchers_.end(), w) == watchers_.end())
        watchers_.push_back(w);
}

void SceneObject::removeWatcher(ObjectWatcher* w) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), w), watchers_.end());
}

SceneObject* findByName(SceneObject* root, const QString& name) {
    if (!root)
        return nullptr;
    // Depth-first and case-insensitive: the root is checked first, then each subtree in child
    // order, and the first match wins.
    if (root->name.compare(name, Qt::CaseInsensitive) == 0)
        return root;
    for (int i = 0; i < root->count(); ++i)
        if (SceneObject* hit = findByName(root->child(i), name))
            return hit;
    return nullptr;
}

} // namespace platform::scene
