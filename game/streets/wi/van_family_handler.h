#pragma once
// VanFamilyHandler: what the two ice-cream van components share. A van is a body, a row of blinking roof
// lights and an ice-cream cone. A hit light flies off the roof in an arc and is gone for good after 2 s; when
// a cone is hit every light drops into the roof, switches on and rises back into place. The cone sways round
// and, once hit, swings about and is gone in 0.5 s. VanHandler and ConeHandler differ only in what a hit does.
#include <span>

#include "engine/render/material.h"
#include "engine/scene/math.h"
#include "game/core/timer_count.h"
#include "game/streets/wi_scoring_objects.h"

namespace game {

class VanFamilyHandler : public WiScoringObjects {
public:
    VanFamilyHandler() { pauseCountdowns({&DisablingTimer, &DestroyingTimer}); }
    enum class VANTYPE : int { LIGHT = 0, VAN = 1, CONE = 2 };
    friend std::span<const char* const> enumNames(VANTYPE) {
        static constexpr const char* k[] = {"LIGHT", "VAN", "CONE"};
        return k;
    }

    engine::Ref<engine::SceneObject> mytransform;
    engine::Material _GlowMaterial, _NormalMaterial;  ///< light: the two looks of blinking
    float _fdelayTime = 0.5f;  ///< light: s before the first blink
    float _fVelocity = 8;      ///< light: launch speed of the flight, units per second
    float _fRange = 4;         ///< light: how far the flight carries it sideways
    float _fAngle = 45;        ///< light: launch angle, degrees
    int _ncountIndex = 0;      ///< blinks so far
    float mfX = 0;             ///< light: distance flown
    engine::Vec3 _InitialPos{0, 0, 0};  ///< local start position
    VANTYPE _VanType = VANTYPE::LIGHT;
    TimerCount DisablingTimer, DestroyingTimer;

    /// Light: drops by its own height, switches on and blinks again, then rises back into place.
    void vanResetEvent();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

protected:
    /// Seconds between blinks after the first (VanHandler 0.7 s, ConeHandler its delay each time).
    virtual float blinkInterval() const = 0;
    /// The parts every hit is made of.
    void flyOff(bool direct, engine::Vec3 at);    ///< light hit: flight, effects, gone in 2 s, chain step
    void bodyHit(engine::Vec3 at);                ///< van body hit: effect and a livelier sway
    void coneHit(bool direct);                    ///< cone hit: swing, gone in 0.5 s, every light back on
    void releaseConeBonus(BONUSAMOUNTTYPE upper); ///< the two rewards out of the cone
    bool stepGuard_ = false;  // the step guard (mbISHitted / mbIsHitted)

private:
    void blink();
    void stepLight(float dt);
    float now() const;
    float mfConeYaw_ = 0;     // cone: yaw, degrees, kept in 0..360 (the euler angles of a pose need not be)
    float nextBlinkAt_ = -1;  // game time of the next blink; < 0: not blinking
    bool listed_ = false;     // on the street's reset list
};

}  // namespace game
