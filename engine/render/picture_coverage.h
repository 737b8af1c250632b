#pragma once
// Where a picture drawn on the screen can change a pixel, worked out once when it is loaded: screen pictures are
// sampled with linear filtering and wrap around at their edges, so a sample away from every non-transparent texel
// by more than a texel is fully transparent and leaves the pixel as it was. The overlay trims each quad to that
// part (transparent margins still cost blending) and draws fully opaque pictures without blending.
#include "engine/render/image.h"
#include "engine/scene/math.h"

namespace engine {

struct PictureCoverage {
    /// The part of the picture (0..1, v = 0 at its bottom) outside which every sample is fully transparent.
    Rect uv{0, 0, 1, 1};
    bool empty = false;   ///< every texel is fully transparent: the picture draws nothing
    bool opaque = false;  ///< every texel is fully opaque: blending over the screen changes nothing
};

PictureCoverage pictureCoverage(const Image& image);
/// The same for RGBA8 pixels, rows from the top, as a decoder hands them over.
PictureCoverage pictureCoverage(const std::uint8_t* pixels, int width, int height);

/// Cuts a quad showing the part `uv` of a picture (`rect` in pixels, mapped linearly onto `uv`) down to where the
/// picture draws anything, keeping that mapping. Parts of pictures beyond its edges (uv outside 0..1) are left
/// whole. False when nothing is left to draw.
bool trimToCoverage(const PictureCoverage& coverage, Rect& rect, Rect& uv);

}  // namespace engine
