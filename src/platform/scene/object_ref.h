// A reference to a scene object that becomes empty when the object is
// destroyed, for state that outlives single operations (the selection, the
// last light, working references).
#pragma once

#include "platform/scene/scene_object.h"

namespace platform::scene {

template <class T = SceneObject> class ObjectRef : private ObjectWatcher {
public:
    ObjectRef() = default;
    ObjectRef(T* object) { reset(object); } // NOLINT: implicit on purpose
    ObjectRef(const ObjectRef& other) : ObjectWatcher() { reset(other.object_); }
    ObjectRef& operator=(const ObjectRef& other) {
        reset(other.object_);
        return *this;
    }
    ObjectRef& operator=(T* object) {
        reset(object);
        return *this;
    }
    ~ObjectRef() { reset(nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; } // NOLINT
    explicit operator bool() const { return object_ != nullptr; }

    void reset(T* object) {
        if (object == object_)
            return;
        if (object_)
            object_->removeWatcher(this);
        object_ = object;
        if (object_)
            object_->addWatcher(this);
    }

private:
    void objectDestroyed(SceneObject* object) override {
        if (object == object_)
            object_ = nullptr;
    }
    T* object_ = nullptr;
};

} // namespace platform::scene
