#pragma once
// The layout rules of the screens: everything is authored for a 735 x 550 reference screen. Pixel rectangles
// scale by the viewport ratio (the uniform scale that fits the reference into the screen), and horizontal
// positions and scales of animated items are corrected against a 4:3 reference aspect, which pulls them
// towards the centre line on wider screens.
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

/// 4:3 aspect multiplier m = 1.3333334 / (W / H): 1 on 4:3, 0.75 on 16:9.
float aspectMultiplier(float screenWidth, float screenHeight);
/// A viewport x pulled towards the centre line: m (x - 0.5) + 0.5.
inline float alignedX(float x, float multiplier) { return multiplier * (x - 0.5f) + 0.5f; }
/// A rectangle with all four values scaled by the ratio.
inline engine::Rect scaledRect(const engine::Rect& r, float ratio) {
    return {r.x * ratio, r.y * ratio, r.width * ratio, r.height * ratio};
}

}  // namespace game
