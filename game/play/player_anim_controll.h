#pragma once
// PlayerAnimControll: animates a batsman figure by named clips. The match batsman takes guard when the round
// starts, plays one stroke per swipe and returns to its stance; at the end of the round it celebrates or
// hangs its head. The shop batsman can be tapped (bat or body) to open the bat or player customisation and
// spun round with a finger. Kit colours and textures come from the player manager's worn player and bat.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/timer_count.h"

namespace engine {
class Animation;
class Camera;
}  // namespace engine

namespace game {

class GameManager;
class InputHandler;
class PlayerManager;

enum class ePlayerScreenType : int { MainPlayer = 0, MainMenuPlayer = 1, ShopScreenPlayer = 2 };
std::span<const char* const> enumNames(ePlayerScreenType);
enum class ePlayerStatusInShop : int { Nothing = 0, SelectedPlayer = 1, SelectedBat = 2 };
std::span<const char* const> enumNames(ePlayerStatusInShop);

class PlayerAnimControll : public engine::Component {
public:
    ePlayerScreenType _PlayerScreenType = ePlayerScreenType::MainPlayer;  ///< template
    engine::Ref<engine::SceneObject> _BatsmenMesh;  ///< template; shirt showing the player's kit texture
    engine::Ref<engine::SceneObject> _BatMesh;      ///< template; blade showing the bat's face texture
    static inline engine::Ref<PlayerAnimControll> instance;  ///< the most recently started figure
    TimerCount DelayTimerCount;          ///< until the figure returns to its stance
    TimerCount TimeGapForHittingGround;  ///< from the stance until the head-up pose
    float initialDelayTime = 1.f;        ///< s from taking guard to the stance
    float animationWaitingTime = 0.f;    ///< s, length of the last stroke at its speed
    engine::Ref<GameManager> sGameManager;
    bool mIsIdle = true;  ///< ready for a stroke
    std::string mStrCurrentAnimation;
    float mfAnimSpeed = 1.f;
    ePlayerStatusInShop _PlayerStatusInShop = ePlayerStatusInShop::Nothing;
    engine::TemplateRef ShopCameraTemplate;              ///< template; copied for the shop figure
    engine::Ref<engine::SceneObject> _BatsMenParentShop;  ///< template; turned by the finger in the shop
    engine::Ref<engine::SceneObject> camToShop;
    engine::Ref<engine::Camera> camTransform;
    engine::Ref<InputHandler> sInputHandler;
    float mfSpeedToReset = 5.f;  ///< degrees per physics step back to the initial turn
    float mfInitialFOV = 45.f, mfPlayerCustomizationFOV = 40.f, mfBatCustomizationFOV = 40.f;
    float mfCamResetSpeed = 20.f;  ///< degrees of field of view per second
    engine::Quat mqInitialRotation{1, 0, 0, 0};
    engine::Vec3 mvTempRotation{0, 0, 0};
    float mfMultiplicationFactorForRotation = 0.f;  ///< degrees per pixel per second; screen width / 480 x 600
    float mfStartingAnimSpeed = 2.f, mfOnDriveAnimSpeed = 2.f, mfStraightDriveAnimSpeed = 2.f, mfPullShotAnimSpeed = 2.f;
    float mfBlendingToHittingGroundAnimSpeed = 4.f;
    float mfHeadUpToBat = 2.f;
    std::string mStrMissSound = "Swing miss";  ///< template; clip of a stroke that met nothing; empty: none
    engine::TemplateRef _MissCue{"MissCue"};    ///< template; screen text shown over the batsman after a miss
    engine::Vec3 mvMissCueOffset{0, 2.3f, 0};   ///< template; where the miss cue appears, from the figure's origin
    engine::Ref<engine::SceneObject> _SwingTrail;  ///< template; ribbon at the bat's toe, laid only during a stroke
    /// Template; figure parts painted in the worn player's and bat's plain colours.
    std::vector<engine::Ref<engine::SceneObject>> _ShirtParts, _TrimParts, _CapParts, _BladeParts, _GripParts;

    /// Shop hooks, set by the shop screen: open the player or bat customisation, close it, and receive the
    /// figure's body root ("Bip001") and bat ("bat") once the figure has started.
    std::function<void()> createPlayerCustomization, CreateBatsCustomization, closeCustomization;
    std::function<void(engine::SceneObject* body, engine::SceneObject* bat)> onShopFigureReady;

    void startinHitting();  ///< GameStart: take guard
    /// 1 "OnDrive", 2 "StraightDrive", 3 "PullShot"; ignored during a stroke. Other values only restart the
    /// stance timer with the last stroke's length.
    void playHittingAnimation(int index);
    /// End of the round: 1 "Winning", 0 "Loosing"; no return to the stance follows.
    void GameOverAnimation(int miAnimationIndex);
    /// The ball touched the bat's trigger: the stroke being swung (if any) met it.
    void BallMetBat();
    /// A stroke is being swung and has not met the ball yet.
    bool isSwingingUntouched() const { return strokeSwinging_ && !strokeMetBall_; }
    void AnimationBoosting();
    void ChangePlayerTexture();
    void ChangeBatTexture();
    /// Dresses the figure as catalogue player `player` and with bat `bat`, worn or not (-1 leaves that part
    /// as it is): the shop's showroom shows what the player is looking at.
    void dressAs(int player, int bat);
    void selectedPlayer();
    void selectedBat();
    void selectedNothing(int prevAnimIndex);
    void destroyInShop();
    void Pause();
    void Resume();
    void Replay();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

    engine::Animation* animation() const;

private:
    void subscribe(bool on);
    void playClip(const std::string& clip, float speed);
    void startShop();
    void shopStep();
    void afterClip(const std::string& clip, std::function<void()> then);
    void showMissCue();
    void setSwingTrail(bool on);
    PlayerManager* playerManager() const;
    GameManager* gm() const;
    bool subscribed_ = false;
    bool strokeSwinging_ = false, strokeMetBall_ = false;
    float aimedFov_ = 45.f;
};

}  // namespace game
