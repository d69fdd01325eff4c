// The shadow volume: a grouping object whose children receive shadows from
// its shadow lights, cast by its registered casters.
#pragma once

#include "platform/scene/kinds.h"

#include <vector>

namespace platform::scene {

class ShadowVolume : public SceneObject, private ObjectWatcher {
public:
    enum class Mode { Off, Darkening };
    enum class Casting { Always, VisibleWithParents };
    struct Caster {
        SceneObject* object;
        float effectiveRadius;
        Casting casting;
    };

    ShadowVolume() : SceneObject(Kind::ShadowVolume) {}
    ~ShadowVolume() override;

    Mode mode = Mode::Off;
    Color darkeningColor{0.0f, 0.0f, 0.0f, 0.1f};

    void addLight(Light* light);
    void removeLight(Light* light);
    const std::vector<Light*>& lights() const { return lights_; }

    void addCaster(SceneObject* object, float effectiveRadius = 0.0f,
                   Casting casting = Casting::VisibleWithParents);
    void removeCaster(SceneObject* object);
    bool isCaster(const SceneObject* object) const;
    const std::vector<Caster>& casters() const { return casters_; }
    // The casters that cast now: all of them, less those that cast only while
    // visible with their parents and are not.
    std::vector<SceneObject*> activeCasters() const;

private:
    void objectDestroyed(SceneObject* object) override;

    std::vector<Light*> lights_;
    std::vector<Caster> casters_;
};

} // namespace platform::scene
