#pragma once
// BonusObjectHandler: a collectable in the street (score token, extra balls, multiplier, bomb or splitter
// power-up, parachute, kite, Holi colour, lantern). It sits on the first child of a bonus object; the outer
// object is what the bonus creator copies and places. Its kind (BONUSAMOUNTTYPE) decides its look, points and
// grant; its type (ObjType) how it moves, how long it lives and how it ends. Hit at most once.
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/timer_count.h"
#include "game/streets/bonus/bonus_grant.h"
#include "game/streets/bonus/bonus_types.h"
#include "game/streets/scoring_objects_utiliser.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class LevelsHandler;

class BonusObjectHandler : public ScoringObjectsUtiliser {
public:
    ObjType _eObjType = ObjType::_floating;
    engine::Vec3 _targetPos{0, 0, 0};  ///< world position the object aims at
    BONUSPROPERTIES _cBONUSPROPERTIES;
    eSecondaryBonusAnimType _SecondaryBonusAnimType = eSecondaryBonusAnimType::Rotating;
    engine::Material _dullMaterial, _normalMaterial;  ///< the two looks of blinking
    float _SpeedToAnimateForSecondaryObjects = 0;      ///< secondary motion, units or degrees per second
    float _movingSpeed = 15;       ///< bobbing speed (x 1/5 units per second) and spin (x 2 degrees per step)
    float mLifeTime = 7;           ///< s of life before blinking
    float _fdestroyingTime = 4;    ///< s of blinking before removal
    bool _bRotateThis = false;     ///< floating: spin while waiting
    int _dirTomove = 1;            ///< bobbing direction, +1 or -1
    int _countIndex = 0;           ///< blink counter
    engine::Ref<LevelsHandler> sLevelsHandler;
    TimerCount LifeTimeTimer, DestroyingTimer;
    engine::Vec3 mFinalScaleToReach{1, 1, 1}, mInitialAngle{0, 0, 0};  ///< level bonus appearance
    engine::Ref<engine::SceneObject> tParentTransform;  ///< the outer object
    float mSpeedToScale = 2;     ///< scale units per second while a level bonus grows in
    float mSpeedToRotate = 4000; ///< degrees per second of its appearance spin
    bool mbIsCollidedThis = false;  ///< set by the first hit, never cleared
    engine::Vec3 Temp_Target_Pos{0, 0, 0}, mvTempPos{0, 0, 0}, mvTempAngles{0, 0, 0};
    /// Floating objects released away from their target fly there at this speed (units per second); 0 leaves
    /// them where they were released. Street rewards rely on it: the ship's cannon shots are released far above
    /// the camera's view and land on the deck, and the chimney throws its rewards out to four slots.
    float mfSpeedToReachTarget = 0;
    std::string mStrCollectSound;  ///< clip played when collected; empty: none

    /// The handler of a bonus object: on the outer object's first child (or on the object itself).
    static BonusObjectHandler* of(engine::SceneObject& outer);

    // ---- set up by the bonus creator before the object starts ----
    /// A street reward aiming at `target`; `speed` other than 0 makes it spin in place (setSpeed).
    void prepareStreetReward(engine::Vec3 target, BONUSAMOUNTTYPE kind, const BONUSELEMENTS* elements, float speed);
    /// A level collectable at `target` living `lifeTime` s; bomb and splitter kinds become power-up objects.
    void prepareLevelBonus(engine::Vec3 target, BONUSAMOUNTTYPE kind, const BONUSELEMENTS* elements, float lifeTime);
    /// A secondary collectable moving by `anim` at `speed`, aiming `yDiff` above where it is.
    void prepareSecondaryBonus(BONUSAMOUNTTYPE kind, const BONUSELEMENTS* elements, eSecondaryBonusAnimType anim,
                               float yDiff, float speed);
    /// Kind and look record (nullptr keeps the look it has; the kind is still set).
    void setBonusProps(BONUSAMOUNTTYPE kind, const BONUSELEMENTS* elements);

    // ---- operations ----
    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    /// Level bonuses: 85 % life, 15 % blinking; others: the whole life, then 0.1 s. Starts the life timer.
    void setLifeTime(float lifeTime);
    /// Spin at `speed`, with no life of its own.
    void setSpeed(float speed);
    void startLifeTimeTimer();
    /// Turns the object into a 1000-point token of the creator's look.
    void getRandomScore();
    void Pause();
    void Resume();
    /// Removal: unsubscribes and destroys the outer object with this one.
    void Replay();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    void applyKind();
    void goToDestroying();       // floating: life out
    void startDestroyingTime();  // level and power-up objects: life out
    void startBlinking(double period);
    void startDirectionFlip();
    engine::Routine blink(double period);
    engine::Routine flipDirection();
    void stepFloating(float dt);
    void stepLevelBonus(float dt);
    void stepSecondary(float dt);
    void bob(int axis);
    engine::Transform& outer() const;
    engine::MeshRenderer* renderer() const;
    const std::string& lookTexture() const;
    LevelsHandler* levels() const;
    float now() const;

    bool subscribed_ = false, blinking_ = false, flipping_ = false, removed_ = false;
    bool paused_ = false;
    float pausedAt_ = 0;
    std::string fallbackTexture_;
};

}  // namespace game
