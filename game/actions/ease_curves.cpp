/*
 * Computes the easing curves and lists the enum names. The name tables follow the numeric order of
 * the enum values, so a new value needs its name at the same position.
 */
#include "game/actions/ease_curves.h"

#include <cmath>

namespace game {

namespace {
const char* const kEaseTypeNames[] = {"EaseIn", "EaseOut", "EaseInOut"};
const char* const kEaseActionTypeNames[] = {"EaseNone", "EaseNormal", "EaseCubic", "EaseExponential", "EaseElastic"};

float pow2(float x) { return std::exp2(x); }
}  // namespace

std::span<const char* const> enumNames(EaseType) { return kEaseTypeNames; }
std::span<const char* const> enumNames(EaseActionType) { return kEaseActionTypeNames; }

float easeCubicCurve(EaseType type, float r, float durationSeconds, float previous) {
    const float d = durationSeconds;
    const float p = 1.f / d;
    switch (type) {
    case EaseType::EaseIn: return std::pow(r, p);
    case EaseType::EaseOut: return std::pow(r, d);
    case EaseType::EaseInOut:
        // Two mirrored halves meeting at 0.5. With D = 0.5 the exponent is 2, so r = 0.25 gives
        // 0.125 and r = 0.75 gives 0.875.
        if (r <= 0.5f) return 0.5f * std::pow(2.f * r, p);
        return 1.f - 0.5f * std::pow(2.f - 2.f * r, p);
    }
    return previous;
}

float easeExponentialCurve(EaseType type, float r, float previous) {
    switch (type) {
    // Without the special case r = 0 would give 2^-10 - 0.001, slightly below zero.
    case EaseType::EaseIn: return r == 0.f ? 0.f : pow2(10.f * (r - 1.f)) - 0.001f;
    // At r = 1 the formula alone would stop at about 0.999.
    case EaseType::EaseOut: return r == 1.f ? 1.f : 1.f - pow2(-10.f * r);
    case EaseType::EaseInOut: {
        float s = 2.f * r;
        if (s <= 1.f) return 0.5f * pow2(10.f * (s - 1.f));
        return 0.5f * (2.f - pow2(-10.f * (s - 1.f)));
    }
    }
    return previous;
}

float easeElasticCurve(EaseType type, float r, float period, float previous) {
    const float P = period;
    if (type != EaseType::EaseIn && type != EaseType::EaseOut && type != EaseType::EaseInOut) return previous;
    // The sine terms do not land exactly on 0 and 1 at the ends, so these are returned directly.
    if (r == 0.f || r == 1.f) return r;
    switch (type) {
    case EaseType::EaseIn: return -pow2(10.f * (r - 1.f)) * std::sin((r - 1.f - P / 4.f) * kEaseTau / P);
    case EaseType::EaseOut: return pow2(-10.f * r) * std::sin((r - P / 4.f) * kEaseTau / P) + 1.f;
    case EaseType::EaseInOut: {
        // Maps r from 0..1 to -1..1, so the halves join at s = 0, where both give 0.5.
        float s = 2.f * r - 1.f;
        if (s < 0.f) return -0.5f * pow2(10.f * s) * std::sin((s - P / 4.f) * kEaseTau / P);
        return pow2(-10.f * s) * std::sin((s - P / 4.f) * kEaseTau / P) * 0.5f + 1.f;
    }
    }
    return previous;
}

}  // namespace game
