// Building and caching the generated scene programs.
#include "platform/render/scene_program_cache.h"

#include <QString>
#include <QtGlobal>

namespace platform::render {

namespace {
// Builds the field values of SceneLocations by position in its brace initialiser, so each name
// must sit at the same place as its field; a uniform the generated source lacks gets whatever
// ShaderProgram::location returns for an unknown name.
SceneLocations locate(GL& gl, ShaderProgram& program) {
    auto l = [&gl, &program](const char* name) { return program.location(gl, name); };
    return {l("uViewProjection"), l("uView"), l("uEye"), l("uViewDirection"),
            l("uOrthogonal"), l("uSceneAmbient"), l("uMatAmbient"), l("uMatDiffuse"), l("uMatEmission"),
            l("uMatSpecular"), l("uMatShininess"), l("uLightPosition"), l("uLightAmbient"), l("uLightDiffuse"),
            l("uLightSpecular"), l("uLightSpot"), l("uLightAttenuation"), l("uTexTransform"),
            l("uTexture"), l("uLayerTransform"), l("uLayer"), l("uDarkening"),
            l("uShadowLight"), l("uShadowTexel"), l("uShadowMatrix"), l("uSpotMaps"), l("uOmniMaps"), l("uShadowMask"),
            l("uEmissionOver"), l("uBaseColor"), l("uLightAmbientMat"), l("uLightDiffuseMat"),
            l("uLightSpecularMat"), l("uLightRim")};
}
} // namespace

SceneProgramCache::Program* SceneProgramCache::get(GL& gl, uint64_t key,
                                                   const std::function<shaders::SceneProgramKey()>& describe) {
    // A hit also returns a stored nullptr, so a key the driver rejected is neither compiled again
    // nor warned about again.
    auto it = programs_.find(key);
    if (it != programs_.end())
        return it->second.get();
    auto p = std::make_unique<Program>();
    QString error;
    // describe() runs only on a miss, so the full key is built once per packed key; two full keys
    // that pack alike share one program.
    const shaders::SceneProgramKey full = describe();
    if (!p->shader.build(gl, shaders::sceneVertexSource(full).c_str(), shaders::sceneFragmentSource(full).c_str(), error)) {
        qWarning("platform::render: %s", qPrintable(error));
        // The empty pointer is still stored below, which is what makes the rejection stick for
        // this key.
        p.reset();
    } else {
        p->loc = locate(gl, p->shader);
    }
    return programs_.emplace(key, std::move(p)).first->second.get();
}

// Entries holding nullptr were never built and are skipped; clearing the map afterwards makes the
// next get() rebuild from scratch.
void SceneProgramCache::release(GL& gl) {
    for (auto& [key, p] : programs_)
        if (p)
            p->shader.release(gl);
    programs_.clear();
}

} // namespace platform::render
