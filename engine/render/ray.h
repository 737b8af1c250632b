#pragma once
// A half-line in world space (screen picking, physics casts).
#include "engine/scene/math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0, 0, 1};  ///< unit length
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
