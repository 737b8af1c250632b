#pragma once
// BallScriptTest: a bowled ball. It is moved by hand along two straight lines (down from the bowler's hand to
// the pitching point, then on past the batsman with a slowing and quickening speed profile) and removed when
// it gets past the batsman. Touching the bat's trigger asks the match controller to strike it; a struck ball
// is a free rigid body with a 2 s life. Splitter copies use the same component in free flight only.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/timer_count.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GameManager;
class PowerUpController;

class BallScriptTest : public engine::Component {
public:
    float _fSpeed = 3.5f;           ///< height units per second along the second line (the speed profile sets it)
    float BallSpeedToThrow = 3.5f;  ///< template; height units per second along the first line
    engine::TemplateRef _gParticleWhileHitting;  ///< template; effect copied where the ball is struck
    bool _bReflet = true;                        ///< still on the way to the pitching point
    engine::Vec3 _vIncomingVelocity{0, 0, 0};    ///< not used
    engine::Vec3 _vPositionToReach{-4.5f, 0.8f, 5.f};  ///< end of the second line (behind the batsman)
    engine::Vec3 _vInitialBallPositions{0, 0, 0};      ///< where the ball pitched
    float _fBallLifeSpan = 2.f;                        ///< seconds of life after touching the bat
    engine::Ref<GameManager> _sGameManager;
    engine::Vec3 _tPitch{-2.5f, -1.f, 8.f};   ///< pitching point, end of the first line
    engine::Vec3 _initialBallPos{0, 0, 0};    ///< where the ball was created
    engine::Ref<PowerUpController> sPowerUpController;
    TimerCount _BallLifeTime;
    engine::Vec3 mVBallCurrentVelocity{0, 0, 0};  ///< kept while paused in free flight
    bool mbIsSpliiterBall = false;
    bool IsPausedAfterHitting = false;
    bool _bHitted = false;  ///< struck (or a splitter copy): free flight
    engine::Vec3 mvTempPos{0, 0, 0};
    float BallSlowMovementMul = 1.4f;  ///< speed-profile multiplier; 2.5 on a slow device
    std::string mStrBatHitSound = "Bat crack";  ///< template; clip of the bat striking the ball; empty: none

    /// The stroke: the body becomes dynamic (the stroke then sets its velocity), the bat cracks, the hit effect
    /// appears and the bowler turns to watch by the aim marker's world x.
    void HittedByBat();
    /// Turns this ball into a free-flying splitter copy (not counted as bowled, ignores the bat).
    void SetForSplitterPower();
    /// Starts the 2 s life.
    void setLifeTimeForBall();
    static float LinearRelationValue(float initXValue, float initYValue, float finalXValue, float finalYValue,
                                     float CurrentXValue);
    void Pause();
    void Resume();
    void Replay();
    /// Removal: unsubscribes, then a bomb explodes through the power-up controller, anything else is destroyed.
    void destoryBall();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    void pitchHere();
    GameManager* gm() const;
    engine::Rigidbody* body() const;
    bool subscribed_ = false;
};

}  // namespace game
