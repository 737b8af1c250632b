/*
 * Drives a batsman figure: his clips, his kit and bat, and the timing of a stroke. In a match,
 * playHittingAnimation() starts a stroke and a timer of its length; fixedUpdate() sees that timer
 * finish, returns him to the stance and raises mIsIdle, without which no new stroke starts.
 * playClip() notes the clip in play so that Pause() and Resume() can freeze and restart it.
 * _PlayerScreenType decides whether a figure listens to match events, runs the shop step or just
 * stands dressed.
 */
#include "game/play/player_anim_controll.h"

#include "engine/animation/animation.h"
#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/play/clip_control.h"
#include "game/play/player_manager.h"

namespace game {

ENGINE_COMPONENT(PlayerAnimControll);

namespace {
// Asked for after every stroke: kept as a string rather than made from the literal each time.
const std::string kBlendingToHittingGround = "BlendingToHittingGround";
}  // namespace

std::span<const char* const> enumNames(ePlayerScreenType) {
    static constexpr const char* k[] = {"MainPlayer", "MainMenuPlayer", "ShopScreenPlayer"};
    return k;
}
std::span<const char* const> enumNames(ePlayerStatusInShop) {
    static constexpr const char* k[] = {"Nothing", "SelectedPlayer", "SelectedBat"};
    return k;
}

void PlayerAnimControll::fields(engine::Fields& f) {
    f("_PlayerScreenType", _PlayerScreenType);
    f("_BatsmenMesh", _BatsmenMesh);
    f("_BatMesh", _BatMesh);
    f("initialDelayTime", initialDelayTime);
    f("ShopCameraTemplate", ShopCameraTemplate);
    f("_BatsMenParentShop", _BatsMenParentShop);
    f("mfSpeedToReset", mfSpeedToReset);
    f("mfInitialFOV", mfInitialFOV);
    f("mfPlayerCustomizationFOV", mfPlayerCustomizationFOV);
    f("mfBatCustomizationFOV", mfBatCustomizationFOV);
    f("mfCamResetSpeed", mfCamResetSpeed);
    f("mfStartingAnimSpeed", mfStartingAnimSpeed);
    f("mfOnDriveAnimSpeed", mfOnDriveAnimSpeed);
    f("mfStraightDriveAnimSpeed", mfStraightDriveAnimSpeed);
    f("mfPullShotAnimSpeed", mfPullShotAnimSpeed);
    f("mfBlendingToHittingGroundAnimSpeed", mfBlendingToHittingGroundAnimSpeed);
    f("mfHeadUpToBat", mfHeadUpToBat);
    f("_ShirtParts", _ShirtParts);
    f("_TrimParts", _TrimParts);
    f("_CapParts", _CapParts);
    f("_BladeParts", _BladeParts);
    f("_GripParts", _GripParts);
    f("mStrMissSound", mStrMissSound, engine::AssetKind::Sound);
    f("_MissCue", _MissCue);
    f("mvMissCueOffset", mvMissCueOffset);
    f("_SwingTrail", _SwingTrail);
}

engine::Animation* PlayerAnimControll::animation() const {
    if (auto* a = getComponent<engine::Animation>()) return a;
    return getComponentInChildren<engine::Animation>(true);
}

GameManager* PlayerAnimControll::gm() const {
    if (GameManager* g = sGameManager.get()) return g;
    return GameManager::instance.get();
}

PlayerManager* PlayerAnimControll::playerManager() const {
    if (GameManager* g = gm())
        if (PlayerManager* p = g->scrPlayerManager.get()) return p;
    return scene().findComponent<PlayerManager>(true);
}

// Cross-fades to the clip and records it in mStrCurrentAnimation and mfAnimSpeed, the pair Pause()
// and Resume() work from. An unknown clip leaves both as they were.
void PlayerAnimControll::playClip(const std::string& clip, float speed) {
    clip_control::play(animation(), clip, speed, true, mStrCurrentAnimation, mfAnimSpeed);
}

// ---- start ----

void PlayerAnimControll::awake() {
    mStrCurrentAnimation.reserve(64);  // room for any clip's name: noting the clip in play copies into it
    const engine::Screen& screen = context().screen;
    // Scales 600 by the screen's width over 480, so a screen 960 pixels wide gives 1200.
    mfMultiplicationFactorForRotation = static_cast<float>(screen.width) / 480.f * 600.f;
}

void PlayerAnimControll::start() {
    instance = this;
    sGameManager = GameManager::instance;
    ChangePlayerTexture();
    ChangeBatTexture();
    if (PlayerManager* pm = playerManager()) {
        // The shop changes the worn player or bat: the latest figure wears it at once.
        engine::Ref<PlayerAnimControll> self = this;
        // The callback captures a Ref rather than this, as the player manager may outlive the
        // figure; once the figure is gone the call does nothing.
        pm->onTexturesChanged = [self] {
            if (PlayerAnimControll* me = self.get()) {
                me->ChangePlayerTexture();
                me->ChangeBatTexture();
            }
        };
    }
    if (_PlayerScreenType == ePlayerScreenType::MainPlayer) subscribe(true);
    else if (_PlayerScreenType == ePlayerScreenType::ShopScreenPlayer) startShop();
}

void PlayerAnimControll::onDestroy() {
    subscribe(false);
    // A newer figure may have taken over instance in its own start(), so it is cleared only while
    // it still points here.
    if (instance.get() == this) instance.reset();
}

void PlayerAnimControll::subscribe(bool on) {
    // Lets the calls repeat: Replay() unsubscribes and onDestroy() then asks again, also for
    // figures that weren't subscribed at all.
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent start = GameEvent::bind(this, &PlayerAnimControll::startinHitting);
    const GameEvent pause = GameEvent::bind(this, &PlayerAnimControll::Pause);
    const GameEvent resume = GameEvent::bind(this, &PlayerAnimControll::Resume);
    const GameEvent replay = GameEvent::bind(this, &PlayerAnimControll::Replay);
    setSubscriptions(on, {
        {EventManager::GameStart, start},
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::Quit, replay},
        {EventManager::GameNextLevel, replay},
    });
}

// ---- kit ----

namespace {
void paint(const std::vector<engine::Ref<engine::SceneObject>>& parts, const engine::Color& c) {
    for (const auto& p : parts)
        if (engine::SceneObject* o = p.get())
            if (auto* mr = o->getComponent<engine::MeshRenderer>()) mr->material().color = c;
}
void wear(engine::SceneObject* o, const std::string& texture) {
    if (!o || texture.empty()) return;
    if (auto* mr = o->getComponent<engine::MeshRenderer>()) mr->material().texture = texture;
}
}  // namespace

// The worn player's kit texture is the one the player manager holds for him.
void PlayerAnimControll::ChangePlayerTexture() {
    PlayerManager* pm = playerManager();
    if (!pm) return;
    wear(_BatsmenMesh.get(), pm->PlayerTexture());
    // The -1 leaves the bat alone. dressAs() sets the body texture a second time, from the
    // player's own entry, and that one wins unless it is empty.
    dressAs(pm->_CurPlayerIndex, -1);
}

void PlayerAnimControll::ChangeBatTexture() {
    PlayerManager* pm = playerManager();
    if (!pm) return;
    wear(_BatMesh.get(), pm->BatTexture());
    dressAs(-1, pm->_CurBatIndex);
}

// Dresses the figure without changing the manager's current indices, so a player or bat other than
// the worn one can be shown. An index outside its list, such as -1, leaves that half of the kit
// alone.
void PlayerAnimControll::dressAs(int player, int bat) {
    PlayerManager* pm = playerManager();
    if (!pm) return;
    if (player >= 0 && player < static_cast<int>(pm->Playertype.size())) {
        const Player& p = pm->Playertype[player];
        wear(_BatsmenMesh.get(), p.PlayerTexture);
        paint(_ShirtParts, p.ShirtColor);
        paint(_TrimParts, p.TrimColor);
        paint(_CapParts, p.CapColor);
    }
    if (bat >= 0 && bat < static_cast<int>(pm->BatType.size())) {
        const Bat& b = pm->BatType[bat];
        wear(_BatMesh.get(), b.BatTexture);
        paint(_BladeParts, b.BladeColor);
        paint(_GripParts, b.GripColor);
    }
}

// ---- match batsman ----

void PlayerAnimControll::startinHitting() {
    playClip("Starting", mfStartingAnimSpeed);
    // The timer that ends a stroke also times the opening: when initialDelayTime is over, the same
    // branch of fixedUpdate() takes him to the stance and makes him ready to hit.
    DelayTimerCount.StartTimer(static_cast<float>(time().time()), initialDelayTime);
}

void PlayerAnimControll::fixedUpdate() {
    if (_PlayerScreenType == ePlayerScreenType::ShopScreenPlayer) {
        shopStep();
        return;
    }
    // The menu's batsman only stands in his pose, in the kit and with the bat the player wears.
    if (_PlayerScreenType == ePlayerScreenType::MainMenuPlayer) return;
    const float now = static_cast<float>(time().time());
    if (DelayTimerCount.IsTimerFinished(now)) {
        // Back to the stance: a stroke that has ended can no longer strike.
        if (strokeSwinging_ && !strokeMetBall_) showMissCue();
        // Cleared after the miss test above, which needs both flags. From here a late BallMetBat()
        // changes nothing until the next stroke.
        strokeSwinging_ = strokeMetBall_ = false;
        setSwingTrail(false);
        mIsIdle = true;
        playClip(kBlendingToHittingGround, mfBlendingToHittingGroundAnimSpeed);
        if (GameManager* g = gm()) g->_bswipedBat = false;
        // Waits an eighth of the clip's length, with its play speed not counted in: a 2 second
        // clip gives way to HeadUpToBat after 0.25 seconds.
        TimeGapForHittingGround.StartTimer(
            now, 0.125f * clip_control::lengthOf(animation(), kBlendingToHittingGround));
    }
    if (TimeGapForHittingGround.IsTimerFinished(now)) playClip("HeadUpToBat", mfHeadUpToBat);
}

void PlayerAnimControll::playHittingAnimation(int index) {
    // Keeps strokes from overlapping: mIsIdle drops when a stroke starts and comes back when
    // fixedUpdate() sees the delay timer end, so a swipe in between is ignored.
    if (!mIsIdle) return;
    const char* clip = nullptr;
    float speed = 1.f;
    switch (index) {
    case 1: clip = "OnDrive"; speed = mfOnDriveAnimSpeed; break;
    case 2: clip = "StraightDrive"; speed = mfStraightDriveAnimSpeed; break;
    case 3: clip = "PullShot"; speed = mfPullShotAnimSpeed; break;
    default: break;
    }
    const float now = static_cast<float>(time().time());
    if (!clip) {
        // An index without a stroke plays nothing but restarts the timer with the last stroke's
        // waiting time. mIsIdle stays true, so a real stroke can still start and set the timer
        // anew.
        DelayTimerCount.StartTimer(now, animationWaitingTime);
        return;
    }
    mIsIdle = false;
    strokeSwinging_ = true;
    strokeMetBall_ = false;
    setSwingTrail(true);
    playClip(clip, speed);
    // Length over speed gives the seconds the stroke really takes: a 1.2 second clip at speed 1.5
    // lasts 0.8. Speed 0 can't be divided by and gives 0.
    animationWaitingTime = speed != 0.f ? clip_control::lengthOf(animation(), clip) / speed : 0.f;
    DelayTimerCount.StartTimer(now, animationWaitingTime);
}

void PlayerAnimControll::BallMetBat() {
    // Contact outside a stroke is ignored, so a ball touching the bat in the stance doesn't hide a
    // later miss.
    if (strokeSwinging_) strokeMetBall_ = true;
}

// The bat swept through without the ball: a swish and a short "MISS" over the batsman, so the player knows the
// timing was off rather than wondering whether the swipe counted.
void PlayerAnimControll::showMissCue() {
    if (!mStrMissSound.empty()) SoundManager::Instance(*this).PlaySFX(mStrMissSound);
    engine::logLine("Swing missed");
    if (_MissCue.empty() || !context().assets || !context().assets->hasTemplate(_MissCue.name)) return;
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return;
    const engine::Vec3 vp = cam->worldToViewportPoint(transform().position() + mvMissCueOffset);
    engine::SceneObject& cue = scene().instantiate(_MissCue);
    // x and y are viewport coordinates, not world metres; z stays the template's own.
    cue.transform().setPosition({vp.x, vp.y, cue.transform().position().z});
}

// The bat's path shows as a fading ribbon while a stroke is swung, so even a swing that meets nothing reads.
void PlayerAnimControll::setSwingTrail(bool on) {
    engine::SceneObject* o = _SwingTrail.get();
    auto* trail = o ? o->getComponent<engine::TrailRenderer>() : nullptr;
    if (!trail) return;
    // Cleared only on the change from off to on: the new ribbon doesn't join the last stroke's,
    // and a repeated call doesn't wipe one being drawn.
    if (on && !trail->emitting) trail->clear();
    trail->emitting = on;
}

void PlayerAnimControll::GameOverAnimation(int miAnimationIndex) {
    strokeSwinging_ = strokeMetBall_ = false;
    setSwingTrail(false);
    // Fresh timers drop any countdown still running; otherwise fixedUpdate() would blend him back
    // to the stance over the closing clip.
    DelayTimerCount = TimerCount{};
    TimeGapForHittingGround = TimerCount{};
    if (miAnimationIndex == 1) playClip("Winning", 1.f);
    else if (miAnimationIndex == 0) playClip("Loosing", 1.f);
}

void PlayerAnimControll::AnimationBoosting() {
    GameManager* g = gm();
    if (!g || !g->DoBoostAnimations) return;
    const float k = 110.f * static_cast<float>(time().delta());
    for (float* s : {&mfStartingAnimSpeed, &mfOnDriveAnimSpeed, &mfStraightDriveAnimSpeed, &mfPullShotAnimSpeed,
                     &mfBlendingToHittingGroundAnimSpeed, &mfHeadUpToBat})
        *s *= k;
}

void PlayerAnimControll::Pause() {
    clip_control::freeze(animation(), mStrCurrentAnimation);
    const float now = static_cast<float>(time().time());
    // Held so that the pause doesn't count towards the stroke; Resume() releases both timers and
    // the time left is the same as before.
    DelayTimerCount.Hold(now);
    TimeGapForHittingGround.Hold(now);
    setEnabled(false);
}

void PlayerAnimControll::Resume() {
    clip_control::unfreeze(animation(), mStrCurrentAnimation, mfAnimSpeed);
    const float now = static_cast<float>(time().time());
    DelayTimerCount.Release(now);
    TimeGapForHittingGround.Release(now);
    setEnabled(true);
}

void PlayerAnimControll::Replay() {
    // Unsubscribes first, so a figure waiting to be destroyed gets no further events; the check
    // below keeps destruction from being asked for twice.
    subscribe(false);
    if (!object().destroyRequested()) scene().destroy(object());
}

}  // namespace game
