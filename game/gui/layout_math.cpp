/*
 * Computes how the authored layout fits a given screen, as pure functions of the sizes. A size of
 * zero or less returns the defaults, which also avoids dividing by zero.
 */
#include "game/gui/layout_math.h"

namespace game {

ViewportFit fitReference(float W, float H, float refWidth, float refHeight) {
    ViewportFit fit;
    if (W <= 0.f || H <= 0.f || refWidth <= 0.f || refHeight <= 0.f) return fit;  // minimised window: keep 1
    fit.ratio = W / refWidth;
    // The smaller of the two scales wins. For 1470 x 550 they are 2 and 1, so the ratio is 1, w is
    // 0.5 and the rectangle starts at x = 0.25.
    if (W / refWidth > H / refHeight) {
        fit.isTooWide = true;
        fit.ratio = H / refHeight;
        float w = refWidth * fit.ratio / W;
        fit.rect = {(1.f - w) * 0.5f, 0.f, w, 1.f};
    } else {
        float h = refHeight * fit.ratio / H;
        fit.rect = {0.f, (1.f - h) * 0.5f, 1.f, h};
    }
    return fit;
}

std::span<const char* const> enumNames(ScreenEdge) {
    static constexpr const char* k[] = {"None", "Top", "Bottom"};
    return k;
}

AspectFit aspectFit(float W, float H) {
    AspectFit fit;
    if (W <= 0.f || H <= 0.f) return fit;  // minimised window: keep the authored layout
    // Only one axis is reduced: a square screen gives m = 1.333, so x stays 1 and y becomes 0.75.
    const float m = kReferenceAspect / (W / H);
    if (m < 1.f) fit.x = m;
    else fit.y = 1.f / m;
    return fit;
}

}  // namespace game
