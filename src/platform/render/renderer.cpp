// Frame structure: gather the frame on the CPU, bring the shadow maps up to
// date, then draw opaque objects grouped by material, blended objects back to
// front without depth writes, and the HUD texts on top.
#include "platform/render/renderer.h"

#include "platform/render/draw_list.h"
#include "platform/render/geometry_cache.h"
#include "platform/render/gl_api.h"
#include "platform/render/hud_text.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/shader_program.h"
#include "platform/render/shadow_maps.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/camera_projection.h"

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace platform::render {

using namespace platform::scene;

namespace {

struct SceneLocations {
    GLint model, normalMatrix, viewProjection, view, eye, viewDirection, orthogonal, sceneAmbient;
    GLint matAmbient, matDiffuse, matEmission, matSpecular, matShininess, discardClear;
    GLint lightCount, lightPosition, lightAmbient, lightDiffuse, lightSpecular, lightSpot, lightAttenuation;
    GLint texMode, texSphere, texTransform, texture, layerMode, layerSphere, layerTransform, layer;
    GLint shadowCount, darkening, caster, shadowLight, shadowLayer, shadowTexel, shadowMatrix, spotMaps, omniMaps;
};

int textureModeCode(TextureMode m) {
    switch (m) {
    case TextureMode::Decal:
        return 1;
    case TextureMode::Modulate:
        return 2;
    case TextureMode::Blend:
        return 3;
    case TextureMode::Replace:
        return 4;
    }
    return 2;
}

// How the reflection layer combines with the colour below it.
int layerModeCode(const Material& layer) {
    if (layer.texture.mode == TextureMode::Blend)
        return 2; // darkens where the layer is bright
    if (layer.texture.mode == TextureMode::Modulate && layer.blending != BlendingMode::Additive)
        return 3;
    return 1; // added
}

} // namespace

struct Renderer::Impl {
    GL* gl = nullptr;
    QOpenGLContext* context = nullptr;
    bool initialized = false;
    ShaderProgram scene, depth;
    SceneLocations loc{};
    GLint depthModelLight = -1;
    GeometryCache geometry;
    TextureCache textures;
    ShadowMaps shadows;
    HudTextDrawer hud;
    FrameScene frame;
    FrameStats stats;
    unsigned frameNumber = 0;
    // Material state of the last draw, to skip repeated uniform uploads.
    const Material* lastMaterial = nullptr;
    const Material* lastLayer = nullptr;

    bool init(QString& error);
    void locate();
    void setFrameUniforms(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProjection,
                          const RenderSettings& settings, bool shadowsOn);
    void setMaterial(const Material& m, const Material* layer);
    void drawItem(const DrawItem& item, int shadowCount);
    void release();
};

bool Renderer::Impl::init(QString& error) {
    context = QOpenGLContext::currentContext();
    if (!context) {
        error = QStringLiteral("no current OpenGL context");
        return false;
    }
    const auto version = context->format().version();
    if (version < qMakePair(3, 3)) {
        error = QStringLiteral("OpenGL 3.3 needed, the context offers %1.%2").arg(version.first).arg(version.second);
        return false;
    }
    gl = QOpenGLVersionFunctionsFactory::get<GL>(context);
    if (!gl || !gl->initializeOpenGLFunctions()) {
        error = QStringLiteral("OpenGL 3.3 functions are not available");
        return false;
    }
    if (!scene.build(*gl, shaders::sceneVertex, shaders::sceneFragment, error))
        return false;
    if (!depth.build(*gl, shaders::depthVertex, shaders::depthFragment, error))
        return false;
    if (!hud.initialize(*gl, error))
        return false;
    depthModelLight = depth.location(*gl, "uModelLight");
    locate();
    initialized = true;
    return true;
}

void Renderer::Impl::locate() {
    auto l = [this](const char* name) { return scene.location(*gl, name); };
    loc = {l("uModel"), l("uNormalMatrix"), l("uViewProjection"), l("uView"), l("uEye"), l("uViewDirection"),
           l("uOrthogonal"), l("uSceneAmbient"), l("uMatAmbient"), l("uMatDiffuse"), l("uMatEmission"),
           l("uMatSpecular"), l("uMatShininess"), l("uDiscardClear"), l("uLightCount"), l("uLightPosition"),
           l("uLightAmbient"), l("uLightDiffuse"), l("uLightSpecular"), l("uLightSpot"), l("uLightAttenuation"),
           l("uTexMode"), l("uTexSphere"), l("uTexTransform"), l("uTexture"), l("uLayerMode"), l("uLayerSphere"),
           l("uLayerTransform"), l("uLayer"), l("uShadowCount"), l("uDarkening"), l("uCaster"), l("uShadowLight"),
           l("uShadowLayer"), l("uShadowTexel"), l("uShadowMatrix"), l("uSpotMaps"), l("uOmniMaps")};
}

void Renderer::Impl::setFrameUniforms(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProjection,
                                      const RenderSettings& settings, bool shadowsOn) {
    GL& g = *gl;
    g.glUniformMatrix4fv(loc.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    g.glUniformMatrix4fv(loc.view, 1, GL_FALSE, &view[0][0]);
    const glm::vec3 eye = camera.absolutePosition();
    const glm::vec3 dir = camera.absoluteDirection();
    g.glUniform3f(loc.eye, eye.x, eye.y, eye.z);
    g.glUniform3f(loc.viewDirection, dir.x, dir.y, dir.z);
    g.glUniform1i(loc.orthogonal, camera.style == Camera::Style::Orthogonal);
    g.glUniform4fv(loc.sceneAmbient, 1, &settings.ambient[0]);

    const int n = static_cast<int>(frame.lights.size());
    glm::vec4 pos[shaders::kMaxLights], amb[shaders::kMaxLights], dif[shaders::kMaxLights], spe[shaders::kMaxLights],
        spot[shaders::kMaxLights], att[shaders::kMaxLights];
    for (int i = 0; i < n; ++i) {
        const LightItem& l = frame.lights[static_cast<size_t>(i)];
        pos[i] = l.position;
        amb[i] = l.ambient;
        dif[i] = l.diffuse;
        spe[i] = l.specular;
        spot[i] = glm::vec4(l.spotDirection, l.cosCutOff);
        att[i] = l.attenuation;
    }
    g.glUniform1i(loc.lightCount, n);
    if (n > 0) {
        g.glUniform4fv(loc.lightPosition, n, &pos[0][0]);
        g.glUniform4fv(loc.lightAmbient, n, &amb[0][0]);
        g.glUniform4fv(loc.lightDiffuse, n, &dif[0][0]);
        g.glUniform4fv(loc.lightSpecular, n, &spe[0][0]);
        g.glUniform4fv(loc.lightSpot, n, &spot[0][0]);
        g.glUniform4fv(loc.lightAttenuation, n, &att[0][0]);
    }

    g.glUniform1i(loc.texture, 0);
    g.glUniform1i(loc.layer, 1);
    g.glUniform1i(loc.spotMaps, 2);
    g.glUniform1i(loc.omniMaps, 3);
    if (shadowsOn) {
        const auto& lightSlots = shadows.lightSlots();
        const auto& mats = shadows.matrices();
        glm::vec4 light[shaders::kMaxShadowLights], texel[shaders::kMaxShadowLights];
        glm::ivec4 layer[shaders::kMaxShadowLights];
        for (size_t i = 0; i < lightSlots.size(); ++i) {
            light[i] = lightSlots[i].light;
            layer[i] = lightSlots[i].layer;
            texel[i] = lightSlots[i].texel;
        }
        const auto count = static_cast<GLsizei>(lightSlots.size());
        g.glUniform4fv(loc.shadowLight, count, &light[0][0]);
        g.glUniform4iv(loc.shadowLayer, count, &layer[0][0]);
        g.glUniform4fv(loc.shadowTexel, count, &texel[0][0]);
        g.glUniformMatrix4fv(loc.shadowMatrix, static_cast<GLsizei>(mats.size()), GL_FALSE, &mats[0][0][0]);
        g.glUniform4fv(loc.darkening, 1, &frame.volume->darkeningColor[0]);
        g.glActiveTexture(GL_TEXTURE2);
        g.glBindTexture(GL_TEXTURE_2D_ARRAY, shadows.spotTexture());
        g.glActiveTexture(GL_TEXTURE3);
        g.glBindTexture(GL_TEXTURE_2D_ARRAY, shadows.omniTexture());
        g.glActiveTexture(GL_TEXTURE0);
    }
}

void Renderer::Impl::setMaterial(const Material& m, const Material* layer) {
    if (&m == lastMaterial && layer == lastLayer)
        return;
    lastMaterial = &m;
    lastLayer = layer;
    GL& g = *gl;
    const FaceProperties& f = m.front;
    g.glUniform4fv(loc.matAmbient, 1, &f.ambient[0]);
    g.glUniform4fv(loc.matDiffuse, 1, &f.diffuse[0]);
    g.glUniform4fv(loc.matEmission, 1, &f.emission[0]);
    g.glUniform4fv(loc.matSpecular, 1, &f.specular[0]);
    g.glUniform1f(loc.matShininess, std::clamp(f.shininess, 0.0f, 128.0f));
    const Texture& t = m.texture;
    const GLuint tex = t.enabled ? textures.textureFor(g, t.image, t.imageAlpha, frameNumber) : 0;
    g.glUniform1i(loc.texMode, tex ? textureModeCode(t.mode) : 0);
    if (tex) {
        g.glActiveTexture(GL_TEXTURE0);
        g.glBindTexture(GL_TEXTURE_2D, tex);
        g.glUniform1i(loc.texSphere, t.mapping == TextureMapping::SphereMap);
        g.glUniform4f(loc.texTransform, t.scale.x, t.scale.y, t.offset.x, t.offset.y);
    }
    const GLuint layerTex =
        layer ? textures.textureFor(g, layer->texture.image, layer->texture.imageAlpha, frameNumber) : 0;
    g.glUniform1i(loc.layerMode, layerTex ? layerModeCode(*layer) : 0);
    if (layerTex) {
        const Texture& lt = layer->texture;
        g.glActiveTexture(GL_TEXTURE1);
        g.glBindTexture(GL_TEXTURE_2D, layerTex);
        g.glActiveTexture(GL_TEXTURE0);
        g.glUniform1i(loc.layerSphere, lt.mapping == TextureMapping::SphereMap);
        g.glUniform4f(loc.layerTransform, lt.scale.x, lt.scale.y, lt.offset.x, lt.offset.y);
    }
}

void Renderer::Impl::drawItem(const DrawItem& item, int shadowCount) {
    GL& g = *gl;
    const glm::mat3 linear(item.world);
    const float det = glm::determinant(linear);
    if (std::fabs(det) < 1e-12f)
        return; // flattened to nothing
    const GpuMesh* mesh = geometry.meshFor(g, *item.object, frameNumber);
    if (!mesh)
        return;
    setMaterial(*item.material, item.layer);
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    g.glUniformMatrix4fv(loc.model, 1, GL_FALSE, &item.world[0][0]);
    g.glUniformMatrix3fv(loc.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    g.glUniform1i(loc.shadowCount, item.receivesShadow ? shadowCount : 0);
    g.glUniform1i(loc.caster, item.caster);
    // A mirroring matrix turns the winding round.
    g.glFrontFace(det < 0.0f ? GL_CW : GL_CCW);
    g.glBindVertexArray(mesh->vao);
    if (item.material->polygonMode == PolygonMode::Lines) {
        if (mesh->lineIndices > 0) {
            g.glDrawElements(GL_LINES, mesh->lineIndices, GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(static_cast<size_t>(mesh->triangleIndices) * 4));
        } else {
            g.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            g.glDrawElements(GL_TRIANGLES, mesh->triangleIndices, GL_UNSIGNED_INT, nullptr);
            g.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        }
    } else {
        g.glDrawElements(GL_TRIANGLES, mesh->triangleIndices, GL_UNSIGNED_INT, nullptr);
    }
    ++stats.drawCalls;
}

void Renderer::Impl::release() {
    if (!gl)
        return;
    geometry.release(*gl);
    textures.release(*gl);
    shadows.release(*gl);
    hud.release(*gl);
    scene.release(*gl);
    depth.release(*gl);
    initialized = false;
    gl = nullptr;
    context = nullptr;
}

Renderer::Renderer() : d(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    if (d->context && QOpenGLContext::currentContext() == d->context)
        d->release();
}

bool Renderer::initialize(QString* error) {
    QString message;
    const bool ok = d->init(message);
    if (!ok && error)
        *error = message;
    return ok;
}

bool Renderer::isInitialized() const { return d->initialized; }

const FrameStats& Renderer::lastFrame() const { return d->stats; }

void Renderer::releaseResources() { d->release(); }

void Renderer::render(const SceneObject& root, const Camera& camera, const RenderSettings& settings, QSize size,
                      unsigned framebuffer) {
    if (!d->initialized || size.isEmpty())
        return;
    Impl& r = *d;
    GL& g = *r.gl;
    ++r.frameNumber;
    r.stats = FrameStats{};
    r.lastMaterial = r.lastLayer = nullptr;

    const ViewSize viewSize{size.width(), size.height()};
    const glm::mat4 view = viewMatrix(camera);
    const glm::mat4 viewProjection = projectionMatrix(camera, viewSize) * view;
    CollectOptions options;
    options.viewProjection = viewProjection;
    options.eye = camera.absolutePosition();
    options.library = settings.library;
    options.shadows = settings.shadows;
    options.maxLights = shaders::kMaxLights;
    options.maxShadowLights = shaders::kMaxShadowLights;
    collectFrame(root, options, r.frame);

    const bool shadowsOn = r.frame.volume && !r.frame.shadowLights.empty() && !r.frame.casters.empty();
    if (shadowsOn)
        r.shadows.update(g, r.depth.id(), r.depthModelLight, r.geometry, r.frame,
                         std::max(settings.spotShadowMapSize, 64), std::max(settings.omniShadowMapSize, 64),
                         r.frameNumber);
    const int shadowCount = shadowsOn ? static_cast<int>(r.shadows.lightSlots().size()) : 0;

    g.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    g.glViewport(0, 0, size.width(), size.height());
    g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    g.glDepthMask(GL_TRUE);
    g.glClearColor(settings.background.r, settings.background.g, settings.background.b, 1.0f);
    g.glClearDepth(1.0);
    g.glClearStencil(0);
    g.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The picture stays opaque whatever is blended into it.
    g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    g.glEnable(GL_DEPTH_TEST);
    g.glDepthFunc(GL_LEQUAL);
    g.glEnable(GL_CULL_FACE);
    g.glCullFace(GL_BACK);
    g.glDisable(GL_BLEND);
    g.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    g.glEnable(GL_MULTISAMPLE);

    g.glUseProgram(r.scene.id());
    r.setFrameUniforms(camera, view, viewProjection, settings, shadowsOn);
    g.glUniform1i(r.loc.discardClear, 0);
    for (const DrawItem& item : r.frame.opaque)
        r.drawItem(item, shadowCount);

    if (!r.frame.blended.empty()) {
        g.glEnable(GL_BLEND);
        g.glDepthMask(GL_FALSE);
        g.glUniform1i(r.loc.discardClear, 1);
        for (const DrawItem& item : r.frame.blended) {
            if (item.material->blending == BlendingMode::Additive)
                g.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            r.drawItem(item, shadowCount);
        }
        g.glDepthMask(GL_TRUE);
    }
    g.glFrontFace(GL_CCW);

    r.hud.draw(g, r.frame.huds, size.width(), size.height(), r.frameNumber);

    // Hand over a plain state (e.g. to a QPainter).
    g.glBindVertexArray(0);
    g.glUseProgram(0);
    g.glDisable(GL_DEPTH_TEST);
    g.glDisable(GL_CULL_FACE);
    g.glDisable(GL_BLEND);
    g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (GLenum unit : {GL_TEXTURE3, GL_TEXTURE2, GL_TEXTURE1}) {
        g.glActiveTexture(unit);
        g.glBindTexture(unit >= GL_TEXTURE2 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, 0);
    }
    g.glActiveTexture(GL_TEXTURE0);
    g.glBindTexture(GL_TEXTURE_2D, 0);

    if (r.frameNumber % 64 == 0) {
        r.geometry.sweep(g, r.frameNumber - 1);
        r.textures.sweep(g, r.frameNumber - 1);
    }

    FrameStats& s = r.stats;
    s.opaqueItems = static_cast<int>(r.frame.opaque.size());
    s.blendedItems = static_cast<int>(r.frame.blended.size());
    s.shadowLights = shadowCount;
    s.shadowLayersRendered = shadowsOn ? r.shadows.stats().layersRendered : 0;
    s.shadowCasterDraws = shadowsOn ? r.shadows.stats().casterDraws : 0;
    s.hudTexts = static_cast<int>(r.frame.huds.size());
    const TextureCacheStats ts = r.textures.stats();
    const GeometryCacheStats gs = r.geometry.stats();
    s.textureUploads = ts.uploads;
    s.meshUploads = gs.uploads;
    s.cachedTextures = ts.textures;
    s.cachedMeshes = gs.meshes;
}

} // namespace platform::render
