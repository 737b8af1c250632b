#pragma once
// How a nine-slice picture (engine/assets/picture_slice.h) is drawn from its compact texture: the quad that would
// show part of the whole picture is cut into up to nine quads, one a band across times one a band down. The
// borders keep the whole picture's mapping (they scale with the rectangle as before) and the middle bands sample
// only the kept middle texels, between their centres, so linear filtering never blends a border into the stretch.
// Where a border meets the middle the cut lies half a texel into the middle, so even the filtered seam matches.
#include <array>

#include "engine/assets/picture_slice.h"
#include "engine/render/image.h"
#include "engine/scene/math.h"

namespace engine {

/// One quad of a sliced draw: where on the screen, and which part of the compact texture (0..1 from its bottom-left).
struct SlicedQuad {
    Rect rect;
    Rect uv;
};

/// Cuts the draw of part `uv` of the whole picture (0..1 from its bottom-left; a flipped part has a negative size)
/// onto `rect` into quads over the compact texture that look the same. Beyond the picture's edges (uv outside
/// 0..1) the outer borders go on, which is right for the wrap of half a texel that filtering reaches, not for
/// repeating the picture. Returns how many quads were written (0 when the rectangle or the part is empty).
int slicedQuads(const PictureSlice& slice, const Rect& rect, const Rect& uv, std::array<SlicedQuad, 9>& out);

/// The whole picture again from its compact texture (RGBA8, rows from the top), for a use that cannot draw it in
/// quads (a material in the world, mipmapped): the kept middle texels repeated across the middle.
Image wholeFromCompact(const PictureSlice& slice, const std::uint8_t* compact);

}  // namespace engine
