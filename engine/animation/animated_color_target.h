#pragma once
// Implemented by components that show a colour a clip can animate (the mesh renderer's material colour).
#include "engine/scene/math.h"

namespace engine {

class AnimatedColorTarget {
public:
    virtual ~AnimatedColorTarget() = default;
    /// Called in the animation phase with the sampled (and blended) colour of a clip's "color" track.
    virtual void setAnimatedColor(const Color& color) = 0;
};

}  // namespace engine
