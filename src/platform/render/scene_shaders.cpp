// The lighting follows the classic fixed-function model (emission, global
// ambient, per light ambient + diffuse + specular with attenuation and spot
// cone), then the texture environment, then the reflection layer, then the
// darkening of every shadow light that cannot see the point.
#include "platform/render/scene_shaders.h"

namespace platform::render::shaders {

const char* const sceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vTexCoord;
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vTexCoord = aTexCoord;
    gl_Position = uViewProjection * w;
}
)";

const char* const sceneFragment = R"(#version 330 core
#define MAX_LIGHTS 8
#define MAX_SHADOW_LIGHTS 4
#define MAX_SHADOW_LAYERS 24
in vec3 vWorld;
in vec3 vNormal;
in vec2 vTexCoord;
out vec4 fragColor;

uniform mat4 uView;
uniform vec3 uEye;
uniform vec3 uViewDirection;
uniform bool uOrthogonal;
uniform vec4 uSceneAmbient;

uniform vec4 uMatAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatEmission;
uniform vec4 uMatSpecular;
uniform float uMatShininess;
uniform bool uDiscardClear;

uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];    // w = 0: xyz points towards the light
uniform vec4 uLightAmbient[MAX_LIGHTS];
uniform vec4 uLightDiffuse[MAX_LIGHTS];
uniform vec4 uLightSpecular[MAX_LIGHTS];
uniform vec4 uLightSpot[MAX_LIGHTS];        // xyz cone axis, w cos(cut-off), < -1 without cone
uniform vec4 uLightAttenuation[MAX_LIGHTS]; // constant, linear, quadratic, spot exponent

uniform int uTexMode;      // 0 none, 1 decal, 2 modulate, 3 blend, 4 replace
uniform bool uTexSphere;
uniform vec4 uTexTransform; // scale xy, offset zw
uniform sampler2D uTexture;
uniform int uLayerMode;    // 0 none, 1 add, 2 blend (darkens), 3 modulate
uniform bool uLayerSphere;
uniform vec4 uLayerTransform;
uniform sampler2D uLayer;

uniform int uShadowCount;
uniform vec4 uDarkening;
uniform bool uCaster;
uniform vec4 uShadowLight[MAX_SHADOW_LIGHTS];  // w = 1: position, w = 0: direction towards the light
uniform ivec4 uShadowLayer[MAX_SHADOW_LIGHTS]; // first layer, 1 or 6 layers, 0 spot maps / 1 omni maps, first matrix
uniform vec4 uShadowTexel[MAX_SHADOW_LIGHTS];  // texel size in world units (per unit distance when y = 1)
uniform mat4 uShadowMatrix[MAX_SHADOW_LAYERS];
uniform sampler2DArrayShadow uSpotMaps;
uniform sampler2DArrayShadow uOmniMaps;

vec2 sphereMap(vec3 n) {
    vec3 u = normalize((uView * vec4(vWorld, 1.0)).xyz);
    if (uOrthogonal)
        u = vec3(0.0, 0.0, -1.0);
    vec3 en = normalize(mat3(uView) * n);
    vec3 r = reflect(u, en);
    float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
    return r.xy / max(m, 1e-5) + 0.5;
}

float shadowSample(int map, vec3 coord, float layer) {
    vec4 c = vec4(coord.xy, layer, coord.z);
    return map == 0 ? texture(uSpotMaps, c) : texture(uOmniMaps, c);
}

// 1 where the shadow light cannot see the point, 0 where it can.
float shadowFactor(int i, vec3 p, vec3 n) {
    vec4 L = uShadowLight[i];
    vec3 toLight = L.w > 0.5 ? L.xyz - p : L.xyz;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 1e-4);
    float ndl = dot(n, l);
    if (uCaster && ndl <= 0.0)
        return 1.0; // a caster's faces turned away from the light lie in its own shadow
    float texel = uShadowTexel[i].x * (uShadowTexel[i].y > 0.5 ? dist : 1.0);
    vec3 q = p + n * texel * (1.0 + 1.5 * (1.0 - abs(ndl)));
    ivec4 info = uShadowLayer[i];
    int face = 0;
    if (info.y == 6) {
        vec3 d = q - L.xyz;
        vec3 a = abs(d);
        if (a.x >= a.y && a.x >= a.z)
            face = d.x > 0.0 ? 0 : 1;
        else if (a.y >= a.z)
            face = d.y > 0.0 ? 2 : 3;
        else
            face = d.z > 0.0 ? 4 : 5;
    }
    int layer = info.x + face;
    vec4 c = uShadowMatrix[info.w + face] * vec4(q, 1.0);
    if (c.w <= 0.0)
        return 0.0;
    vec3 s = c.xyz / c.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0)
        return 0.0;
    float size = float(info.z == 0 ? textureSize(uSpotMaps, 0).x : textureSize(uOmniMaps, 0).x);
    float o = 0.5 / size;
    float lit = shadowSample(info.z, vec3(s.xy + vec2(-o, -o), s.z), float(layer))
              + shadowSample(info.z, vec3(s.xy + vec2(o, -o), s.z), float(layer))
              + shadowSample(info.z, vec3(s.xy + vec2(-o, o), s.z), float(layer))
              + shadowSample(info.z, vec3(s.xy + vec2(o, o), s.z), float(layer));
    return 1.0 - lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 v = uOrthogonal ? -uViewDirection : normalize(uEye - vWorld);

    vec3 color = uMatEmission.rgb + uSceneAmbient.rgb * uMatAmbient.rgb;
    for (int i = 0; i < uLightCount; ++i) {
        vec4 lp = uLightPosition[i];
        vec3 l;
        float attenuation = 1.0;
        if (lp.w > 0.5) {
            vec3 d = lp.xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            vec4 k = uLightAttenuation[i];
            attenuation = 1.0 / max(k.x + k.y * dist + k.z * dist * dist, 1e-4);
            vec4 spot = uLightSpot[i];
            if (spot.w >= -1.0) {
                float c = dot(-l, spot.xyz);
                attenuation *= c < spot.w ? 0.0 : (k.w > 0.0 ? pow(max(c, 0.0), k.w) : 1.0);
            }
        } else {
            l = normalize(lp.xyz);
        }
        float ndl = dot(n, l);
        vec3 contribution = uLightAmbient[i].rgb * uMatAmbient.rgb;
        if (ndl > 0.0) {
            contribution += ndl * uLightDiffuse[i].rgb * uMatDiffuse.rgb;
            float ndh = max(dot(n, normalize(l + v)), 0.0);
            float spec = uMatShininess > 0.0 ? pow(ndh, uMatShininess) : 1.0;
            contribution += spec * uLightSpecular[i].rgb * uMatSpecular.rgb;
        }
        color += attenuation * contribution;
    }
    vec4 c = vec4(clamp(color, 0.0, 1.0), uMatDiffuse.a);

    if (uTexMode != 0) {
        vec2 uv = (uTexSphere ? sphereMap(n) : vTexCoord) * uTexTransform.xy + uTexTransform.zw;
        vec4 t = texture(uTexture, uv);
        if (uTexMode == 1)
            c.rgb = mix(c.rgb, t.rgb, t.a);
        else if (uTexMode == 2)
            c *= t;
        else if (uTexMode == 3)
            c = vec4(c.rgb * (vec3(1.0) - t.rgb), c.a * t.a);
        else
            c = t;
    }
    if (uLayerMode != 0) {
        vec2 uv = (uLayerSphere ? sphereMap(n) : vTexCoord) * uLayerTransform.xy + uLayerTransform.zw;
        vec4 t = texture(uLayer, uv);
        if (uLayerMode == 1)
            c.rgb = min(c.rgb + t.rgb * t.a, vec3(1.0));
        else if (uLayerMode == 2)
            c.rgb *= vec3(1.0) - t.rgb;
        else
            c.rgb *= t.rgb;
    }
    for (int i = 0; i < uShadowCount; ++i) {
        float s = shadowFactor(i, vWorld, n);
        c.rgb = mix(c.rgb, uDarkening.rgb, uDarkening.a * s);
    }
    if (uDiscardClear && c.a <= 0.0)
        discard;
    fragColor = c;
}
)";

const char* const depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelLight;
void main() { gl_Position = uModelLight * vec4(aPosition, 1.0); }
)";

const char* const depthFragment = R"(#version 330 core
void main() {}
)";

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
