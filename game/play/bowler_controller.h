#pragma once
// BowlerController: the bowler runs in along a straight line, releases a ball at the release event of its
// throwing clip, waits, walks back to its mark and runs in again, once per ball, until the round ends. Each
// run-up first adds 0 to the score, which runs the round-end test; only a round that goes on gets a ball.
// The match controller copies the bowler from its template; the bowler destroys itself on Replay, Quit and
// GameNextLevel.
#include <functional>
#include <span>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/timer_count.h"

namespace engine {
class Animation;
}

namespace game {

class GameManager;

enum class BOWLINGSTATES : int {
    INSTANTIATED = 0, WAITINGBEFORETHOWING = 1, THROWING = 2, WAITINGAFTERTHROWING = 3, GOINGBACK = 4, GAMEOVER = 5,
};
std::span<const char* const> enumNames(BOWLINGSTATES);

class BowlerController : public engine::Component {
public:
    BOWLINGSTATES _eBOWLINGSTATES = BOWLINGSTATES::INSTANTIATED;
    engine::TemplateRef BallTemplate;                      ///< template; the ball ("BallTest")
    engine::Ref<engine::SceneObject> _gBall;               ///< bowled and not yet struck
    engine::Ref<engine::SceneObject> _gBallInstantiationPoint;  ///< template; release point, shown while a ball may come
    engine::Ref<engine::SceneObject> _tBolwerTransform;    ///< template; body mesh wearing the country's kit
    std::string IndianBolwerTexture, WIBowlerTexture, SABowlerTexture;  ///< template; kit textures
    float _BallThrowTime = 1.f;                   ///< throwing-clip time of the release
    float _WaitingEventTimeAfterThrowing = 4.5f;  ///< throwing-clip time at which the throw is over
    float _WaitingEventTimeAfterGoingBack = 1.f;  ///< walk-back clip time at which the next run-up starts
    bool _bCreateBall = true;
    bool goingBackCalled = false;
    engine::Ref<GameManager> sGameManager;
    float BowlerYPosinSA = -0.8f, BowlerYPosinWI = -0.9f, BowlerYPosinInd = -0.95f;  ///< world height by country
    TimerCount DelayTimerCountInGame;  ///< the wait between throw and walk-back
    std::string mStrCurrentAnimation;  ///< clip playing now, for pause and resume
    float mfAnimSpeed = 1.f;           ///< its speed
    engine::Vec3 StartingPosToRun{-1.9f, -0.8f, 20.f};  ///< template; the mark (world)
    engine::Vec3 EndingPosToRun{-2.3f, -0.8f, 13.f};    ///< template; where the run-up ends (world)
    float _SpeedToMove = 7.f;  ///< not read
    float mfThrowingTime = 1.517f;     ///< throwing-clip time at which the run-up reaches its end
    float mfRunningBackTime = 3.3f;    ///< walk-back clip time at which the mark is reached
    float mfRunningBackStarted = 1.f;  ///< walk-back clip time at which the walk starts moving
    float mfCurThrowingTime = 0, mfCurGoingBackTime = 0;
    engine::Vec3 mvCalculatedBowlerPos{0, 0, 0};
    float mfIdleAnimSpeed = 1.f, mfThrowingAnimSpeed = 1.5f, mfGoingBackAnimSpeed = 3.f;

    /// Told true when a ball may be armed (run-up) and false at the walk-back: the HUD's power-up buttons.
    std::function<void(bool)> onPowerUpButtons;

    /// The HUD has entered: the balls-left display is refreshed and the first run-up begins.
    void EnableBowling();
    /// Turns to watch a struck ball: 1 "45Turn", 0 "90Turn"; other values nothing.
    void CallViewingAnimation(int miViweAnimationIndex);
    /// End of the round: 1 "Winning", 0 "Loosing"; then the bowler stops for good.
    void GameOverAnimation(int miAnimationIndex);
    /// Slow device: shorter walk-back phases and faster clips (only when the match controller asks for it).
    void AnimationBoosting();
    void Pause();
    void Resume();
    void Replay();
    static float LinearRelationValue(float initXValue, float initYValue, float finalXValue, float finalYValue,
                                     float CurrentXValue);

    /// The release, from the throwing clip's "ReleaseBall" event (or the physics step past _BallThrowTime).
    void ReleaseBall();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

    engine::Animation* animation() const;
    bool stoppedForGood() const { return stopped_; }

private:
    void subscribe(bool on);
    void startGoingBack();
    void moveForward();
    void moveBack();
    void createBall();
    void playClip(const std::string& clip, float speed);
    GameManager* gm() const;

    float throwingTime();
    bool subscribed_ = false;
    float throwClock_ = 0;  // the throwing clip's time, kept on while a turn to watch the ball replaces the clip
    bool stopped_ = false;  // the round is over: no more per-step work, even after a resume
};

}  // namespace game
