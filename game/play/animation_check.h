#pragma once
// AnimationCheck: plays a street object's clip by advancing its time by hand, and speeds it up for a while
// when the object is hit (HittedThis). The increments are per frame, not per second.
#include <span>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Animation;
}

namespace game {

class AnimationCheck : public engine::Component {
public:
    enum class ACTIONTYPE : int { NONE = 0, HITTED = 1, GETTINGNORMAL = 2 };
    friend std::span<const char* const> enumNames(ACTIONTYPE) {
        static constexpr const char* k[] = {"NONE", "HITTED", "GETTINGNORMAL"};
        return k;
    }

    ACTIONTYPE eActionType = ACTIONTYPE::NONE;
    std::string _AnimationName;     ///< the clip driven
    bool mPlayContinuously = false;  ///< loop all the time (else one playthrough per hit)
    float _AnimationSpeed = 2.f;     ///< clip seconds added per frame at multiplier 1
    float _AnimationTime = 5.f;      ///< clip time at which the clip restarts
    float _SpeedToIncrease = 0.5f;   ///< multiplier gained per frame while hit
    float _SpeedToDecrease = 0.1f;   ///< multiplier lost per frame while settling
    float mAnimationMultiplier = 1.f;
    float mIncreaseValueTemp = 0.f;  ///< the clip time being driven
    float mMaxAnimMultiplier = 3.f, mMinAnimMultiplier = 1.f;
    /// Set while the match is paused: the driven clip stands at its time (not a field).
    bool mbHeld = false;

    /// Rewinds: clip time 0, speed 0, cross-faded in; the driven time restarts at 0.
    void PlayAnimation();
    /// A hit: NONE becomes HITTED; ignored otherwise.
    void HittedThis();

    void onEnable() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    engine::Animation* animation() const;
    void advance();
};

}  // namespace game
