// GLSL 3.30 sources. Textures are stored with their top row first, so every shader samples at (u, 1 - v) to
// keep v = 0 at the bottom of a picture.
#include "engine/render/gl_program.h"

namespace engine::gl_shaders {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iN0;
layout(location = 8) in vec4 iN1;
layout(location = 9) in vec4 iN2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvST;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iN0.xyz, iN1.xyz, iN2.xyz) * aNormal;
    vUv = aUv * iUvST.xy + iUvST.zw;
    vColor = iColor;
    vShadow = uShadowMatrix * w;
    gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uShadows;
uniform int uDoubleSided;
uniform vec3 uLightDir;      // towards the sun
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform int uPointCount;
uniform vec4 uPointPos[4];   // xyz position, w range
uniform vec3 uPointColor[4];
uniform vec3 uCamPos;
uniform vec4 uFog;           // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;

float shadowAt(vec3 p, float bias) {
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

float sunShadow(float ndl) {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.0025, 0.0006, clamp(ndl, 0.0, 1.0));
    vec2 t = uShadowTexel;
    float s = shadowAt(p + vec3(-t.x, -t.y, 0.0), bias) + shadowAt(p + vec3(t.x, -t.y, 0.0), bias)
            + shadowAt(p + vec3(-t.x, t.y, 0.0), bias) + shadowAt(p + vec3(t.x, t.y, 0.0), bias);
    return s * 0.25;
}

void main() {
    vec4 base = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
    vec3 color = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (uDoubleSided == 1 && !gl_FrontFacing) n = -n;
        float ndl = dot(n, uLightDir);
        float lit = max(ndl, 0.0);
        if (uShadows == 1 && ndl > 0.0) lit *= 1.0 - uShadowStrength * (1.0 - sunShadow(ndl));
        vec3 light = mix(uGround, uSky, n.y * 0.5 + 0.5) + uLightColor * lit;
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPos[i].xyz - vWorld;
            float dist = length(d);
            float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
        }
        color *= light;
    }
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec3 uCamPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

}  // namespace engine::gl_shaders
