// Frame structure: gather the frame on the CPU, bring the shadow maps up to
// date, lay down the depth of all opaque objects, shade them (each pixel once,
// which software rasterisers need), then blended objects back to front
// without depth writes, the screen-space edge smoothing where the view asks
// for samples its target lacks, and the HUD texts on top.
#include "platform/render/renderer.h"

#include "platform/render/draw_list.h"
#include "platform/render/edge_smoothing.h"
#include "platform/render/geometry_cache.h"
#include "platform/render/gl_api.h"
#include "platform/render/hud_text.h"
#include "platform/render/instancing.h"
#include "platform/render/program_binary_cache.h"
#include "platform/render/scene_program_cache.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/shadow_maps.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/camera_projection.h"

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace platform::render {

using namespace platform::scene;

namespace {


int textureModeCode(TextureMode m) {
    switch (m) {
    // Maps each of the four texture modes to the small code that the program key stores in
    // textureMode. A value outside these cases falls through to 2, the same code as Modulate.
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
    // The codes are: a Blend layer gives 2, and a Modulate layer on a material that does not blend
    // additively gives 3. Every other case gives 1, including Decal, Replace, and a Modulate layer
    // on an Additive material.
    if (layer.texture.mode == TextureMode::Blend)
        return 2; // darkens where the layer is bright
    if (layer.texture.mode == TextureMode::Modulate && layer.blending != BlendingMode::Additive)
        return 3;
    return 1; // added
}

// Whether two materials draw alike: every value the colour pass takes from
// them is the same, as with the materials of their own that many objects
// carry.  Their objects then share uniforms and, in a row, a draw.
bool drawnAlike(const Material& a, const Material& b) {
    // A material compared with itself skips the field checks. The image is compared by
    // QImage::cacheKey, so copies that share data count as the same picture without comparing
    // pixels. The layer is not compared here; setMaterial and sameDraw compare the layer pointers
    // themselves.
    if (&a == &b)
        return true;
    const Texture& s = a.texture;
    const Texture& t = b.texture;
    return a.front == b.front && a.blending == b.blending && a.polygonMode == b.polygonMode &&
           s.enabled == t.enabled && s.image.cacheKey() == t.image.cacheKey() && s.mode == t.mode &&
           s.mapping == t.mapping && s.imageAlpha == t.imageAlpha && s.scale == t.scale && s.offset == t.offset;
}

} // namespace

// Holds the GL objects that live as long as the context, plus per-frame state. render fills the
// per-frame fields before any helper reads them, so the helpers are only valid while render runs.
struct Renderer::Impl {
    using Program = SceneProgramCache::Program;

    // Set by init and cleared by release. Every helper dereferences it, so none may run outside
    // that span.
    GL* gl = nullptr;
    // The context that init found current. The destructor releases the GL objects only when this
    // context is current again.
    QOpenGLContext* context = nullptr;
    bool initialized = false;
    SceneProgramCache programs;
    // Depth-only program used by both depth prepasses (picture and mask). ShadowMaps::update also
    // receives it for the shadow maps.
    ShaderProgram depth;
    GLint depthViewProjection = -1;
    // One instance record per draw item, opaque items first, then blended ones. Each item's
    // instance field is its index into this buffer, and instanceData is the CPU copy that is
    // uploaded once per frame.
    InstanceBuffer instances;
    std::vector<float> instanceData;
    GeometryCache geometry;
    TextureCache textures;
    ShadowMaps shadows;
    HudTextDrawer hud;
    EdgeSmoother smoother;
    // The smoothing's programs are built for the first frame that asks for
    // it (a view without samples never does).
    bool smootherTried = false;
    // Refilled by collectFrame on every render. Its vectors are then filtered, sorted and numbered
    // in place.
    FrameScene frame;
    FrameStats stats;
    // Increased once per render. Programs compare it with preparedFrame so the frame uniforms are
    // set once per program per frame. It is also passed to the caches as the frame of last use.
    unsigned frameNumber = 0;
    // The previous frame's camera and size: a frame that shows the same is
    // a still frame.
    glm::mat4 lastViewProjection{0.0f};
    QSize lastSize;

    // Per frame.
    shaders::SceneProgramKey frameKey;
    bool anySpecularLight = false;
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f}, viewProjection{1.0f};
    const RenderSettings* settings = nullptr;
    bool shadowsOn = false;
    // The program bound through use(); nullptr forces the next use() to bind. lastMaterial and
    // lastLayer name the material whose uniforms are in that program, so a repeat can skip the
    // upload.
    Program* current = nullptr;
    const Material* lastMaterial = nullptr;
    const Material* lastLayer = nullptr;

    // The shadow terms of the opaque picture per pixel, kept while what they
    // depend on (camera, size, lights, maps, opaque geometry) is unchanged:
    // a still picture that only changes colours or materials then shades
    // without a single shadow-map lookup.
    GLuint maskFbo = 0, maskTexture = 0, maskDepth = 0;
    QSize maskSize;
    uint64_t maskSignature = 0;
    // Cleared whenever the mask texture is reallocated or released. renderMask sets it again once
    // the mask holds a complete picture.
    bool maskValid = false;

    bool init(QString& error);
    uint64_t maskSignatureOf(QSize size) const;
    void ensureMaskTarget(QSize size);
    void renderMask(QSize size);
    shaders::SceneProgramKey keyOf(const DrawItem& item, bool blended) const;
    Program* program(uint64_t key, const DrawItem& item, bool blended);
    void use(Program* p);
    void setFrameUniforms(const SceneLocations& loc);
    void setMaterial(const Material& m, const Material* layer);
    void uploadPictures(const Material& m, const Material* layer);
    bool smoothingAvailable();
    // Draws items [first, last), which share program, mesh and winding and whose
    // materials draw alike.
    void drawRun(const std::vector<DrawItem>& items, size_t first, size_t last, bool blended);
    void release();
};

bool Renderer::Impl::init(QString& error) {
    // init needs a current context of at least version 3.3. On failure it only fills error and
    // leaves initialized false.
    context = QOpenGLContext::currentContext();
    if (!context) {
        error = QStringLiteral("no current OpenGL context");
        return false;
    }
    const auto version = context->format().version();
    // QPair compares major version first, then minor: 3.2 fails, while 3.3 and 4.0 pass.
    if (version < qMakePair(3, 3)) {
        error = QStringLiteral("OpenGL 3.3 needed, the context offers %1.%2").arg(version.first).arg(version.second);
        return false;
    }
    gl = QOpenGLVersionFunctionsFactory::get<GL>(context);
    if (!gl || !gl->initializeOpenGLFunctions()) {
        error = QStringLiteral("OpenGL 3.3 functions are not available");
        return false;
    }
    // The most common program is compiled now so that a broken driver shows
    // at once, and the HUD's so that a text drawn later loads it instead of
    // compiling it on top of a frame.
    const shaders::SceneProgramKey plain;
    // Short-circuits in order: the depth program, then the scene program for a default key, then
    // the HUD program. The HUD program is attempted only when the binary cache is usable;
    // otherwise that term is true without building anything.
    const bool built =
        depth.build(*gl, shaders::depthVertex, shaders::depthFragment, error) &&
        ShaderProgram::keep(*gl, shaders::sceneVertexSource(plain).c_str(), shaders::sceneFragmentSource(plain).c_str(),
                            error) &&
        (!ProgramBinaryCache::usable(*gl) || ShaderProgram::keep(*gl, shaders::hudVertex, shaders::hudFragment, error));
    // Runs whether or not the builds succeeded, so a context aside made for these compiles is
    // freed on failure too.
    ProgramBinaryCache::releaseAside();
    if (!built)
        return false;
    depthViewProjection = depth.location(*gl, "uViewProjection");
    initialized = true;
    return true;
}

namespace {
shaders::Mapping mappingOf(const Texture& t) {
    // A texture that is enabled but has no image draws as untextured, and so needs no texture
    // unit. SphereMap maps to Sphere; every other mapping maps to User.
    if (!t.enabled || t.image.isNull())
        return shaders::Mapping::None;
    return t.mapping == TextureMapping::SphereMap ? shaders::Mapping::Sphere : shaders::Mapping::User;
}
} // namespace

shaders::SceneProgramKey Renderer::Impl::keyOf(const DrawItem& item, bool blended) const {
    // The texture and layer modes are recorded only when there is something to map. So untextured
    // materials with different modes share one program.
    shaders::SceneProgramKey k = frameKey;
    const Material& m = *item.material;
    k.texture = mappingOf(m.texture);
    k.layer = item.layer ? mappingOf(item.layer->texture) : shaders::Mapping::None;
    if (k.texture != shaders::Mapping::None)
        k.textureMode = static_cast<uint8_t>(textureModeCode(m.texture.mode));
    if (k.layer != shaders::Mapping::None)
        k.layerMode = static_cast<uint8_t>(layerModeCode(*item.layer));
    // Specular code is compiled in only when some light of the frame has a specular colour and
    // this material's front specular is above zero in some channel.
    k.specular = anySpecularLight && (m.front.specular.r > 0 || m.front.specular.g > 0 || m.front.specular.b > 0);
    // Items that receive no shadow get a program with no shadow lookups, while the frame's shadow
    // kinds stay in the key.
    if (!item.receivesShadow)
        k.shadowCount = 0;
    k.blended = blended;
    // Blended objects are not in the mask (it holds the nearest opaque surface).
    if (blended && k.shadowSource == shaders::ShadowSource::MaskRead)
        k.shadowSource = shaders::ShadowSource::Maps;
    return k;
}

Renderer::Impl::Program* Renderer::Impl::program(uint64_t key, const DrawItem& item, bool blended) {
    // The packed key is the lookup. The callable gives the full key for the same item and blending
    // when the cache builds a program. Callers treat a null result as a program that could not be
    // had and skip the draw.
    return programs.get(*gl, key, [&] { return keyOf(item, blended); });
}

void Renderer::Impl::use(Program* p) {
    // Binding another program drops the material cache, because material uniforms belong to each
    // program. Frame uniforms are set on the first use of each program in a frame.
    if (p == current)
        return;
    current = p;
    lastMaterial = lastLayer = nullptr;
    gl->glUseProgram(p->shader.id());
    if (p->preparedFrame != frameNumber) {
        p->preparedFrame = frameNumber;
        setFrameUniforms(p->loc);
    }
}

// Sets the uniforms that are the same for every item of the frame: camera, scene ambient, lights,
// texture unit numbers and shadow data.
void Renderer::Impl::setFrameUniforms(const SceneLocations& loc) {
    GL& g = *gl;
    g.glUniformMatrix4fv(loc.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    g.glUniformMatrix4fv(loc.view, 1, GL_FALSE, &view[0][0]);
    const glm::vec3 eye = camera->absolutePosition();
    const glm::vec3 dir = camera->absoluteDirection();
    g.glUniform3f(loc.eye, eye.x, eye.y, eye.z);
    g.glUniform3f(loc.viewDirection, dir.x, dir.y, dir.z);
    g.glUniform1i(loc.orthogonal, camera->style == Camera::Style::Orthogonal);
    g.glUniform4fv(loc.sceneAmbient, 1, &settings->ambient[0]);
    g.glUniform1i(loc.emissionOver, settings->viewLight > 0.0f);

    const int n = static_cast<int>(frame.lights.size());
    glm::vec4 pos[shaders::kMaxLights], amb[shaders::kMaxLights], dif[shaders::kMaxLights], spe[shaders::kMaxLights],
        spot[shaders::kMaxLights], att[shaders::kMaxLights];
    float rim[shaders::kMaxLights];
    for (int i = 0; i < n; ++i) {
        const LightItem& l = frame.lights[static_cast<size_t>(i)];
        pos[i] = l.position;
        // A parallel light's direction is normalised for the shader. A zero vector is left as it
        // is, avoiding a division by zero.
        if (l.position.w == 0.0f) { // the shader takes the unit vector
            const glm::vec3 d(l.position);
            const float length = glm::length(d);
            pos[i] = glm::vec4(length > 0.0f ? d / length : d, 0.0f);
        }
        amb[i] = l.ambient;
        dif[i] = l.diffuse;
        spe[i] = l.specular;
        spot[i] = glm::vec4(l.spotDirection, l.cosCutOff);
        // Example: a spot light with cosCutOff 0.9 gives 1 / (0.3 × 0.1) ≈ 33.3. A cutoff of
        // cosine 1 would give a zero denominator, which the 1e-6 floor turns into a finite 1e6.
        rim[i] = 1.0f / std::max(0.3f * (1.0f - l.cosCutOff), 1e-6f);
        att[i] = l.attenuation;
    }
    // With no lights the light arrays are not uploaded at all.
    if (n > 0) {
        g.glUniform4fv(loc.lightPosition, n, &pos[0][0]);
        g.glUniform4fv(loc.lightAmbient, n, &amb[0][0]);
        g.glUniform4fv(loc.lightDiffuse, n, &dif[0][0]);
        g.glUniform4fv(loc.lightSpecular, n, &spe[0][0]);
        g.glUniform4fv(loc.lightSpot, n, &spot[0][0]);
        g.glUniform1fv(loc.lightRim, n, rim);
        g.glUniform4fv(loc.lightAttenuation, n, &att[0][0]);
    }
    // The fixed texture units are 0 for the texture, 1 for the layer, 2 for the spot map array, 3
    // for the omni map array and 4 for the shadow mask. render and renderMask bind their textures
    // to the same units.
    g.glUniform1i(loc.texture, 0);
    g.glUniform1i(loc.layer, 1);
    g.glUniform1i(loc.spotMaps, 2);
    g.glUniform1i(loc.omniMaps, 3);
    g.glUniform1i(loc.shadowMask, 4);
    // shadowsOn already requires frame.volume to be set, so the darkening colour can be read
    // through it here. The slot count decides how many shadow lights are uploaded.
    if (shadowsOn) {
        const auto& lightSlots = shadows.lightSlots();
        const auto& mats = shadows.matrices();
        glm::vec4 light[shaders::kMaxShadowLights], texel[shaders::kMaxShadowLights];
        for (size_t i = 0; i < lightSlots.size(); ++i) {
            light[i] = lightSlots[i].light;
            texel[i] = lightSlots[i].texel;
        }
        const auto count = static_cast<GLsizei>(lightSlots.size());
        g.glUniform4fv(loc.shadowLight, count, &light[0][0]);
        g.glUniform4fv(loc.shadowTexel, count, &texel[0][0]);
        g.glUniformMatrix4fv(loc.shadowMatrix, static_cast<GLsizei>(mats.size()), GL_FALSE, &mats[0][0][0]);
        g.glUniform4fv(loc.darkening, 1, &frame.volume->darkeningColor[0]);
    }
}

void Renderer::Impl::setMaterial(const Material& m, const Material* layer) {
    // Skips the upload when the layer pointer is the same and the material draws alike to the last
    // one. This happens with runs of objects that each carry an equal copy of a material.
    if (layer == lastLayer && lastMaterial && drawnAlike(m, *lastMaterial))
        return;
    lastMaterial = &m;
    lastLayer = layer;
    GL& g = *gl;
    const SceneLocations& loc = current->loc;
    const FaceProperties& f = m.front;
    g.glUniform4fv(loc.matAmbient, 1, &f.ambient[0]);
    g.glUniform4fv(loc.matDiffuse, 1, &f.diffuse[0]);
    g.glUniform4fv(loc.matEmission, 1, &f.emission[0]);
    g.glUniform4fv(loc.matSpecular, 1, &f.specular[0]);
    g.glUniform1f(loc.matShininess, std::clamp(f.shininess, 0.0f, 128.0f));
    // What each pixel would multiply again and again: the lights' colours
    // times the material's, and the sum of all unattenuated ambient parts.
    glm::vec4 base = f.emission + settings->ambient * f.ambient;
    const int n = static_cast<int>(frame.lights.size());
    glm::vec4 amb[shaders::kMaxLights], dif[shaders::kMaxLights], spe[shaders::kMaxLights];
    for (int i = 0; i < n; ++i) {
        const LightItem& l = frame.lights[static_cast<size_t>(i)];
        // Lights that do not weaken with distance are weakened here.
        const float constant =
            l.position.w != 0.0f && !(frameKey.distanceAttenuation >> i & 1) ? 1.0f / std::max(l.attenuation.x, 1e-4f) : 1.0f;
        amb[i] = l.ambient * f.ambient * constant;
        dif[i] = l.diffuse * f.diffuse * constant;
        spe[i] = l.specular * f.specular * constant;
        if (l.position.w == 0.0f)
            base += amb[i];
    }
    g.glUniform4fv(loc.baseColor, 1, &base[0]);
    if (n > 0) {
        g.glUniform4fv(loc.lightAmbientMat, n, &amb[0][0]);
        g.glUniform4fv(loc.lightDiffuseMat, n, &dif[0][0]);
        g.glUniform4fv(loc.lightSpecularMat, n, &spe[0][0]);
    }
    const Texture& t = m.texture;
    // Only a mapped texture is bound. Otherwise unit 0 keeps whatever was bound before, and the
    // program keyed without a texture does not sample it.
    if (mappingOf(t) != shaders::Mapping::None) {
        g.glActiveTexture(GL_TEXTURE0);
        g.glBindTexture(GL_TEXTURE_2D, textures.textureFor(g, t.image, t.imageAlpha, frameNumber));
        g.glUniform4f(loc.texTransform, t.scale.x, t.scale.y, t.offset.x, t.offset.y);
    }
    if (layer && mappingOf(layer->texture) != shaders::Mapping::None) {
        const Texture& lt = layer->texture;
        g.glActiveTexture(GL_TEXTURE1);
        g.glBindTexture(GL_TEXTURE_2D, textures.textureFor(g, lt.image, lt.imageAlpha, frameNumber));
        // Unit 0 is made active again so later binds (and the next setMaterial) start from the
        // unit the texture uses.
        g.glActiveTexture(GL_TEXTURE0);
        g.glUniform4f(loc.layerTransform, lt.scale.x, lt.scale.y, lt.offset.x, lt.offset.y);
    }
}

bool Renderer::Impl::smoothingAvailable() {
    // Smoothing is tried only once per set of GL objects; release resets the flag. A failure warns
    // once, and frames then go unsmoothed.
    if (!smootherTried) {
        smootherTried = true;
        // Pictures without edge smoothing are still pictures.
        QString error;
        if (!smoother.initialize(*gl, error))
            qWarning("platform::render: no edge smoothing: %s", qPrintable(error));
    }
    return smoother.available();
}

void Renderer::Impl::uploadPictures(const Material& m, const Material* layer) {
    // textureFor is called here only for its upload: the returned name is dropped, and setMaterial
    // asks for it again when drawing.
    if (mappingOf(m.texture) != shaders::Mapping::None)
        textures.textureFor(*gl, m.texture.image, m.texture.imageAlpha, frameNumber);
    if (layer && mappingOf(layer->texture) != shaders::Mapping::None)
        textures.textureFor(*gl, layer->texture.image, layer->texture.imageAlpha, frameNumber);
}

void Renderer::Impl::drawRun(const std::vector<DrawItem>& items, size_t first, size_t last, bool blended) {
    GL& g = *gl;
    // The first item chooses the program, material, layer, mesh and winding for the whole run. The
    // run's instance records are consecutive from item.instance, because instances are numbered in
    // the order of the sorted vectors.
    const DrawItem& item = items[first];
    Program* p = program(item.programKey, item, blended);
    if (!p)
        return;
    use(p);
    setMaterial(*item.material, item.layer);
    const GpuMesh& mesh = *item.mesh;
    const auto count = static_cast<GLsizei>(last - first);
    // A mirroring matrix turns the winding round.
    g.glFrontFace(item.mirrored ? GL_CW : GL_CCW);
    g.glBindVertexArray(mesh.vao);
    instances.point(g, static_cast<size_t>(item.instance), true);
    // Line indices are stored after the triangle indices in the same element buffer. The offset
    // counts 4 bytes per GL_UNSIGNED_INT index: for example, 300 triangle indices give a byte
    // offset of 1200.
    if (item.material->polygonMode == PolygonMode::Lines) {
        if (mesh.lineIndices > 0) {
            g.glDrawElementsInstanced(GL_LINES, mesh.lineIndices, GL_UNSIGNED_INT,
                                      reinterpret_cast<const void*>(static_cast<size_t>(mesh.triangleIndices) * 4),
                                      count);
        } else {
            // A lines material on a mesh without line indices is drawn as the triangles' edges.
            // Fill mode is restored at once, so later draws are unaffected.
            g.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            g.glDrawElementsInstanced(GL_TRIANGLES, mesh.triangleIndices, GL_UNSIGNED_INT, nullptr, count);
            g.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        }
    } else {
        g.glDrawElementsInstanced(GL_TRIANGLES, mesh.triangleIndices, GL_UNSIGNED_INT, nullptr, count);
    }
    ++stats.drawCalls;
}

namespace {
// FNV-1a over 64-bit words.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
    // Reads whole 8-byte words through memcpy, so the data needs no alignment. The last 0–7 bytes
    // are zero-padded into one more word, and that word is added even when no bytes remain.
    // Example: 20 bytes give two full words and one word holding 4 bytes.
    void add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            add(w);
        }
        uint64_t rest = 0;
        std::memcpy(&rest, p, bytes);
        add(rest);
    }
};
} // namespace

uint64_t Renderer::Impl::maskSignatureOf(QSize size) const {
    // Hashes everything the mask depends on: size, camera, frame key, shadow slots and matrices,
    // and each opaque item's mesh address, world matrix and flags. Materials are left out, so
    // changes of colour or material keep the mask.
    Hash h;
    // The size is packed as width in the high 32 bits and height in the low 32 bits, so 800×600
    // and 600×800 differ.
    h.add(static_cast<uint64_t>(size.width()) << 32 | static_cast<uint64_t>(size.height()));
    h.add(&viewProjection[0][0], sizeof viewProjection);
    h.add(frameKey.pack());
    for (const ShadowSlot& slot : shadows.lightSlots())
        h.add(&slot, sizeof slot);
    h.add(shadows.matrices().data(), shadows.matrices().size() * sizeof(glm::mat4));
    for (const DrawItem& item : frame.opaque) {
        h.add(reinterpret_cast<uintptr_t>(item.mesh));
        h.add(&item.world[0][0], sizeof item.world);
        // The flags are packed as caster in bit 2, receiver in bit 1 and lines in bit 0. Example:
        // a caster that receives shadows and draws triangles adds 6.
        h.add(static_cast<uint64_t>(item.caster) << 2 | static_cast<uint64_t>(item.receivesShadow) << 1 |
              static_cast<uint64_t>(item.material->polygonMode == PolygonMode::Lines));
    }
    return h.h;
}

void Renderer::Impl::ensureMaskTarget(QSize size) {
    GL& g = *gl;
    // The same size reuses the target as it is. The three GL names are made once, and a new size
    // only reallocates their storage and invalidates the mask.
    if (maskFbo && maskSize == size)
        return;
    if (!maskFbo) {
        g.glGenFramebuffers(1, &maskFbo);
        g.glGenTextures(1, &maskTexture);
        g.glGenRenderbuffers(1, &maskDepth);
    }
    maskSize = size;
    maskValid = false;
    g.glBindTexture(GL_TEXTURE_2D, maskTexture);
    // RGBA8 storage at the picture's size with nearest filtering: each screen pixel reads exactly
    // its own texel of shadow terms.
    g.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    g.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    g.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    g.glBindTexture(GL_TEXTURE_2D, 0);
    g.glBindRenderbuffer(GL_RENDERBUFFER, maskDepth);
    g.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width(), size.height());
    g.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    g.glBindFramebuffer(GL_FRAMEBUFFER, maskFbo);
    g.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, maskTexture, 0);
    g.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, maskDepth);
}

// Draws the mask in two passes, mirroring the picture: a depth prepass, then the MaskWrite
// programs with equal-depth testing, so only the nearest opaque surface writes its shadow terms.
// The clear leaves 0 in all four channels where nothing is drawn.
void Renderer::Impl::renderMask(QSize size) {
    GL& g = *gl;
    ensureMaskTarget(size);
    g.glBindFramebuffer(GL_FRAMEBUFFER, maskFbo);
    g.glViewport(0, 0, size.width(), size.height());
    g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    g.glDepthMask(GL_TRUE);
    g.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    g.glClearDepth(1.0);
    g.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g.glEnable(GL_DEPTH_TEST);
    g.glEnable(GL_CULL_FACE);
    g.glCullFace(GL_BACK);
    g.glDisable(GL_BLEND);
    // Multisampling is switched off for the mask and switched back on after the passes.
    g.glDisable(GL_MULTISAMPLE);
    g.glActiveTexture(GL_TEXTURE2);
    g.glBindTexture(GL_TEXTURE_2D_ARRAY, shadows.spotTexture());
    g.glActiveTexture(GL_TEXTURE3);
    g.glBindTexture(GL_TEXTURE_2D_ARRAY, shadows.omniTexture());
    g.glActiveTexture(GL_TEXTURE0);
    // Runs of the mask share far fewer programs than the picture's runs.
    const std::vector<DrawItem>& opaque = frame.opaque;
    auto sameRun = [](const DrawItem& a, const DrawItem& b) {
        return a.programKey == b.programKey && a.material == b.material && a.layer == b.layer && a.mesh == b.mesh &&
               a.mirrored == b.mirrored;
    };
    for (int pass = 0; pass < 2; ++pass) {
        // Depth first, then the terms of the nearest surface only.
        if (pass == 0) {
            g.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            g.glDepthFunc(GL_LESS);
            g.glUseProgram(depth.id());
            g.glUniformMatrix4fv(depthViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
            // glUseProgram was called directly, so current is cleared; the first use() in pass 1
            // then binds its program.
            current = nullptr;
        } else {
            g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            g.glDepthFunc(GL_LEQUAL);
            g.glDepthMask(GL_FALSE);
        }
        for (size_t i = 0; i < opaque.size();) {
            size_t j = i + 1;
            while (j < opaque.size() && sameRun(opaque[i], opaque[j]))
                ++j;
            const DrawItem& item = opaque[i];
            // Lines materials are left out of both passes, so they neither hide surfaces in the
            // mask nor get mask terms.
            if (item.material->polygonMode != PolygonMode::Lines) {
                if (pass == 1) {
                    // The mask program key ignores textures, materials and specular, and carries
                    // no lights. Only shadow kinds and receiving decide the program.
                    shaders::SceneProgramKey k = frameKey;
                    k.lightCount = 0;
                    k.shadowSource = shaders::ShadowSource::MaskWrite;
                    if (!item.receivesShadow)
                        k.shadowCount = 0;
                    Program* p = programs.get(g, k.pack(), [k] { return k; });
                    // A run whose program cannot be had is skipped, and its pixels keep the
                    // cleared value.
                    if (!p) {
                        i = j;
                        continue;
                    }
                    use(p);
                }
                g.glFrontFace(item.mirrored ? GL_CW : GL_CCW);
                g.glBindVertexArray(item.mesh->vao);
                instances.point(g, static_cast<size_t>(item.instance), true);
                g.glDrawElementsInstanced(GL_TRIANGLES, item.mesh->triangleIndices, GL_UNSIGNED_INT, nullptr,
                                          static_cast<GLsizei>(j - i));
            }
            i = j;
        }
    }
    g.glDepthMask(GL_TRUE);
    g.glEnable(GL_MULTISAMPLE);
    // Cleared so the picture's first drawRun binds its own program instead of trusting the mask
    // program still in use.
    current = nullptr;
    maskValid = true;
    ++stats.shadowMasksRendered;
}

void Renderer::Impl::release() {
    // Needs the context current. It deletes every GL object the renderer owns, and the next
    // initialize starts again from nothing, including the smoothing attempt.
    if (!gl)
        return;
    if (maskFbo) {
        gl->glDeleteFramebuffers(1, &maskFbo);
        gl->glDeleteTextures(1, &maskTexture);
        gl->glDeleteRenderbuffers(1, &maskDepth);
        maskFbo = maskTexture = maskDepth = 0;
        maskSize = QSize();
        maskValid = false;
    }
    geometry.release(*gl);
    textures.release(*gl);
    shadows.release(*gl);
    hud.release(*gl);
    smoother.release(*gl);
    smootherTried = false;
    programs.release(*gl);
    depth.release(*gl);
    instances.release(*gl);
    initialized = false;
    gl = nullptr;
    context = nullptr;
}

Renderer::Renderer() : d(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    // When another context, or none, is current, nothing is deleted here.
    if (d->context && QOpenGLContext::currentContext() == d->context)
        d->release();
}

bool Renderer::initialize(QString* error) {
    // The error text is only copied out when the caller passes somewhere to put it.
    QString message;
    const bool ok = d->init(message);
    if (!ok && error)
        *error = message;
    return ok;
}

bool Renderer::isInitialized() const { return d->initialized; }

const FrameStats& Renderer::lastFrame() const { return d->stats; }

void Renderer::drawFrame(QRect rectangle, const scene::Color& color, int line, QSize size, unsigned framebuffer) {
    // Draws a rectangle outline as four bars through the HUD: top, bottom, left and right. It
    // needs an initialized renderer and a non-empty size and rectangle.
    if (!d->initialized || size.isEmpty() || rectangle.isEmpty())
        return;
    GL& g = *d->gl;
    const QRect& r = rectangle;
    const int t = std::max(1, std::min({line, r.width(), r.height()}));
    g.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    g.glViewport(0, 0, size.width(), size.height());
    // QRect::bottom() and right() are inclusive edges, hence the + 1 that makes each bar end on
    // the rectangle's last row or column.
    d->hud.drawRects(g,
                     {QRect(r.left(), r.top(), r.width(), t), QRect(r.left(), r.bottom() - t + 1, r.width(), t),
                      QRect(r.left(), r.top(), t, r.height()), QRect(r.right() - t + 1, r.top(), t, r.height())},
                     color, size.width(), size.height());
    g.glDisable(GL_BLEND);
    g.glUseProgram(0);
    g.glBindTexture(GL_TEXTURE_2D, 0);
    // The HUD program may have been compiled in a context aside; it is freed here just as at the
    // end of a frame.
    ProgramBinaryCache::releaseAside();
}

void Renderer::releaseResources() { d->release(); }

void Renderer::render(const SceneObject& root, const Camera& camera, const RenderSettings& settings, QSize size,
                      unsigned framebuffer) {
    // Draws one frame of the scene seen from camera into framebuffer, at size. It does nothing
    // before initialize or for an empty size.
    if (!d->initialized || size.isEmpty())
        return;
    // Programs built later in the frame (shadow mask, edge smoothing, HUD)
    // release theirs at its end.
    struct ReleaseAside {
        // The destructor runs when render leaves, so contexts aside made by late compiles are
        // freed after the last draw.
        ~ReleaseAside() { ProgramBinaryCache::releaseAside(); }
    } releaseAside;
    Impl& r = *d;
    GL& g = *r.gl;
    ++r.frameNumber;
    r.stats = FrameStats{};
    // Per-frame bindings from the last frame are dropped. Its program may no longer be bound, and
    // its material pointers may be gone.
    r.current = nullptr;
    r.lastMaterial = r.lastLayer = nullptr;
    r.camera = &camera;
    r.settings = &settings;

    const ViewSize viewSize{size.width(), size.height()};
    r.view = viewMatrix(camera);
    r.viewProjection = projectionMatrix(camera, viewSize) * r.view;
    CollectOptions options;
    options.viewProjection = r.viewProjection;
    options.eye = camera.absolutePosition();
    options.library = settings.library;
    options.shadows = settings.shadows;
    options.maxLights = shaders::kMaxLights;
    options.maxShadowLights = shaders::kMaxShadowLights;
    collectFrame(root, options, r.frame);
    // The view light replaces every collected light with one parallel light. It points back along
    // the view direction and has the view light as its diffuse level. Clearing the shadow lights
    // turns shadowsOn off.
    if (settings.viewLight > 0.0f) {
        r.frame.lights.clear();
        LightItem light;
        light.position = glm::vec4(-camera.absoluteDirection(), 0.0f);
        light.diffuse = glm::vec4(glm::vec3(settings.viewLight), 1.0f);
        r.frame.lights.push_back(light);
        r.frame.shadowLights.clear();
    }

    // Shadows need a shadow volume, at least one shadow light and at least one caster. Without
    // them no maps are updated and no mask is drawn.
    r.shadowsOn = r.frame.volume && !r.frame.shadowLights.empty() && !r.frame.casters.empty();
    // Map sizes below 64 are raised to 64.
    if (r.shadowsOn)
        r.shadows.update(g, r.depth.id(), r.depthViewProjection, r.geometry, r.frame,
                         std::max(settings.spotShadowMapSize, 64), std::max(settings.omniShadowMapSize, 64),
                         r.frameNumber);

    // What the programs of this frame share: its lights and shadow maps.
    shaders::SceneProgramKey& key = r.frameKey;
    key = {};
    r.anySpecularLight = false;
    for (const LightItem& l : r.frame.lights) {
        shaders::LightKind kind = shaders::LightKind::Point;
        // A light with w = 0 is Parallel. A light with cosCutOff of -1 or more is a spot, split by
        // attenuation.w into three kinds. Any other light stays Point.
        if (l.position.w == 0.0f)
            kind = shaders::LightKind::Parallel;
        else if (l.cosCutOff >= -1.0f)
            kind = l.attenuation.w == 1.0f  ? shaders::LightKind::SpotLinear
                   : l.attenuation.w > 0.0f ? shaders::LightKind::SpotWithExponent
                                            : shaders::LightKind::Spot;
        // Sets bit i for light i when a non-parallel light has a nonzero attenuation y or z.
        // Example: the third light (index 2) with y = 0.1 sets bit 4.
        if (kind != shaders::LightKind::Parallel && (l.attenuation.y != 0.0f || l.attenuation.z != 0.0f))
            key.distanceAttenuation = static_cast<uint8_t>(key.distanceAttenuation | 1u << key.lightCount);
        key.lights[key.lightCount++] = kind;
        r.anySpecularLight = r.anySpecularLight || l.specular.r > 0 || l.specular.g > 0 || l.specular.b > 0;
    }
    key.softShadows = settings.softShadows;
    if (r.shadowsOn) {
        for (const ShadowSlot& s : r.shadows.lightSlots())
            key.shadows[key.shadowCount++] = s.layer.z == 1 ? shaders::MapKind::Omni : shaders::MapKind::Single;
        // Opaque items read their shadows from the mask; keyOf turns this back into map lookups
        // for blended items.
        key.shadowSource = shaders::ShadowSource::MaskRead;
    }
    // Meshes, windings and program keys; objects flattened to nothing go.
    auto prepare = [&r, &g](std::vector<DrawItem>& items, bool blended) {
        for (DrawItem& item : items) {
            // The sign of the 3×3 determinant tells the winding. Example: scale(1, 1, -1) gives
            // -1, so the item is mirrored and drawn with clockwise front faces. scale(1, 0, 1)
            // gives 0, so the item gets no mesh and is removed below.
            const float det = glm::determinant(glm::mat3(item.world));
            item.mesh = std::fabs(det) < 1e-12f ? nullptr : r.geometry.meshFor(g, *item.object, r.frameNumber);
            item.mirrored = det < 0.0f;
            // The packed key is computed once here and used for sorting, grouping and program
            // lookup.
            item.programKey = r.keyOf(item, blended).pack();
        }
        items.erase(std::remove_if(items.begin(), items.end(), [](const DrawItem& i) { return !i.mesh; }), items.end());
    };
    prepare(r.frame.opaque, false);
    prepare(r.frame.blended, true);
    // The programs before the pictures and the draws: those not kept on disk
    // yet are compiled in a context aside, which goes again with the
    // compiler's memory before the frame takes its own.
    for (const bool blended : {false, true})
        for (const DrawItem& item : blended ? r.frame.blended : r.frame.opaque)
            r.program(item.programKey, item, blended);
    ProgramBinaryCache::releaseAside();
    // The frame's pictures are uploaded before anything is drawn, so that
    // no upload (which builds the mipmaps with draws of the driver's own)
    // falls between the draws of a pass.
    g.glActiveTexture(GL_TEXTURE0);
    for (const auto* items : {&r.frame.opaque, &r.frame.blended})
        for (const DrawItem& item : *items)
            r.uploadPictures(*item.material, item.layer);
    // Opaque objects grouped into instanced runs, near ones first within each.
    auto runKey = [](const DrawItem& i) {
        return std::make_tuple(i.programKey, i.material, i.layer, i.mesh, i.mirrored);
    };
    std::sort(r.frame.opaque.begin(), r.frame.opaque.end(), [&runKey](const DrawItem& a, const DrawItem& b) {
        const auto ka = runKey(a), kb = runKey(b);
        return ka != kb ? ka < kb : a.distance < b.distance;
    });
    // The depth pass groups by the full run key. The colour passes use the looser sameDraw below,
    // which also merges different materials that draw alike.
    auto sameRun = [&runKey](const DrawItem& a, const DrawItem& b) { return runKey(a) == runKey(b); };
    // The colour passes draw neighbours whose materials draw alike in one
    // call: the instances keep their order, blended ones back to front.
    auto sameDraw = [](const DrawItem& a, const DrawItem& b) {
        return a.programKey == b.programKey && a.mesh == b.mesh && a.mirrored == b.mirrored && a.layer == b.layer &&
               drawnAlike(*a.material, *b.material);
    };
    r.instanceData.clear();
    int instance = 0;
    // Numbering follows the sorted opaque vector and then the blended vector. So every run drawn
    // with one instanced call covers consecutive instance records.
    for (auto* items : {&r.frame.opaque, &r.frame.blended})
        for (DrawItem& item : *items) {
            item.instance = instance++;
            appendSceneInstance(r.instanceData, item.world, glm::inverseTranspose(glm::mat3(item.world)), item.caster);
        }
    r.instances.upload(g, r.instanceData);

    if (r.shadowsOn) {
        const uint64_t signature = r.maskSignatureOf(size);
        // The mask is drawn again when it is invalid, when its signature changed, when any
        // shadow-map layer was drawn this frame, or when the size differs from the mask's.
        if (!r.maskValid || signature != r.maskSignature || r.shadows.stats().layersRendered > 0 || r.maskSize != size) {
            r.renderMask(size);
            r.maskSignature = signature;
        }
    }

    g.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    g.glViewport(0, 0, size.width(), size.height());
    g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    g.glDepthMask(GL_TRUE);
    // Alpha is cleared to 1 whatever the background's alpha. The colour passes then never write
    // alpha, so the picture stays opaque.
    g.glClearColor(settings.background.r, settings.background.g, settings.background.b, 1.0f);
    g.glClearDepth(1.0);
    g.glClearStencil(0);
    g.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    g.glEnable(GL_DEPTH_TEST);
    g.glEnable(GL_CULL_FACE);
    g.glCullFace(GL_BACK);
    g.glDisable(GL_BLEND);
    g.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    g.glEnable(GL_MULTISAMPLE);
    // Without shadows nothing is bound to units 2–4; those programs are keyed with no shadow
    // lookups and no mask.
    if (r.shadowsOn) {
        g.glActiveTexture(GL_TEXTURE2);
        g.glBindTexture(GL_TEXTURE_2D_ARRAY, r.shadows.spotTexture());
        g.glActiveTexture(GL_TEXTURE3);
        g.glBindTexture(GL_TEXTURE_2D_ARRAY, r.shadows.omniTexture());
        g.glActiveTexture(GL_TEXTURE4);
        g.glBindTexture(GL_TEXTURE_2D, r.maskTexture);
        g.glActiveTexture(GL_TEXTURE0);
    }

    // Depth first, so that every pixel is shaded once, by its nearest surface.
    const std::vector<DrawItem>& opaque = r.frame.opaque;
    g.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    g.glDepthFunc(GL_LESS);
    g.glUseProgram(r.depth.id());
    g.glUniformMatrix4fv(r.depthViewProjection, 1, GL_FALSE, &r.viewProjection[0][0]);
    // Lines materials get no depth here; they write their depth in the colour pass instead.
    for (size_t i = 0; i < opaque.size();) {
        size_t j = i + 1;
        while (j < opaque.size() && sameRun(opaque[i], opaque[j]))
            ++j;
        if (opaque[i].material->polygonMode != PolygonMode::Lines) {
            g.glFrontFace(opaque[i].mirrored ? GL_CW : GL_CCW);
            g.glBindVertexArray(opaque[i].mesh->vao);
            r.instances.point(g, static_cast<size_t>(opaque[i].instance), true);
            g.glDrawElementsInstanced(GL_TRIANGLES, opaque[i].mesh->triangleIndices, GL_UNSIGNED_INT, nullptr,
                                      static_cast<GLsizei>(j - i));
        }
        i = j;
    }

    // A software rasteriser starts on the depth while the colour pass is
    // being prepared.
    g.glFlush();

    // Then colour: the picture stays opaque whatever is blended into it.
    g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    // With equal-depth testing and depth writes off, only the fragment that laid down each pixel's
    // depth passes, so each pixel is shaded once.
    g.glDepthFunc(GL_LEQUAL);
    g.glDepthMask(GL_FALSE);
    for (size_t i = 0; i < opaque.size();) {
        size_t j = i + 1;
        while (j < opaque.size() && sameDraw(opaque[i], opaque[j]))
            ++j;
        const bool lines = opaque[i].material->polygonMode == PolygonMode::Lines;
        // Lines write depth here because the prepass skipped them.
        g.glDepthMask(lines ? GL_TRUE : GL_FALSE);
        r.drawRun(opaque, i, j, false);
        i = j;
    }
    const std::vector<DrawItem>& blended = r.frame.blended;
    if (!blended.empty()) {
        g.glEnable(GL_BLEND);
        for (size_t i = 0; i < blended.size();) {
            size_t j = i + 1;
            while (j < blended.size() && sameDraw(blended[i], blended[j]))
                ++j;
            // Additive materials add their colour scaled by alpha. Every other blending mode mixes
            // by alpha over what is below.
            if (blended[i].material->blending == BlendingMode::Additive)
                g.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            r.drawRun(blended, i, j, true);
            i = j;
        }
    }
    g.glDepthMask(GL_TRUE);
    g.glFrontFace(GL_CCW);

    // A view that asks for smooth edges from a target without samples gets
    // them from the picture itself, on still frames only: while the camera
    // moves the sparkle of thin joints goes unnoticed and the frame stays
    // cheap; the viewer draws once more when it stops.
    const bool still = size == r.lastSize && r.viewProjection == r.lastViewProjection;
    r.lastSize = size;
    r.lastViewProjection = r.viewProjection;
    if (settings.samples > 0) {
        GLint targetSamples = 0;
        // GL_SAMPLES is that of the framebuffer just drawn. Screen-space smoothing stands in only
        // where the view asks for samples and the target has none.
        g.glGetIntegerv(GL_SAMPLES, &targetSamples);
        if (targetSamples == 0 && r.smoothingAvailable()) {
            if (still) {
                r.smoother.apply(g, framebuffer, size);
                // Alpha writes are switched off again before the HUD draws on top of the smoothed
                // picture.
                g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
                r.stats.edgesSmoothed = true;
            } else {
                r.stats.smoothingDeferred = true;
            }
        }
    }

    r.hud.draw(g, r.frame.huds, size.width(), size.height(), r.frameNumber);

    // Hand over a plain state (e.g. to a QPainter).
    g.glBindVertexArray(0);
    g.glUseProgram(0);
    g.glDisable(GL_DEPTH_TEST);
    g.glDisable(GL_CULL_FACE);
    g.glDisable(GL_BLEND);
    g.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Units 2 and 3 held array textures and units 4 and 1 held 2D textures, so each is unbound
    // from its own target.
    for (GLenum unit : {GL_TEXTURE4, GL_TEXTURE3, GL_TEXTURE2, GL_TEXTURE1}) {
        g.glActiveTexture(unit);
        g.glBindTexture(unit == GL_TEXTURE2 || unit == GL_TEXTURE3 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, 0);
    }
    g.glActiveTexture(GL_TEXTURE0);
    g.glBindTexture(GL_TEXTURE_2D, 0);

    // The caches are swept on every 64th frame (64, 128, ...) with the previous frame's number.
    // What counts as unused is up to each cache.
    if (r.frameNumber % 64 == 0) {
        r.geometry.sweep(g, r.frameNumber - 1);
        r.textures.sweep(g, r.frameNumber - 1);
    }

    FrameStats& s = r.stats;
    s.opaqueItems = static_cast<int>(r.frame.opaque.size());
    s.blendedItems = static_cast<int>(r.frame.blended.size());
    // Shadow figures are zero when shadows were off, even if the maps still hold slots from an
    // earlier frame.
    s.shadowLights = r.shadowsOn ? static_cast<int>(r.shadows.lightSlots().size()) : 0;
    s.shadowLayersRendered = r.shadowsOn ? r.shadows.stats().layersRendered : 0;
    s.shadowCasterDraws = r.shadowsOn ? r.shadows.stats().casterDraws : 0;
    s.hudTexts = static_cast<int>(r.frame.huds.size());
    const TextureCacheStats ts = r.textures.stats();
    const GeometryCacheStats gs = r.geometry.stats();
    s.textureUploads = ts.uploads;
    s.meshUploads = gs.uploads;
    s.cachedTextures = ts.textures;
    s.cachedMeshes = gs.meshes;
}

} // namespace platform::render
