// Light and caster bookkeeping of the shadow volume.
#include "platform/scene/shadow_volume.h"

#include <algorithm>

namespace platform::scene {

// Each light and caster is taken off the watcher lists before the lists are cleared, so no watched
// object keeps a pointer to this volume once it is gone.
ShadowVolume::~ShadowVolume() {
    // Children go first (base destructor) but must not call back into us.
    for (Light* l : lights_)
        l->removeWatcher(this);
    for (const Caster& c : casters_)
        c.object->removeWatcher(this);
    lights_.clear();
    casters_.clear();
}

// Null and already known lights are ignored, so a light is stored and watched at most once and
// removeLight needs to erase only one entry.
void ShadowVolume::addLight(Light* light) {
    if (!light || std::find(lights_.begin(), lights_.end(), light) != lights_.end())
        return;
    lights_.push_back(light);
    light->addWatcher(this);
}

void ShadowVolume::removeLight(Light* light) {
    auto it = std::find(lights_.begin(), lights_.end(), light);
    if (it == lights_.end())
        return;
    lights_.erase(it);
    light->removeWatcher(this);
}

// A null object is ignored; an object that is already a caster keeps its single entry and only
// takes the new radius and casting mode, so it is never watched twice.
void ShadowVolume::addCaster(SceneObject* object, float effectiveRadius, Casting casting) {
    if (!object)
        return;
    for (Caster& c : casters_)
        if (c.object == object) {
            c.effectiveRadius = effectiveRadius;
            c.casting = casting;
            return;
        }
    casters_.push_back({object, effectiveRadius, casting});
    object->addWatcher(this);
}

void ShadowVolume::removeCaster(SceneObject* object) {
    // An unknown object returns early without touching its watcher list.
    auto it = std::find_if(casters_.begin(), casters_.end(), [object](const Caster& c) { return c.object == object; });
    if (it == casters_.end())
        return;
    casters_.erase(it);
    object->removeWatcher(this);
}

bool ShadowVolume::isCaster(const SceneObject* object) const {
    return std::any_of(casters_.begin(), casters_.end(), [object](const Caster& c) { return c.object == object; });
}

// The result keeps registration order and is rebuilt on every call, since visibility can change
// between calls.
std::vector<SceneObject*> ShadowVolume::activeCasters() const {
    std::vector<SceneObject*> out;
    for (const Caster& c : casters_)
        if (c.casting == Casting::Always || c.object->visibleWithParents())
            out.push_back(c.object);
    return out;
}

// A destroyed light or caster calls this; it leaves both lists by pointer identity without
// removeWatcher being called on it, as it is already going away.
void ShadowVolume::objectDestroyed(SceneObject* object) {
    lights_.erase(std::remove(lights_.begin(), lights_.end(), object), lights_.end());
    casters_.erase(std::remove_if(casters_.begin(), casters_.end(),
                                  [object](const Caster& c) { return c.object == object; }),
                   casters_.end());
}

} // namespace platform::scene
