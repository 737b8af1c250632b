#pragma once
// The direction of an easing curve, and the choice of easing wrapper in GUI item settings.
#include <span>

namespace game {

enum class EaseType { EaseIn = 0, EaseOut = 1, EaseInOut = 2 };

/// GUI items map EaseNone to no motion (the end state at once), EaseCubic, EaseExponential and EaseElastic to
/// their wrappers, and every other value (EaseNormal) to the linear CEaseNone.
enum class EaseActionType { EaseNone = 0, EaseNormal = 1, EaseCubic = 2, EaseExponential = 3, EaseElastic = 4 };

/// Names of the values in data files.
std::span<const char* const> enumNames(EaseType);
std::span<const char* const> enumNames(EaseActionType);

}  // namespace game
