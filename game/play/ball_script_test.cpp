/*
 * Moves one ball through its life: two straight lines placed by hand in the fixed step, then free
 * flight under physics once it is struck. _bReflet selects the first line, pitchHere() closes it
 * and fixes where the second begins, and _bHitted stops the second so that the rigidbody owns the
 * motion. Touching the bat reports to the game manager and starts a life timer, which
 * fixedUpdate() polls whichever stage the ball is in. Reaching the end of the second line or
 * running out of time leads to destoryBall(), while a replay, next level or quit removes the ball
 * directly.
 */
#include "game/play/ball_script_test.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/play/bowler_controller.h"
#include "game/play/linear_relation.h"
#include "game/play/player_anim_controll.h"
#include "game/play/power_up_controller.h"

namespace game {

ENGINE_COMPONENT(BallScriptTest);

namespace {
// Kept as a string: it is asked for on every bounce.
const std::string kBounceSound = "April 1-Cricket sfx- -Ball bounce on the ground";
}

void BallScriptTest::fields(engine::Fields& f) {
    f("_fSpeed", _fSpeed);
    f("BallSpeedToThrow", BallSpeedToThrow);
    f("_gParticleWhileHitting", _gParticleWhileHitting);
    f("_vPositionToReach", _vPositionToReach);
    f("_fBallLifeSpan", _fBallLifeSpan);
    f("_tPitch", _tPitch);
    f("mbIsSpliiterBall", mbIsSpliiterBall);
    f("BallSlowMovementMul", BallSlowMovementMul);
    f("mStrBatHitSound", mStrBatHitSound, engine::AssetKind::Sound);
}

float BallScriptTest::LinearRelationValue(float initXValue, float initYValue, float finalXValue, float finalYValue,
                                          float CurrentXValue) {
    // The namespace must be spelled out: the bare name would find this member first and recurse
    // without end.
    return game::LinearRelationValue(initXValue, initYValue, finalXValue, finalYValue, CurrentXValue);
}

GameManager* BallScriptTest::gm() const {
    if (GameManager* g = _sGameManager.get()) return g;
    return GameManager::instance.get();
}

engine::Rigidbody* BallScriptTest::body() const { return getComponent<engine::Rigidbody>(); }

// ---- creation and events ----

void BallScriptTest::awake() {
    // Scoring objects know a ball by its copy's name ("BallTest(Clone)"), however the copy was made.
    const std::string& n = object().name();
    static constexpr std::string_view kCopy = "(Clone)";
    // The length is tested first because the unsigned subtraction would wrap for a name shorter
    // than the suffix. A name that already ends in it is left alone, so it is never doubled.
    if (n.size() < kCopy.size() || n.compare(n.size() - kCopy.size(), kCopy.size(), kCopy) != 0)
        object().setName(n + std::string(kCopy));
}

void BallScriptTest::start() {
    subscribe(true);
    _initialBallPos = transform().position();
    _sGameManager = GameManager::instance;
    if (GameManager* g = gm()) {
        sPowerUpController = g->sPowerUpController;
        // The splitter flag must be set before start() runs, or the extra ball is counted as a
        // bowled one.
        if (!mbIsSpliiterBall) {
            // A ball counts as bowled from the moment it exists.
            g->_BallThrownCount += 1;
            g->RemainingBallCalculation();
        }
        if (g->DoBoostAnimations) BallSlowMovementMul = 2.5f;
    }
}

void BallScriptTest::onDestroy() { subscribe(false); }

void BallScriptTest::subscribe(bool on) {
    // Makes repeated calls harmless: destoryBall() and Replay() both unsubscribe, and onDestroy()
    // does so again afterwards.
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent pause = GameEvent::bind(this, &BallScriptTest::Pause);
    const GameEvent resume = GameEvent::bind(this, &BallScriptTest::Resume);
    const GameEvent replay = GameEvent::bind(this, &BallScriptTest::Replay);
    setSubscriptions(on, {
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::GameNextLevel, replay},
        {EventManager::Quit, replay},
    });
}

// ---- flight ----

void BallScriptTest::fixedUpdate() {
    const float dt = static_cast<float>(time().delta());
    engine::Transform& t = transform();

    // First line: from the hand down to the pitching point.
    if (_bReflet) {
        const engine::Vec3 from = _initialBallPos;
        // BallSpeedToThrow is the speed of the height alone; x and z follow in proportion. From
        // height 2 to a pitch at 0, a ball at 1.5 has covered (1.5 - 2) / (0 - 2) = 0.25 of the
        // way, so x and z are a quarter along too.
        const float y = engine::moveTowards(t.position().y, _tPitch.y, BallSpeedToThrow * dt);
        mvTempPos = _tPitch;
        // With no height difference there is nothing to divide by, so mvTempPos keeps the pitch
        // itself and the ball gets there in one step.
        if (std::fabs(_tPitch.y - from.y) > 1e-6f) {
            mvTempPos.x = from.x + (_tPitch.x - from.x) / (_tPitch.y - from.y) * (y - from.y);
            mvTempPos.z = from.z + (_tPitch.z - from.z) / (_tPitch.y - from.y) * (y - from.y);
            mvTempPos.y = y;
        }
        t.setPosition(mvTempPos);
        if (engine::samePosition(mvTempPos, _tPitch)) {
            SoundManager::Instance(*this).PlaySFX(kBounceSound);
            // This clears _bReflet, so the second line takes its first step within this same fixed
            // step.
            pitchHere();
        }
    }

    // Second line: from the pitch on past the batsman. x and z follow the height of the step before.
    if (!_bReflet && !_bHitted) {
        const engine::Vec3 from = _vInitialBallPositions, to = _vPositionToReach;
        const float prevY = t.position().y;
        mvTempPos.y = engine::moveTowards(prevY, to.y, _fSpeed * dt);
        // Since x and z use prevY, they reach their end values only once the previous height was
        // already to.y; the arrival test below therefore normally passes one step after the height
        // arrives.
        mvTempPos.x = LinearRelationValue(from.y, from.x, to.y, to.x, prevY);
        mvTempPos.z = LinearRelationValue(from.y, from.z, to.y, to.z, prevY);
        if (std::fabs(to.y - from.y) <= 1e-6f) mvTempPos = to;
        t.setPosition(mvTempPos);

        // Slows towards the bat, then quickens past it.
        const float z = mvTempPos.z, m = BallSlowMovementMul;
        // The new speed applies from the next step, and outside these two bands it stays as it
        // was. As z falls from 8.6 through 6.5 to 5, m = 1 gives 3, 2, 3, while the 2.5 set in
        // start() for boost animations gives 3, 5, 7.5.
        if (z >= 6.5f && z < 8.6f) _fSpeed = LinearRelationValue(8.6f, 3.f, 6.5f, 2.f * m, z);
        else if (z >= 5.f && z < 6.5f) _fSpeed = LinearRelationValue(6.5f, 2.f * m, 5.f, 3.f * m, z);

        if (engine::samePosition(mvTempPos, to)) {
            destoryBall();  // got past the batsman untouched
            return;
        }
    }

    if (_BallLifeTime.IsTimerFinished(static_cast<float>(time().time()))) destoryBall();
}

void BallScriptTest::pitchHere() {
    _bReflet = false;
    // Takes the actual position rather than _tPitch, because a ground collision can end the first
    // line early and the second must continue without a jump.
    _vInitialBallPositions = transform().position();
    if (engine::Rigidbody* rb = body()) rb->setKinematic(true);
}

void BallScriptTest::onCollisionEnter(const engine::Collision& c) {
    if (_bReflet && c.object && c.object->name() == "Ground") pitchHere();
}

void BallScriptTest::onTriggerEnter(engine::Collider& other) {
    if (mbIsSpliiterBall || destroyed() || object().destroyRequested()) return;
    if (!other.object().compareTag("Bat")) return;
    if (GameManager* g = gm()) {
        // The swinging batsman hears of the contact first, so a stroke that met the ball is never a miss.
        if (PlayerAnimControll* batsman = g->_sPlayerAnimControll.get()) batsman->BallMetBat();
        g->hitBall();
    }
    // Even an unswung bat ends the ball's life soon.
    if (!object().destroyRequested()) setLifeTimeForBall();
}

void BallScriptTest::setLifeTimeForBall() { _BallLifeTime.StartTimer(static_cast<float>(time().time()), _fBallLifeSpan); }

// ---- the stroke and the splitter ----

void BallScriptTest::HittedByBat() {
    if (engine::Rigidbody* rb = body()) rb->setKinematic(false);
    if (!mStrBatHitSound.empty()) SoundManager::Instance(*this).PlaySFX(mStrBatHitSound);
    if (!_gParticleWhileHitting.empty())
        scene().instantiate(_gParticleWhileHitting.name, transform().position(), engine::Quat{1, 0, 0, 0});
    _bHitted = true;
    GameManager* g = gm();
    if (!g) return;
    engine::SceneObject* marker = g->_tswipeEndPos.get();
    BowlerController* bowler = g->_sBowlerController.get();
    if (!marker || !bowler) return;
    // An end marker at x = -20 calls animation 1, one at 0 calls animation 0, and one at 5 or
    // beyond calls none.
    const float x = marker->transform().position().x;
    if (x < -15.f) bowler->CallViewingAnimation(1);
    else if (x < 5.f) bowler->CallViewingAnimation(0);
}

// With these flags neither hand-moved line runs and bat contact is ignored.
void BallScriptTest::SetForSplitterPower() {
    _bReflet = false;
    _bHitted = true;
    mbIsSpliiterBall = true;
}

// ---- removal, pause ----

void BallScriptTest::destoryBall() {
    subscribe(false);
    if (object().destroyRequested()) return;
    POWERUPTYPE type = POWERUPTYPE::NOTHING;
    PowerUpController* power = sPowerUpController.get();
    if (power) type = power->ePowerUpType;
    else if (GameManager* g = gm()) type = g->SetPowerUpType();
    // A bomb ball is handed to the controller instead of being destroyed here; without a
    // controller even a BOMB type ends in plain removal.
    if (type == POWERUPTYPE::BOMB && power) power->BOMBPOWERHITTED(transform());
    else scene().destroy(object());
}

void BallScriptTest::Pause() {
    // Only a ball in free flight carries physics velocity worth keeping; a bowled ball is moved by hand.
    if (engine::Rigidbody* rb = body(); rb && !rb->isKinematic()) {
        const engine::Vec3 v = rb->velocity();
        if (glm::length(v) != 0.f) {
            // The velocity is saved before the body turns kinematic, and the flag tells Resume()
            // that this ball was frozen here.
            mVBallCurrentVelocity = v;
            rb->setKinematic(true);
            IsPausedAfterHitting = true;
        }
    }
    _BallLifeTime.Hold(static_cast<float>(time().time()));
    setEnabled(false);
}

void BallScriptTest::Resume() {
    _BallLifeTime.Release(static_cast<float>(time().time()));
    if (IsPausedAfterHitting) {
        IsPausedAfterHitting = false;
        if (engine::Rigidbody* rb = body()) {
            // The body must be dynamic again before it is given its velocity. A ball still on its
            // bowled lines skips this and stays kinematic.
            rb->setKinematic(false);
            rb->setVelocity(mVBallCurrentVelocity);
        }
    }
    setEnabled(true);
}

void BallScriptTest::Replay() {
    subscribe(false);
    // Bypasses destoryBall(), so an armed bomb does not go off when the level is reset or left.
    if (!object().destroyRequested()) scene().destroy(object());
}

}  // namespace game
