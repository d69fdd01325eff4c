// The lit scene programs, one per combination of lights, shadow maps and
// material features, built on first use and kept with their uniform locations.
#pragma once

#include "platform/render/scene_shaders.h"
#include "platform/render/shader_program.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace platform::render {

struct SceneLocations {
    GLint viewProjection, view, eye, viewDirection, orthogonal, sceneAmbient;
    GLint matAmbient, matDiffuse, matEmission, matSpecular, matShininess;
    GLint lightPosition, lightAmbient, lightDiffuse, lightSpecular, lightSpot, lightAttenuation;
    GLint texTransform, texture, layerTransform, layer;
    GLint darkening, shadowLight, shadowTexel, shadowMatrix, spotMaps, omniMaps, shadowMask;
    GLint emissionOver;
    GLint baseColor, lightAmbientMat, lightDiffuseMat, lightSpecularMat, lightRim;
};

class SceneProgramCache {
public:
    struct Program {
        ShaderProgram shader;
        SceneLocations loc{};
        unsigned preparedFrame = 0; // frame whose shared uniforms it holds
    };
    // The program of a packed key; describe() gives the full key when it must
    // be built.  nullptr when the driver rejects it (reported once).
    Program* get(GL& gl, uint64_t key, const std::function<shaders::SceneProgramKey()>& describe);
    void release(GL& gl);
    int size() const { return static_cast<int>(programs_.size()); }

private:
    std::unordered_map<uint64_t, std::unique_ptr<Program>> programs_;
};

} // namespace platform::render
