// The lighting follows the classic fixed-function model (emission, global
// ambient, per light ambient + diffuse + specular with attenuation and spot
// cone), then the texture environment, then the reflection layer, then the
// darkening of every shadow light that cannot see the point.
#include "platform/render/scene_shaders.h"

#include <vector>

namespace platform::render::shaders {

// Packs the full key, most significant first: lightCount, three bits per light slot, eight
// attenuation flags, shadowCount, one bit per shadow slot, then mapping, mode, feature and source
// fields. Slots past the counts pack as 0, so stale entries there do not split the cache.
uint64_t SceneProgramKey::pack() const {
    uint64_t k = lightCount;
    for (int i = 0; i < kMaxLights; ++i)
        k = k << 3 | (i < lightCount ? static_cast<uint64_t>(lights[i]) : 0);
    k = k << 8 | distanceAttenuation;
    k = k << 3 | shadowCount;
    for (int i = 0; i < kMaxShadowLights; ++i)
        k = k << 1 | (i < shadowCount ? static_cast<uint64_t>(shadows[i]) : 0);
    k = k << 2 | static_cast<uint64_t>(texture);
    k = k << 2 | static_cast<uint64_t>(layer);
    // Modes 1 to 3 become 0 to 2, and any other mode (the replace case of the fragment source)
    // wraps to 3, so four modes fit in two bits: textureMode 0 gives (0 - 1) & 3 = 3.
    k = k << 2 | static_cast<uint64_t>((textureMode - 1) & 3);
    k = k << 2 | static_cast<uint64_t>((layerMode - 1) & 3);
    k = k << 1 | (specular ? 1 : 0);
    k = k << 1 | (blended ? 1 : 0);
    k = k << 1 | (softShadows ? 1 : 0);
    k = k << 2 | static_cast<uint64_t>(shadowSource);
    return k;
}

namespace {

// Per instance: the model matrix (locations 3-6), the normal matrix (7-9)
// and whether the object casts shadows (10).
const char* const kVertexHead = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in float iCaster;
uniform mat4 uViewProjection;
uniform vec4 uShadowLight[4];
uniform vec4 uShadowTexel[4];
uniform mat4 uShadowMatrix[24];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vTexCoord;
flat out float vCaster;
invariant gl_Position;

// Shadow-map coordinates of the point pushed off its surface by about a
// texel (less on faces turned to the light), and the cosine to the light.
vec4 shadowCoord(int i, int matrix, vec3 p, vec3 n, out float ndl) {
    vec4 L = uShadowLight[i];
    vec3 toLight = L.w > 0.5 ? L.xyz - p : L.xyz;
    float dist = length(toLight);
    ndl = dot(n, toLight / max(dist, 1e-4));
    float texel = uShadowTexel[i].x * (uShadowTexel[i].y > 0.5 ? dist : 1.0);
    return uShadowMatrix[matrix] * vec4(p + n * texel * (1.0 + 1.5 * (1.0 - abs(ndl))), 1.0);
}
)";

// main() is left open: sceneVertexSource appends the key's shadow and sphere-map lines, which use
// w (the world position), and the closing brace.
const char* const kVertexMain = R"(
uniform mat4 uView;
void main() {
    vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vTexCoord = aTexCoord;
    vCaster = iCaster;
    gl_Position = uViewProjection * w;
)";

// Shared by every scene fragment program, the mask pass included; its main() is appended per key.
// In pcf(), a point behind the light, outside the map's square or beyond its far plane returns 0,
// so it counts as lit.
const char* const kFragmentCommon = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vTexCoord;
flat in float vCaster;
out vec4 fragColor;

uniform mat4 uView;
uniform vec3 uEye;
uniform vec3 uViewDirection;
uniform bool uOrthogonal;
uniform vec4 uSceneAmbient;

uniform vec4 uMatAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatEmission;
// Drawing light (the plan view): the emission is a colour of its own that the
// light only brightens where it is darker, so half-tone highlight colours
// keep their hue.
uniform bool uEmissionOver;
uniform vec4 uMatSpecular;
uniform float uMatShininess;

// Per light, premultiplied with the material's colours on the CPU.
uniform vec4 uLightAmbientMat[8];
uniform vec4 uLightDiffuseMat[8];
uniform vec4 uLightSpecularMat[8];
// Emission + scene ambient × material ambient + the ambient of every
// parallel light (nothing attenuates those).
uniform vec4 uBaseColor;

uniform vec4 uLightPosition[8];    // w = 0: xyz the unit vector towards the light
uniform vec4 uLightAmbient[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightSpot[8];        // xyz cone axis, w cos(cut-off)
uniform float uLightRim[8];        // 1 / width of the cone's fading rim in cosine
uniform vec4 uLightAttenuation[8]; // constant, linear, quadratic, spot exponent

uniform vec4 uTexTransform; // scale xy, offset zw
uniform sampler2D uTexture;
uniform vec4 uLayerTransform;
uniform sampler2D uLayer;

uniform vec4 uDarkening;
uniform vec4 uShadowLight[4];  // w = 1: position, w = 0: direction towards the light
uniform vec4 uShadowTexel[4];  // texel size in world units (per unit distance when y = 1)
uniform mat4 uShadowMatrix[24];
uniform sampler2DArrayShadow uSpotMaps;
uniform sampler2DArrayShadow uOmniMaps;
uniform sampler2D uShadowMask; // per pixel: the terms of shadow lights 0-3

#ifdef SPHERE_MAP
// Eye-space position and normal, interpolated: the view matrix is a rigid
// motion, so this equals transforming the pixel's own position and normal.
in vec3 vViewPosition;
in vec3 vViewNormal;
vec2 sphereMap() {
    vec3 u = uOrthogonal ? vec3(0.0, 0.0, -1.0) : normalize(vViewPosition);
    vec3 r = reflect(u, normalize(gl_FrontFacing ? vViewNormal : -vViewNormal));
    float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
    return r.xy / max(m, 1e-5) + 0.5;
}
#endif

// Diffuse and specular; the ambient part is added by the caller.
vec3 shade(int i, vec3 n, vec3 v, vec3 l) {
    float ndl = dot(n, l);
    vec3 c = max(ndl, 0.0) * uLightDiffuseMat[i].rgb;
#ifdef SPECULAR
    float ndh = max(dot(n, normalize(l + v)), 0.0);
    float s = uMatShininess > 0.0 ? pow(ndh, uMatShininess) : 1.0;
    c += ndl > 0.0 ? s * uLightSpecularMat[i].rgb : vec3(0.0);
#endif
    return c;
}

vec3 lightParallel(int i, vec3 n, vec3 v) {
    return shade(i, n, v, uLightPosition[i].xyz);
}

// exponent: 0 none, 1 the cosine itself, 2 any other power.  Without
// distance attenuation the constant factor is in the light's colours.
vec3 lightPoint(int i, vec3 n, vec3 v, bool cone, int exponent, bool distanceAttenuation) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    vec4 k = uLightAttenuation[i];
    float attenuation = 1.0;
    vec3 l;
    if (distanceAttenuation) {
        float dist = length(d);
        l = d / max(dist, 1e-4);
        attenuation = 1.0 / max(k.x + k.y * dist + k.z * dist * dist, 1e-4);
    } else {
        l = normalize(d);
    }
    if (cone) {
        // The cone's rim fades over its outer part (0.3 of the cone's
        // cosine range) instead of cutting off hard: a sharp bright ellipse
        // on walls and floor looks unreal.
        float c = dot(-l, uLightSpot[i].xyz);
        float t = clamp((c - uLightSpot[i].w) * uLightRim[i], 0.0, 1.0);
        attenuation *= t * t * (3.0 - 2.0 * t);
        if (exponent == 1)
            attenuation *= max(c, 1e-6);
        else if (exponent == 2)
            attenuation *= pow(max(c, 1e-6), k.w);
    }
    return attenuation * (uLightAmbientMat[i].rgb + shade(i, n, v, l));
}

vec3 offsetPoint(int i, vec3 n, out vec3 toLight, out float ndl) {
    vec4 L = uShadowLight[i];
    toLight = L.w > 0.5 ? L.xyz - vWorld : L.xyz;
    float dist = length(toLight);
    ndl = dot(n, toLight / max(dist, 1e-4));
    float texel = uShadowTexel[i].x * (uShadowTexel[i].y > 0.5 ? dist : 1.0);
    return vWorld + n * texel * (1.0 + 1.5 * (1.0 - abs(ndl)));
}

float pcf(vec4 c, float layer, bool omni) {
    if (c.w <= 0.0)
        return 0.0;
    vec3 s = c.xyz / c.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0)
        return 0.0;
#ifdef SOFT_SHADOWS
    // Four filtered comparisons half a texel apart: a softer, steadier edge.
    float o = 0.5 / float(omni ? textureSize(uOmniMaps, 0).x : textureSize(uSpotMaps, 0).x);
    vec4 a = vec4(s.xy + vec2(-o, -o), layer, s.z);
    vec4 b = vec4(s.xy + vec2(o, -o), layer, s.z);
    vec4 e = vec4(s.xy + vec2(-o, o), layer, s.z);
    vec4 f = vec4(s.xy + vec2(o, o), layer, s.z);
    float lit = omni ? texture(uOmniMaps, a) + texture(uOmniMaps, b) + texture(uOmniMaps, e) + texture(uOmniMaps, f)
                     : texture(uSpotMaps, a) + texture(uSpotMaps, b) + texture(uSpotMaps, e) + texture(uSpotMaps, f);
    return 1.0 - lit * 0.25;
#else
    // One comparison with linear filtering blends the four nearest texels.
    vec4 a = vec4(s.xy, layer, s.z);
    return 1.0 - (omni ? texture(uOmniMaps, a) : texture(uSpotMaps, a));
#endif
}

// 1 where the shadow light cannot see the point, 0 where it can.
float shadowSingle(vec4 coord, float ndl, int layer) {
    float s = pcf(coord, float(layer), false);
    return vCaster > 0.5 && ndl <= 0.0 ? 1.0 : s; // a caster's faces turned away lie in its own shadow
}

float shadowOmni(int i, int matrix, int layer, vec3 n) {
    vec3 toLight;
    float ndl;
    vec3 q = offsetPoint(i, n, toLight, ndl);
    vec3 d = q - uShadowLight[i].xyz;
    vec3 a = abs(d);
    int face = a.x >= a.y && a.x >= a.z ? (d.x > 0.0 ? 0 : 1) : (a.y >= a.z ? (d.y > 0.0 ? 2 : 3) : (d.z > 0.0 ? 4 : 5));
    float s = pcf(uShadowMatrix[matrix + face] * vec4(q, 1.0), float(layer + face), true);
    return vCaster > 0.5 && ndl <= 0.0 ? 1.0 : s;
}
)";

// %1 becomes the light index and %2 the light's distance-attenuation flag; a parallel light's call
// has no %2, so that replacement leaves it unchanged.
const char* lightCall(LightKind k) {
    switch (k) {
    case LightKind::Parallel:
        return "lightParallel(%1, n, v)";
    case LightKind::Point:
        return "lightPoint(%1, n, v, false, 0, %2)";
    case LightKind::Spot:
        return "lightPoint(%1, n, v, true, 0, %2)";
    case LightKind::SpotLinear:
        return "lightPoint(%1, n, v, true, 1, %2)";
    case LightKind::SpotWithExponent:
        return "lightPoint(%1, n, v, true, 2, %2)";
    }
    // Reached only for a value outside the listed kinds; that light then adds nothing.
    return "vec3(0.0)";
}

// The expression of each shadow light's term (1 in shadow, 0 lit), in order.
// Layers and matrices: single-layer maps first, then six per omni light.
std::vector<std::string> shadowTerms(const SceneProgramKey& key) {
    // Single-layer maps take shadow matrices 0 to singles-1; each omni light takes six matrices
    // after them and six layers of its own array. Example: shadows Omni, Single, Omni give
    // shadowOmni(0, 1, 0, n), shadowSingle(vShadow1, vShadowNdl1, 0), shadowOmni(2, 7, 6, n).
    std::vector<std::string> terms;
    int singles = 0;
    for (int i = 0; i < key.shadowCount; ++i)
        singles += key.shadows[i] == MapKind::Single;
    int single = 0, omni = 0;
    for (int i = 0; i < key.shadowCount && i < kMaxShadowLights; ++i) {
        const std::string idx = std::to_string(i);
        // Reading the mask, light i's term is channel i of the texel the mask pass wrote, whatever
        // its map kind.
        if (key.shadowSource == ShadowSource::MaskRead) {
            terms.push_back(std::string("mask.") + "xyzw"[i]);
        } else if (key.shadows[i] == MapKind::Single) {
            terms.push_back("shadowSingle(vShadow" + idx + ", vShadowNdl" + idx + ", " + std::to_string(single) + ")");
            ++single;
        } else {
            terms.push_back("shadowOmni(" + idx + ", " + std::to_string(singles + 6 * omni) + ", " +
                            std::to_string(6 * omni) + ", n)");
            ++omni;
        }
    }
    return terms;
}

// The mask pass: the shadow terms of the nearest surface, nothing else.
std::string maskWriteMain(const SceneProgramKey& key) {
    // Declares the interpolated coordinates that sceneVertexSource emits for every source except
    // MaskRead, then writes each term into one channel. Channels without a light stay 0, which
    // reads back as lit.
    std::string s;
    for (int i = 0; i < key.shadowCount && i < kMaxShadowLights; ++i)
        if (key.shadows[i] == MapKind::Single)
            s += "in vec4 vShadow" + std::to_string(i) + ";\nin float vShadowNdl" + std::to_string(i) + ";\n";
    s += "void main() {\n"
         "    vec3 n = normalize(vNormal);\n"
         "    if (!gl_FrontFacing)\n"
         "        n = -n;\n"
         "    vec4 terms = vec4(0.0);\n";
    const std::vector<std::string> terms = shadowTerms(key);
    for (size_t i = 0; i < terms.size(); ++i)
        s += std::string("    terms.") + "xyzw"[i] + " = " + terms[i] + ";\n";
    return s + "    fragColor = terms;\n}\n";
}

void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    // Searching resumes after the inserted text, so a replacement that contains the pattern is not
    // replaced again.
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
        s.replace(p, what.size(), with);
}

} // namespace

// Must declare the same single-map outputs that sceneFragmentSource or maskWriteMain read, under
// the same conditions, or the program fails to link.
std::string sceneVertexSource(const SceneProgramKey& key) {
    // Single-layer shadow maps are projective in the position: their
    // coordinates are computed per vertex and interpolated.
    std::string declarations, body;
    int single = 0;
    // single counts only the single-layer maps, giving their matrix index in the same order as
    // shadowTerms gives their layer; an omni light in between does not advance it.
    for (int i = 0; i < key.shadowCount && i < kMaxShadowLights; ++i) {
        if (key.shadows[i] != MapKind::Single || key.shadowSource == ShadowSource::MaskRead)
            continue;
        const std::string idx = std::to_string(i);
        declarations += "out vec4 vShadow" + idx + ";\nout float vShadowNdl" + idx + ";\n";
        body += "    vShadow" + idx + " = shadowCoord(" + idx + ", " + std::to_string(single) +
                ", w.xyz, normalize(vNormal), vShadowNdl" + idx + ");\n";
        ++single;
    }
    // View-space position and normal are passed only when some mapping is a sphere map; the view
    // matrix is rigid, so the normal needs no inverse transpose.
    if (key.texture == Mapping::Sphere || key.layer == Mapping::Sphere) {
        declarations += "out vec3 vViewPosition;\nout vec3 vViewNormal;\n";
        body += "    vViewPosition = (uView * w).xyz;\n"
                "    vViewNormal = mat3(uView) * vNormal;\n";
    }
    // Order matters: kVertexHead defines shadowCoord(), used by body, and kVertexMain opens the
    // main() that body continues.
    return std::string(kVertexHead) + declarations + kVertexMain + body + "}\n";
}

std::string sceneFragmentSource(const SceneProgramKey& key) {
    std::string s = "#version 330 core\n";
    if (key.specular)
        s += "#define SPECULAR\n";
    if (key.softShadows)
        s += "#define SOFT_SHADOWS\n";
    // The mask pass samples no textures, so it does not declare the view-space inputs.
    if ((key.texture == Mapping::Sphere || key.layer == Mapping::Sphere) && key.shadowSource != ShadowSource::MaskWrite)
        s += "#define SPHERE_MAP\n";
    s += kFragmentCommon;
    // The mask pass returns before any lighting, texture or blending code.
    if (key.shadowSource == ShadowSource::MaskWrite)
        return s + maskWriteMain(key);
    // These inputs match the vertex outputs only when the shadow maps are sampled directly.
    for (int i = 0; i < key.shadowCount && i < kMaxShadowLights; ++i)
        if (key.shadows[i] == MapKind::Single && key.shadowSource == ShadowSource::Maps)
            s += "in vec4 vShadow" + std::to_string(i) + ";\nin float vShadowNdl" + std::to_string(i) + ";\n";
    // Back faces flip their normal, so both sides of a surface are lit. v is the direction to the
    // eye, one fixed direction in an orthogonal view.
    s += "void main() {\n"
         "    vec3 n = normalize(vNormal);\n"
         "    if (!gl_FrontFacing)\n"
         "        n = -n;\n"
         "    vec3 v = uOrthogonal ? -uViewDirection : normalize(uEye - vWorld);\n"
         "    vec3 color = uBaseColor.rgb;\n";
    // One sum per light. Example: light 2 of kind SpotLinear with bit 2 of distanceAttenuation set
    // gives "color += lightPoint(2, n, v, true, 1, true);".
    for (int i = 0; i < key.lightCount && i < kMaxLights; ++i) {
        std::string call = lightCall(key.lights[i]);
        replaceAll(call, "%1", std::to_string(i));
        replaceAll(call, "%2", key.distanceAttenuation >> i & 1 ? "true" : "false");
        s += "    color += " + call + ";\n";
    }
    // color holds the emission (from uBaseColor) plus the light. Example: emission 0.6 with 0.3 of
    // light gives max(0.6, 0.3) = 0.6; with 0.8 of light it gives 0.8, so the light shows only
    // where it outdoes the emission.
    s += "    if (uEmissionOver)\n"
         "        color = max(uMatEmission.rgb, color - uMatEmission.rgb);\n";
    // The lighting is clamped before texturing, and alpha comes from the material's diffuse colour
    // alone.
    s += "    vec4 c = vec4(clamp(color, 0.0, 1.0), uMatDiffuse.a);\n";
    if (key.texture != Mapping::None) {
        s += std::string("    vec4 t = texture(uTexture, ") +
             (key.texture == Mapping::Sphere ? "sphereMap()" : "vTexCoord") +
             " * uTexTransform.xy + uTexTransform.zw);\n";
        // Mode 1 blends towards the texture by its alpha, mode 2 multiplies, mode 3 scales by the
        // inverse texture colour and multiplies alpha, and any other mode replaces the colour with
        // the texel.
        switch (key.textureMode) {
        case 1:
            s += "    c.rgb = mix(c.rgb, t.rgb, t.a);\n";
            break;
        case 2:
            s += "    c *= t;\n";
            break;
        case 3:
            s += "    c = vec4(c.rgb * (vec3(1.0) - t.rgb), c.a * t.a);\n";
            break;
        default:
            s += "    c = t;\n";
        }
    }
    // The layer changes colour only, never alpha. Mode 1 adds it weighted by its alpha and capped
    // at 1, mode 2 scales by its inverse, and any other mode multiplies.
    if (key.layer != Mapping::None) {
        s += std::string("    vec4 r = texture(uLayer, ") + (key.layer == Mapping::Sphere ? "sphereMap()" : "vTexCoord") +
             " * uLayerTransform.xy + uLayerTransform.zw);\n";
        switch (key.layerMode) {
        case 1:
            s += "    c.rgb = min(c.rgb + r.rgb * r.a, vec3(1.0));\n";
            break;
        case 2:
            s += "    c.rgb *= vec3(1.0) - r.rgb;\n";
            break;
        default:
            s += "    c.rgb *= r.rgb;\n";
        }
    }
    // Shadows come last, so they darken the textured and layered colour. Each term mixes towards
    // uDarkening in turn: with alpha 0.5 and two lights blocked, the colour moves 0.5, then 0.75,
    // of the way.
    const std::vector<std::string> terms = shadowTerms(key);
    if (key.shadowSource == ShadowSource::MaskRead && !terms.empty())
        s += "    vec4 mask = texelFetch(uShadowMask, ivec2(gl_FragCoord.xy), 0);\n";
    for (const std::string& term : terms)
        s += "    c.rgb = mix(c.rgb, uDarkening.rgb, uDarkening.a * " + term + ");\n";
    // Fully transparent fragments of blended items are discarded, so they leave neither colour nor
    // depth.
    if (key.blended)
        s += "    if (c.a <= 0.0)\n        discard;\n";
    s += "    fragColor = c;\n}\n";
    return s;
}

// Positions and model matrices only; invariant gl_Position, as in the scene programs, makes a pass
// through the same view-projection give the same depths.
const char* const depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() {
    vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * w;
}
)";

// No colour output: only the depth the pipeline writes is kept.
const char* const depthFragment = R"(#version 330 core
void main() {}
)";

// aPosition spans the unit square and is scaled into uRect, then turned into clip space with y
// flipped. Example: an 800×600 target and pixel (200, 150) give x = 200/800·2 − 1 = −0.5 and y = 1
// − 150/600·2 = 0.5.
const char* const hudVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aTexCoord;
uniform vec4 uRect;   // x, y, width, height in pixels from the top left
uniform vec2 uTarget; // target size in pixels
out vec2 vTexCoord;
void main() {
    vec2 p = uRect.xy + aPosition.xy * uRect.zw;
    gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, 0.0, 1.0);
    vTexCoord = aTexCoord;
}
)";

// Only the texture's alpha is used, scaled by uColor's alpha, and the colour is uColor's; texels
// with zero alpha are discarded.
const char* const hudFragment = R"(#version 330 core
in vec2 vTexCoord;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
void main() {
    float a = texture(uTexture, vTexCoord).a * uColor.a;
    if (a <= 0.0)
        discard;
    fragColor = vec4(uColor.rgb, a);
}
)";

} // namespace platform::render::shaders
