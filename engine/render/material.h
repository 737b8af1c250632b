#pragma once
// How a surface looks: colour, an optional texture (by built-content name) with offset and scale, lit or
// unlit, transparent, double-sided. A plain value: each renderer holds its own.
#include <string>

#include "engine/scene/math.h"

namespace engine {

class Fields;

struct Material {
    Color color{1, 1, 1, 1};
    /// Texture name (content/textures/<name>.png or a texture set by code); empty: colour only.
    std::string texture;
    Vec2 textureOffset{0.f};
    Vec2 textureScale{1.f};
    bool lit = true;
    /// Blended by colour and texture alpha, drawn after opaque surfaces, back to front.
    bool transparent = false;
    bool doubleSided = false;

    void fields(Fields& f);
    /// Surfaces that can share one batch (colour, offset and scale travel per instance).
    bool sameBatch(const Material& o) const {
        return texture == o.texture && lit == o.lit && transparent == o.transparent && doubleSided == o.doubleSided;
    }
};

}  // namespace engine
