#pragma once
// The layout rules of the screens: everything is authored for a 735 x 550 reference screen. Pixel rectangles
// scale by the viewport ratio (the uniform scale that fits the reference into the screen), and positions of
// animated items are corrected against a 4:3 reference aspect: on wider screens horizontal positions and scales
// are pulled towards the vertical centre line, on narrower ones (a phone held upright) vertical positions are
// pulled towards the horizontal centre line, so the arrangement keeps its shape and stays on the screen.
#include <span>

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
/// The edge of the screen an item keeps to on a screen taller than the 4:3 arrangement (a phone held upright):
/// None keeps it in the arrangement, pulled towards the centre line with everything else; Top and Bottom keep
/// its distance from that edge in proportion instead, so a bar at the top stays at the top.
enum class ScreenEdge { None = 0, Top = 1, Bottom = 2 };
std::span<const char* const> enumNames(ScreenEdge);
/// A viewport y fitted by the vertical multiplier m, for an item kept to `edge` (m is 1 on landscape screens,
/// where every item is placed as alignedY places it).
inline float edgeAlignedY(float y, float m, ScreenEdge edge) {
    // A 4:3 screen measures a hair off 1: only a screen really taller than the arrangement moves edge items.
    if (m >= 1.f - 1e-6f) return alignedY(y, m);
    switch (edge) {
    case ScreenEdge::Top: return 1.f - m * (1.f - y);
    case ScreenEdge::Bottom: return m * y;
    case ScreenEdge::None: break;
    }
    return alignedY(y, m);
}
/// A rectangle with all four values scaled by the ratio.
inline engine::Rect scaledRect(const engine::Rect& r, float ratio) {
    return {r.x * ratio, r.y * ratio, r.width * ratio, r.height * ratio};
}

}  // namespace game
