#pragma once
// Lighting state shared by the passes of one frame of the GL renderer (internal to renderer_gl33*.cpp).
#include "engine/render/renderer_gl33.h"

namespace engine {

struct RendererGl33::Frame {
    Vec3 lightDir{0.3f, 0.8f, -0.5f};  // towards the sun
    Vec3 lightColor{0.f};
    Vec3 sky{0.5f}, ground{0.3f};
    bool shadows = false;
    float shadowStrength = 0.f;
    Mat4 shadowMatrix{1.f};
    int pointCount = 0;
    Vec4 pointPos[4];
    Vec3 pointColor[4];
    bool fog = false;
    Vec4 fogParams{0.f};
    Vec3 fogColor{0.f};
    Vec3 eye{0.f};
};

}  // namespace engine
