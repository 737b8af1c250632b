/*
 * Runs the delivery cycle as a state machine stepped in fixedUpdate: EnableBowling starts it, the
 * throw releases a ball, a one-second delay follows, and the walk-back leads into the next run-up.
 * Within the throw and the walk-back, both the bowler's position and the moment to move on come
 * from clip time, so clip speeds set the pace. playClip notes the current clip and speed, which
 * Pause and Resume need to freeze and restore it. Events of the game reach the bowler through
 * subscribe, from start until removal.
 */
#include "game/play/bowler_controller.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/play/clip_control.h"
#include "game/play/linear_relation.h"

namespace game {

ENGINE_COMPONENT(BowlerController);

namespace {
constexpr const char* kThrowing = "ThrowingAnimation";
constexpr const char* kGoingBack = "GoingBack";
}  // namespace

// Names stand in the order of the enum's values, 0 to 5, so a new state needs its name at the
// matching index.
std::span<const char* const> enumNames(BOWLINGSTATES) {
    static constexpr const char* k[] = {"INSTANTIATED", "WAITINGBEFORETHOWING", "THROWING",
                                        "WAITINGAFTERTHROWING", "GOINGBACK", "GAMEOVER"};
    return k;
}

void BowlerController::fields(engine::Fields& f) {
    f("_eBOWLINGSTATES", _eBOWLINGSTATES);
    f("BallTemplate", BallTemplate);
    f("_gBallInstantiationPoint", _gBallInstantiationPoint);
    f("_tBolwerTransform", _tBolwerTransform);
    f("IndianBolwerTexture", IndianBolwerTexture, engine::AssetKind::Texture);
    f("WIBowlerTexture", WIBowlerTexture, engine::AssetKind::Texture);
    f("SABowlerTexture", SABowlerTexture, engine::AssetKind::Texture);
    f("_BallThrowTime", _BallThrowTime);
    f("_WaitingEventTimeAfterThrowing", _WaitingEventTimeAfterThrowing);
    f("_WaitingEventTimeAfterGoingBack", _WaitingEventTimeAfterGoingBack);
    f("BowlerYPosinSA", BowlerYPosinSA);
    f("BowlerYPosinWI", BowlerYPosinWI);
    f("BowlerYPosinInd", BowlerYPosinInd);
    f("StartingPosToRun", StartingPosToRun);
    f("EndingPosToRun", EndingPosToRun);
    f("_SpeedToMove", _SpeedToMove);
    f("mfThrowingTime", mfThrowingTime);
    f("mfRunningBackTime", mfRunningBackTime);
    f("mfRunningBackStarted", mfRunningBackStarted);
    f("mfIdleAnimSpeed", mfIdleAnimSpeed);
    f("mfThrowingAnimSpeed", mfThrowingAnimSpeed);
    f("mfGoingBackAnimSpeed", mfGoingBackAnimSpeed);
}

float BowlerController::LinearRelationValue(float initXValue, float initYValue, float finalXValue, float finalYValue,
                                            float CurrentXValue) {
    // The namespace qualifier matters: the bare name would find this static member and recurse
    // without end.
    return game::LinearRelationValue(initXValue, initYValue, finalXValue, finalYValue, CurrentXValue);
}

engine::Animation* BowlerController::animation() const { return getComponent<engine::Animation>(); }

// Falls back to the global instance while the own reference is empty; the result can still be
// null, so callers test it.
GameManager* BowlerController::gm() const {
    if (GameManager* g = sGameManager.get()) return g;
    return GameManager::instance.get();
}

void BowlerController::playClip(const std::string& clip, float speed) {
    clip_control::play(animation(), clip, speed, true, mStrCurrentAnimation, mfAnimSpeed);
}

// ---- creation ----

void BowlerController::awake() {
    mStrCurrentAnimation.reserve(64);  // room for any clip's name: noting the clip in play copies into it
    // The throwing clip's release event.
    onMessage("ReleaseBall", [this](const std::string&) { ReleaseBall(); });
}

// Without a match controller the country stays SA. Only the height is changed here; the run-up and
// walk-back later rewrite x and z and keep this y.
void BowlerController::start() {
    subscribe(true);
    sGameManager = GameManager::instance;
    COUNTRY country = COUNTRY::SA;
    if (GameManager* g = gm()) country = g->_eCOUNTRY;
    engine::Vec3 p = transform().position();
    p.y = country == COUNTRY::SA ? BowlerYPosinSA : country == COUNTRY::WI ? BowlerYPosinWI : BowlerYPosinInd;
    transform().setPosition(p);
    const std::string& kit = country == COUNTRY::SA ? SABowlerTexture : country == COUNTRY::WI ? WIBowlerTexture
                                                                                            : IndianBolwerTexture;
    if (engine::SceneObject* body = _tBolwerTransform.get())
        if (auto* mr = body->getComponent<engine::MeshRenderer>(); mr && !kit.empty()) mr->material().texture = kit;
    // The release point stays hidden until a run-up is granted a ball.
    if (engine::SceneObject* hand = _gBallInstantiationPoint.get()) hand->setActive(false);
}

void BowlerController::onDestroy() { subscribe(false); }

void BowlerController::subscribe(bool on) {
    // A repeated call does nothing. This matters on removal, where Replay unsubscribes first and
    // onDestroy asks for the same again.
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent pause = GameEvent::bind(this, &BowlerController::Pause);
    const GameEvent resume = GameEvent::bind(this, &BowlerController::Resume);
    const GameEvent replay = GameEvent::bind(this, &BowlerController::Replay);
    setSubscriptions(on, {
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::Quit, replay},
        {EventManager::GameNextLevel, replay},
    });
}

// ---- interface ----

void BowlerController::EnableBowling() {
    if (GameManager* g = gm()) g->RemainingBallCalculation();
    _eBOWLINGSTATES = BOWLINGSTATES::WAITINGBEFORETHOWING;
}

void BowlerController::CallViewingAnimation(int miViweAnimationIndex) {
    if (miViweAnimationIndex == 1) playClip("45Turn", 1.f);
    else if (miViweAnimationIndex == 0) playClip("90Turn", 1.f);
}

// An index other than 0 or 1 plays no clip but still ends the bowler's work. The stopped flag is
// what keeps a later Resume from enabling the component again.
void BowlerController::GameOverAnimation(int miAnimationIndex) {
    if (miAnimationIndex == 1) playClip("Winning", 1.f);
    else if (miAnimationIndex == 0) playClip("Loosing", 1.f);
    stopped_ = true;
    setEnabled(false);
}

void BowlerController::AnimationBoosting() {
    GameManager* g = gm();
    if (!g || !g->DoBoostAnimations) return;
    mfThrowingTime = 1.503f;
    mfRunningBackTime = 3.32f;
    mfRunningBackStarted = 0.7f;
    _WaitingEventTimeAfterGoingBack = 3.6f;
    // The factor grows with the frame time: a delta of 0.02 s gives 2.6, turning a throwing speed
    // of 1.5 into 3.9. The new speeds are used from the next playClip on.
    const float k = 130.f * static_cast<float>(time().delta());
    mfIdleAnimSpeed *= k;
    mfThrowingAnimSpeed *= k;
    mfGoingBackAnimSpeed *= k;
}

void BowlerController::Pause() {
    clip_control::freeze(animation(), mStrCurrentAnimation);
    // The delay is held as well as the clip, so time spent paused does not count towards the wait
    // before the walk-back.
    DelayTimerCountInGame.Hold(static_cast<float>(time().time()));
    setEnabled(false);
}

void BowlerController::Resume() {
    clip_control::unfreeze(animation(), mStrCurrentAnimation, mfAnimSpeed);
    DelayTimerCountInGame.Release(static_cast<float>(time().time()));
    if (!stopped_) setEnabled(true);
}

// Also handles Quit and GameNextLevel. Unsubscribing at once keeps further events from reaching a
// bowler that is about to go, and the check avoids asking for destruction twice.
void BowlerController::Replay() {
    subscribe(false);
    if (!object().destroyRequested()) scene().destroy(object());
}

// ---- the delivery cycle ----

void BowlerController::fixedUpdate() {
    // Tested ahead of the switch, so the step in which the wait ends already runs the walk-back
    // case.
    if (DelayTimerCountInGame.IsTimerFinished(static_cast<float>(time().time()))) startGoingBack();

    switch (_eBOWLINGSTATES) {
    case BOWLINGSTATES::INSTANTIATED: break;
    case BOWLINGSTATES::WAITINGBEFORETHOWING: {
        if (engine::Animation* a = animation()) a->stop();
        playClip(kThrowing, mfThrowingAnimSpeed);
        // Reset with the clip, because throwingTime adds to this clock when the clip is not
        // playing and would otherwise continue from the previous delivery.
        throwClock_ = 0;
        // The round check of a new ball: adding 0 runs the round-end test.
        GameManager* g = gm();
        if (g) g->scoreStatus(0);
        if (g && g->BoolLevelAchievedChecked()) {
            if (IMatchHost* host = g->GUIHost()) host->LoadPopUpScreen("ObjectivePopupScreen");
            // Grants this run-up one ball; createBall takes the grant back, whichever of its two
            // callers comes first.
            _bCreateBall = true;
            if (engine::SceneObject* hand = _gBallInstantiationPoint.get()) hand->setActive(true);
            if (onPowerUpButtons) onPowerUpButtons(true);
        }
        _eBOWLINGSTATES = BOWLINGSTATES::THROWING;
        break;
    }
    case BOWLINGSTATES::THROWING:
        mfCurThrowingTime = throwingTime();
        // Fallback for a release event that has not come by this clip time. If the event has
        // already made the ball, the flag is false and the throw simply goes on.
        if (mfCurThrowingTime > _BallThrowTime && _bCreateBall) {
            createBall();
            break;
        }
        // moveForward still runs in the step that leaves this state; its clamped time then holds
        // the bowler at the end of the run-up.
        if (mfCurThrowingTime >= _WaitingEventTimeAfterThrowing) _eBOWLINGSTATES = BOWLINGSTATES::WAITINGAFTERTHROWING;
        moveForward();
        break;
    case BOWLINGSTATES::WAITINGAFTERTHROWING:
        // This case runs every step, so without the flag the one-second timer would be restarted
        // each time and never finish. startGoingBack clears it for the next delivery.
        if (!goingBackCalled) {
            goingBackCalled = true;
            DelayTimerCountInGame.StartTimer(static_cast<float>(time().time()), 1.f);
        }
        break;
    case BOWLINGSTATES::GOINGBACK:
        mfCurGoingBackTime = clip_control::timeOf(animation(), kGoingBack);
        // Both the next run-up and moveBack wait on this clip's time, so a reading of 0 starts the
        // clip again.
        if (mfCurGoingBackTime == 0.f) startGoingBack();
        else if (mfCurGoingBackTime >= _WaitingEventTimeAfterGoingBack)
            _eBOWLINGSTATES = BOWLINGSTATES::WAITINGBEFORETHOWING;
        moveBack();
        break;
    case BOWLINGSTATES::GAMEOVER: playClip("Idle", mfIdleAnimSpeed); break;
    }
}

float BowlerController::throwingTime() {
    // Turning to watch a struck ball fades the throwing clip out; the delivery goes on by its clock.
    engine::Animation* a = animation();
    // While the clip plays, its own time is copied; otherwise the clock advances at the clip's
    // speed, so a delta of 0.02 s at speed 1.5 adds 0.03.
    if (a && a->isPlaying(kThrowing)) throwClock_ = clip_control::timeOf(a, kThrowing);
    else throwClock_ += static_cast<float>(time().delta()) * mfThrowingAnimSpeed;
    return throwClock_;
}

// Ignores an event that arrives outside the throw, after the ball was already made, or while the
// bowler is disabled by a pause.
void BowlerController::ReleaseBall() {
    if (_eBOWLINGSTATES == BOWLINGSTATES::THROWING && _bCreateBall && isActiveAndEnabled()) createBall();
}

void BowlerController::createBall() {
    // Cleared before anything else, so even an empty template uses up the grant and the fixed step
    // does not try again.
    _bCreateBall = false;
    engine::SceneObject* hand = _gBallInstantiationPoint.get();
    const engine::Vec3 at = hand ? hand->transform().position() : transform().position();
    if (hand) hand->setActive(false);
    // The armed power-up stays on the power-up controller and goes with this ball until it scores.
    if (BallTemplate.empty()) return;
    engine::SceneObject& ball = scene().instantiate(BallTemplate.name, at, engine::Quat{1, 0, 0, 0});
    // Scoring objects know a bowled ball by its copy's name.
    const std::string copyName = BallTemplate.name + "(Clone)";
    if (ball.name() != copyName) ball.setName(copyName);
    _gBall = &ball;
}

void BowlerController::startGoingBack() {
    playClip(kGoingBack, mfGoingBackAnimSpeed);
    _eBOWLINGSTATES = BOWLINGSTATES::GOINGBACK;
    goingBackCalled = false;
    if (onPowerUpButtons) onPowerUpButtons(false);
}

void BowlerController::moveForward() {
    const engine::Vec3 s = StartingPosToRun, e = EndingPosToRun;
    const float t = std::min(mfCurThrowingTime, mfThrowingTime);
    mvCalculatedBowlerPos = transform().position();
    mvCalculatedBowlerPos.z = s.z + t * (e.z - s.z) / mfThrowingTime;
    if (e.z != s.z) mvCalculatedBowlerPos.x = s.x + (mvCalculatedBowlerPos.z - s.z) * (e.x - s.x) / (e.z - s.z);
    transform().setPosition(mvCalculatedBowlerPos);
}

void BowlerController::moveBack() {
    const engine::Vec3 s = StartingPosToRun, e = EndingPosToRun;
    float t = clip_control::timeOf(animation(), kGoingBack);
    // The clip's opening part is played on the spot.
    if (t <= mfRunningBackStarted) return;
    t = std::min(t, mfRunningBackTime);
    mvCalculatedBowlerPos = transform().position();
    // The same line in reverse, measured from the moment the walk starts. With the default 1 and
    // 3.3 s, a clip time of 2.15 is halfway and gives z = 16.5; the clamp above stops the bowler
    // at the mark.
    mvCalculatedBowlerPos.z = e.z + (s.z - e.z) / (mfRunningBackTime - mfRunningBackStarted) * (t - mfRunningBackStarted);
    if (e.z != s.z) mvCalculatedBowlerPos.x = s.x + (mvCalculatedBowlerPos.z - s.z) * (e.x - s.x) / (e.z - s.z);
    transform().setPosition(mvCalculatedBowlerPos);
}

}  // namespace game
