// GLSL 3.30 sources. Textures are stored with their top row first, so every shader samples at (u, 1 - v) to
// keep v = 0 at the bottom of a picture.
#include "engine/render/gl_program.h"

namespace engine::gl_shaders {

// The mesh program does its lighting per vertex (the street is low-poly and faceted, so a face's light is
// the same at its corners as inside it): a fragment only samples its texture, the sun's shadow where the
// surface receives one, and blends in fog by its distance. Variants are built by defines after the version
// line (kMeshShadowsDefine, kMeshTexturedDefine): a fragment pays for no shadow taps or texture it has not.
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
uniform int uLit;
uniform int uDoubleSided;
uniform vec3 uLightDir;      // towards the sun
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform int uPointCount;
uniform vec4 uPointPos[4];   // xyz position, w range
uniform vec3 uPointColor[4];
uniform vec3 uCamPos;
out vec2 vUv;
out vec3 vLight;   // the surface's colour in sky, ground and point light (as it is when unlit)
out vec3 vSun;     // what the sun adds where it is not shadowed
out float vAlpha;
out vec3 vFromEye;
out vec3 vShadow;  // shadow-map position, depth biased
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vUv = aUv * iUvST.xy + iUvST.zw;
    vec3 fromEye = w.xyz - uCamPos;
    vFromEye = fromEye;
    vec3 n = normalize(mat3(iN0.xyz, iN1.xyz, iN2.xyz) * aNormal);
    // A two-sided surface seen from behind is lit on the side the camera sees.
    if (uDoubleSided == 1 && dot(n, fromEye) > 0.0) n = -n;
    float ndl = dot(n, uLightDir);
    vec3 light = mix(uGround, uSky, n.y * 0.5 + 0.5);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - w.xyz;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
    }
    vLight = iColor.rgb * (uLit == 1 ? light : vec3(1.0));
    vSun = uLit == 1 ? iColor.rgb * uLightColor * max(ndl, 0.0) : vec3(0.0);
    vAlpha = iColor.a;
    // The light's projection is orthographic: no divide. Surfaces turned from the sun take more bias.
    vec3 shadow = (uShadowMatrix * w).xyz;
    shadow.z -= mix(0.0025, 0.0006, clamp(ndl, 0.0, 1.0));
    vShadow = shadow;
    gl_Position = uViewProj * w;
}
)";

const char* const kMeshShadowsDefine = "#define SHADOWS 1\n";
const char* const kMeshTexturedDefine = "#define TEXTURED 1\n";

const char* const kMeshFragment = R"(#version 330 core
in vec2 vUv;
in vec3 vLight;
in vec3 vSun;
in float vAlpha;
in vec3 vFromEye;
in vec3 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec4 uFog;           // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;

#ifdef SHADOWS
// How much sun reaches the fragment: one filtered tap (four texels compared and blended); the map's texels are
// large enough on the street for that to give a soft edge.
float sunShadow() {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(uShadowMap, p);
}
#endif

void main() {
#ifdef SHADOWS
    vec3 color = vLight + vSun * (1.0 - uShadowStrength * (1.0 - sunShadow()));
#else
    vec3 color = vLight + vSun;
#endif
    float alpha = vAlpha;
#ifdef TEXTURED
    vec4 tex = texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    color *= tex.rgb;
    alpha *= tex.a;
#endif
    if (uFog.z > 0.5) {
        float f = clamp((length(vFromEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, alpha);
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

// Copies a rectangle of the still casters' shadow map (uTex, read as plain depths) into the bound depth target:
// a strip of four corners made from the vertex index, so it needs no buffers.
const char* const kDepthCopyVertex = R"(#version 330 core
uniform vec4 uRect;  // 0..1 of the map: x0, y0, x1, y1
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = mix(uRect.xy, uRect.zw, corner);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kDepthCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
void main() { gl_FragDepth = texture(uTex, vUv).r; }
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

// Texts, particles and trails in the street, which fade into its fog.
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

// The screen overlay's pictures and texts: a quad has one colour (flat, so a fragment interpolates only its
// texture coordinate) and its v is turned over per corner rather than per fragment.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace engine::gl_shaders
