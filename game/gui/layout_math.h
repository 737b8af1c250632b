#pragma once
// The layout rules of the screens: everything is authored for a 735 x 550 reference screen. Pixel rectangles
// scale by the viewport ratio (the uniform scale that fits the reference into the screen), and positions of
// animated items are corrected against a 4:3 reference aspect: on wider screens horizontal positions and scales
// are pulled towards the vertical centre line, on narrower ones (a phone held upright) vertical positions are
// pulled towards the horizontal centre line, so the arrangement keeps its shape and stays on the screen.
#include "engine/scene/math.h"

namespace game {

inline constexpr float kReferenceWidth = 735.f;
inline constexpr float kReferenceHeight = 550.f;
/// The reference aspect of item animations and scroll knobs (4:3).
inline constexpr float kReferenceAspect = 1.3333334f;

/// How the reference screen fits a W x H screen.
struct ViewportFit {
    /// Pixels per reference pixel.
    float ratio = 1.f;
    /// The screen is relatively wider than the reference (pillarbox); otherwise letterbox.
    bool isTooWide = false;
    /// The fitted reference area in viewport units, centred.
    engine::Rect rect{0, 0, 1, 1};
};

ViewportFit fitReference(float screenWidth, float screenHeight, float refWidth = kReferenceWidth,
                         float refHeight = kReferenceHeight);

/// The 4:3 arrangement fitted to a W x H screen, as multipliers about the centre lines (each at most 1).
struct AspectFit {
    /// 1.3333334 / (W / H) on screens wider than 4:3 (0.75 on 16:9), else 1.
    float x = 1.f;
    /// (W / H) / 1.3333334 on screens narrower than 4:3 (0.5 on a 3:2 portrait screen), else 1.
    float y = 1.f;
};
AspectFit aspectFit(float screenWidth, float screenHeight);
/// A viewport x pulled towards the centre line: m (x - 0.5) + 0.5.
inline float alignedX(float x, float multiplier) { return multiplier * (x - 0.5f) + 0.5f; }
/// A viewport y pulled towards the centre line the same way.
inline float alignedY(float y, float multiplier) { return multiplier * (y - 0.5f) + 0.5f; }
/// A rectangle with all four values scaled by the ratio.
inline engine::Rect scaledRect(const engine::Rect& r, float ratio) {
    return {r.x * ratio, r.y * ratio, r.width * ratio, r.height * ratio};
}

}  // namespace game
