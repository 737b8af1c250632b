#pragma once
// Easing curves for tweens: map a time fraction 0..1 to a progress fraction 0..1 (0 and 1 stay fixed).
#include <span>

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, InCubic, OutCubic, InOutCubic };
std::span<const char* const> enumNames(Ease);

/// The eased fraction of `t` (clamped to 0..1 first).
float applyEase(Ease ease, float t);

}  // namespace engine
