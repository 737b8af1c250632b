#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderScale::setScreenHeight(int pixels) {
    floor_ = pixels > 0 ? std::clamp(float(kMinRows) / float(pixels), kLowest, kMin) : kMin;
    ceiling_ = pixels > kMaxRows ? std::max(floor_, float(kMaxRows) / float(pixels)) : 1.f;
    if (automatic() && !started_ && pixels > 0) scale_ = ceiling_;
    if (pixels > 0) started_ = true;
    if (automatic()) scale_ = std::clamp(scale_, floor_, ceiling_);
}

void RenderScale::setFixed(float scale) {
    fixed_ = scale <= 0.f ? 0.f : std::clamp(scale, floor_, 1.f);
    if (fixed_ > 0.f) scale_ = fixed_;
    average_ = 0.0;
    sinceChange_ = 0;
    slowRun_ = 0;
}

float RenderScale::update(double busySeconds, int targetFps) {
    if (!automatic()) return scale_;
    if (busySeconds <= 0.0) return scale_;
    const double budget = 1.0 / double(targetFps > 0 ? targetFps : 60);
    // A running average of bounded samples, and a run of slow frames in a row: one slow frame (a texture upload,
    // a new street) does not blur the picture.
    const double sample = std::min(busySeconds, budget * 4.0);
    // Since the last change of scale the average is the plain mean of this scale's frames (so a change shows at
    // once, with nothing of the old size's cost in it), then a running average.
    sinceChange_ = std::min(sinceChange_ + 1, 1 << 20);
    if (sinceChange_ == 1) return scale_;  // the first frame at a new size makes its picture: not counted
    const int counted = sinceChange_ - 1;
    average_ = counted == 1 ? sample : average_ + (sample - average_) / double(std::min(counted, 10));
    slowRun_ = busySeconds > budget * 1.05 ? slowRun_ + 1 : 0;
    constexpr int kSettle = 9;    // frames at a new scale (the first not counted) before its cost is trusted
    constexpr int kRoomy = 120;   // frames with room to spare before trying a larger picture
    constexpr int kSlowRun = 8;   // slow frames in a row before the picture shrinks
    if (sinceChange_ >= kSettle && slowRun_ >= kSlowRun && average_ > budget * 1.05 && scale_ > floor_) {
        // The scene's cost grows with its pixels (scale squared): aim a little under the budget, to the nearest
        // twentieth (rounding down as well as aiming under would land a step lower than needed).
        const double wanted = double(scale_) * std::sqrt(budget * 0.85 / average_);
        const float next = std::clamp(std::round(float(wanted) * 20.f) / 20.f, floor_, scale_ - 0.05f);
        scale_ = std::max(floor_, next);
        sinceChange_ = 0;
    } else if (sinceChange_ >= kRoomy && average_ < budget * 0.6 && scale_ < ceiling_) {
        scale_ = std::min(ceiling_, scale_ + 0.1f);
        sinceChange_ = 0;
    }
    return scale_;
}

}  // namespace engine
