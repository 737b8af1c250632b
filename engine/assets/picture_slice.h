#pragma once
// Nine-slice pictures. A big panel or button is mostly a flat fill between rounded borders, so the content build
// keeps only its corners, its edges and a few texels of its uniform middle (the compact texture); the manifest
// records the whole picture's size and borders. The picture keeps its whole size for layouts and draws exactly as
// the whole picture stretched over the same rectangle would (engine/render/sliced_quads.h).
#include <algorithm>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

/// Texels of the uniform middle a compact texture keeps across and down (the content build keeps the same).
inline constexpr int kSliceMiddleTexels = 4;

struct PictureSlice {
    int width = 0, height = 0;                     ///< the whole picture, pixels
    int left = 0, top = 0, right = 0, bottom = 0;  ///< borders kept whole, pixels (top: the first rows of the PNG)
    /// Middle texels kept across (down); 0 when the borders fill that side, which then stretches as a whole.
    int middleWidth() const { return std::clamp(width - left - right, 0, kSliceMiddleTexels); }
    int middleHeight() const { return std::clamp(height - top - bottom, 0, kSliceMiddleTexels); }
    /// The compact texture's size.
    int compactWidth() const { return left + middleWidth() + right; }
    int compactHeight() const { return top + middleHeight() + bottom; }
};

/// The "slices" of a content manifest by texture name ({"<name>": {"width": W, "height": H, "slice": [l, t, r, b]}});
/// empty when it has none. Throws LoadError naming `file` and the entry when one is not a picture's slice.
std::unordered_map<std::string, PictureSlice> readPictureSlices(const nlohmann::json& manifest, const std::string& file);

}  // namespace engine
