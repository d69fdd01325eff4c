// Scene traversal for one frame.
#include "platform/render/draw_list.h"

#include "platform/scene/tessellation.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform::render {

using namespace platform::scene;

// Bounds start with min at 1e30 and max at -1e30, so the first point added sets both.
void Bounds::add(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

// Skipping an empty box keeps its sentinel values from stretching this one to ±1e30.
void Bounds::add(const Bounds& b) {
    if (b.empty())
        return;
    add(b.min);
    add(b.max);
}

// Boxes all eight transformed corners of the local extent. The result is axis-aligned in world
// space and can be larger than the object under rotation. An empty extent gives empty Bounds.
Bounds worldBounds(const SceneObject& object, const glm::mat4& world) {
    Bounds b;
    const SceneObject::Extent e = object.localExtent();
    if (e.empty())
        return b;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? e.max.x : e.min.x, i & 2 ? e.max.y : e.min.y, i & 4 ? e.max.z : e.min.z);
        b.add(glm::vec3(world * glm::vec4(corner, 1.0f)));
    }
    return b;
}

// The cone axis is taken through the rotation/scale part of world and normalised. When it shrinks
// to zero length it falls back to -z.
LightItem worldLight(const Light& light, const glm::mat4& world) {
    LightItem l;
    l.light = &light;
    const glm::vec3 axis = glm::mat3(world) * light.spotDirection;
    const float len = glm::length(axis);
    const glm::vec3 dir = len > 1e-9f ? axis / len : glm::vec3(0.0f, 0.0f, -1.0f);
    if (light.style == Light::Style::Parallel) {
        // A parallel light gets w = 0 and an xyz pointing opposite its axis, that is, towards the
        // light.
        l.position = glm::vec4(-dir, 0.0f);
    } else {
        l.position = world * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        l.spotDirection = dir;
        // Only spot lights below 180 degrees get a cone. The cut-off is clamped to 0..90 so
        // cosCutOff stays in 0..1; for example, 60 gives 0.5. All other lights keep the -2
        // default.
        if (light.style == Light::Style::Spot && light.spotCutOff < 180.0f)
            l.cosCutOff = std::cos(glm::radians(std::clamp(light.spotCutOff, 0.0f, 90.0f)));
    }
    l.ambient = light.ambient;
    l.diffuse = light.diffuse;
    l.specular = light.specular;
    l.attenuation = {light.constantAttenuation, light.linearAttenuation, light.quadraticAttenuation,
                     light.style == Light::Style::Spot ? light.spotExponent : 0.0f};
    return l;
}

// Empties each list while keeping its storage, so one FrameScene can be refilled frame after
// frame.
void FrameScene::clear() {
    opaque.clear();
    blended.clear();
    lights.clear();
    huds.clear();
    volume = nullptr;
    shadowLights.clear();
    casters.clear();
    activeCasters.clear();
    receiverBounds = Bounds{};
    casterBounds = Bounds{};
}

namespace {

// Holds one traversal's state. activeCasters must be sorted because isActiveCaster uses binary
// search.
struct Collector {
    const CollectOptions& options;
    FrameScene& out;
    std::vector<const SceneObject*>& activeCasters;

    bool isActiveCaster(const SceneObject* o) const {
        return std::binary_search(activeCasters.begin(), activeCasters.end(), o);
    }

    // An object is dropped only when all eight corners lie beyond the same clip plane. A box
    // straddling a frustum corner can pass even when it is outside, so the test is conservative.
    bool inView(const Bounds& b) const {
        // All eight corners outside one clip plane: not in view.
        int outside[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 c = options.viewProjection *
                                glm::vec4(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                          i & 4 ? b.max.z : b.min.z, 1.0f);
            outside[0] += c.x < -c.w;
            outside[1] += c.x > c.w;
            outside[2] += c.y < -c.w;
            outside[3] += c.y > c.w;
            outside[4] += c.z < -c.w;
            outside[5] += c.z > c.w;
        }
        for (int n : outside)
            if (n == 8)
                return false;
        return true;
    }

    // The second layer is used only when the library has that material with an enabled texture
    // whose image is not null.
    const Material* layerOf(const Material& m) const {
        if (m.texture2Name.isEmpty() || !options.library)
            return nullptr;
        const Material* layer = options.library->find(m.texture2Name);
        return layer && layer->texture.enabled && !layer->texture.image.isNull() ? layer : nullptr;
    }

    // visible carries the parents' visibility down the tree. volume is the nearest shadow volume
    // at or above o. underCaster marks everything beneath an active caster.
    void visit(const SceneObject& o, const glm::mat4& parentWorld, bool visible, const ShadowVolume* volume,
               bool underCaster) {
        const glm::mat4 world = parentWorld * o.localMatrix();
        visible = visible && o.visible;
        switch (o.kind()) {
        case Kind::Light: {
            const auto& light = static_cast<const Light&>(o);
            // Lights are taken whether or not they are visible, in traversal order, until
            // maxLights is reached.
            if (light.shining && static_cast<int>(out.lights.size()) < options.maxLights)
                out.lights.push_back(worldLight(light, world));
            break;
        }
        case Kind::HudText:
            if (visible)
                out.huds.push_back(static_cast<const HudText*>(&o));
            break;
        case Kind::ShadowVolume: {
            const auto& v = static_cast<const ShadowVolume&>(o);
            // out.volume is assigned only while none is set. The local volume changes for any
            // mode, so each subtree knows which volume it lies under.
            if (options.shadows && v.mode == ShadowVolume::Mode::Darkening && !out.volume)
                out.volume = &v;
            volume = &v;
            break;
        }
        default:
            break;
        }
        // Casting requires a chosen volume. Once true, it passes to every descendant through
        // underCaster.
        const bool caster = underCaster || (out.volume && isActiveCaster(&o));
        if (visible && hasGeometry(o)) {
            const Material& m = o.material().effective();
            if (m.front.diffuse.a > 0.0f) {
                const Bounds b = worldBounds(o, world);
                // Receivers are the objects under the chosen volume. Their bounds count even when
                // they are out of view.
                const bool receives = volume && volume == out.volume;
                if (receives)
                    out.receiverBounds.add(b);
                if (inView(b)) {
                    DrawItem item;
                    item.object = &o;
                    item.world = world;
                    item.material = &m;
                    item.layer = layerOf(m);
                    item.receivesShadow = receives;
                    item.caster = caster;
                    // Distance from the eye to the centre of the bounds is the sort key used by
                    // collectFrame.
                    item.distance = glm::length(0.5f * (b.min + b.max) - options.eye);
                    (m.blending == BlendingMode::Opaque ? out.opaque : out.blended).push_back(item);
                }
            }
        }
        for (int i = 0; i < o.count(); ++i)
            visit(*o.child(i), world, visible, volume, caster);
    }

    // A caster with its visible descendants, whether in view or not.
    void addCaster(const SceneObject& o, const glm::mat4& world) {
        // Recursion follows only children that are visible themselves, accumulating world from the
        // caster's absolute matrix. An invisible child cuts off its whole subtree.
        if (hasGeometry(o)) {
            CasterItem c{&o, world, worldBounds(o, world)};
            out.casterBounds.add(c.bounds);
            out.casters.push_back(c);
        }
        for (int i = 0; i < o.count(); ++i)
            if (o.child(i)->visible)
                addCaster(*o.child(i), world * o.child(i)->localMatrix());
    }
};

// Depth-first search in child order, testing each node before its children, so the first darkening
// volume found in that order wins.
const ShadowVolume* firstDarkeningVolume(const SceneObject& o) {
    if (o.kind() == Kind::ShadowVolume && static_cast<const ShadowVolume&>(o).mode == ShadowVolume::Mode::Darkening)
        return static_cast<const ShadowVolume*>(&o);
    for (int i = 0; i < o.count(); ++i)
        if (const ShadowVolume* v = firstDarkeningVolume(*o.child(i)))
            return v;
    return nullptr;
}

} // namespace

// Fills out by clearing it, choosing the volume, walking the scene, sorting the draw lists, then
// adding casters and shadow lights. Every pointer stored in out points into the scene.
void collectFrame(const SceneObject& root, const CollectOptions& options, FrameScene& out) {
    out.clear();
    std::vector<const SceneObject*>& active = out.activeCasters;
    const ShadowVolume* volume = options.shadows ? firstDarkeningVolume(root) : nullptr;
    if (volume) {
        for (SceneObject* c : volume->activeCasters())
            active.push_back(c);
        // Sorted by pointer value for Collector::isActiveCaster's binary search.
        std::sort(active.begin(), active.end());
    }
    Collector collector{options, out, active};
    // The volume is known before the traversal so that casters outside it are flagged too.
    out.volume = volume;
    collector.visit(root, glm::mat4(1.0f), true, nullptr, false);
    // Blended objects back to front, opaque ones front to back.
    std::sort(out.blended.begin(), out.blended.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    std::sort(out.opaque.begin(), out.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Without a darkening volume there are no casters and no shadow lights.
    if (!out.volume)
        return;
    // Casters use their absolute matrices, whatever their view position or their parents'
    // visibility.
    for (const SceneObject* c : active)
        collector.addCaster(*c, c->absoluteMatrix());
    // Shadow lights are the volume's own shining lights, capped at maxShadowLights.
    for (const Light* light : out.volume->lights())
        if (light->shining && static_cast<int>(out.shadowLights.size()) < options.maxShadowLights)
            out.shadowLights.push_back(worldLight(*light, light->absoluteMatrix()));
}

} // namespace platform::render
