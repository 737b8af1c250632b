#pragma once
// SAStreetHandler: the controller on the root of the South Africa street. It hands the street's score and ball
// displays to the match controller, counts the chains that span several objects (cloud boards, windmill
// wings, blast cylinders, surf boards, ship boxes), owns the call-back lists through which the street's
// objects wake each other, and destroys the whole street when the round ends.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/core/score_separator.h"
#include "game/core/timer_count.h"
#include "game/play/pause_held.h"
#include "game/streets/reset_events.h"

namespace game {

class BonusObjectsCreator;
class GameManager;

class SAStreetHandler : public engine::Component, public StreetScoreDisplay, public PauseHeld {
public:
    SAStreetHandler() { pauseCountdowns({&SurfBoardDelayTimer}); }
    engine::Ref<BonusObjectsCreator> _sBonusObjectsCreator;  ///< from the match controller
    engine::TemplateRef _gManTarget;                         ///< the man let out by the hotel door
    engine::Ref<engine::SceneObject> _ScoreText, _BallText;  ///< objects with the street's 3D texts
    ResetEvents _createBoards, _changeShipState, _steeringWheelState, _BonusRotationBoxRotationState,
        _setRotionBoxBack;
    int BlastCylinderTotal = 5;
    int _mCylinderCount = 0;
    int Cloud9Total = 6;
    int _mCloud9Count = 0;
    engine::TemplateRef _gCoconut;  ///< falling coconut
    int mnAnchorHitCount = 0;
    TimerCount SurfBoardDelayTimer;
    engine::Ref<GameManager> _sGameManager;
    ScoreSeparator _scoreSeparator;
    int MillFanTotal = 4;
    int _mMillFanCount = 0;
    int surfCount = 0;
    // Ship data.
    int shipBoxIndex = 0;
    int neededShipBoxCount = 2;
    engine::TemplateRef _gTreasureBox;
    engine::TemplateRef _gCanon;
    engine::Ref<engine::SceneObject> gShipRef;
    engine::TemplateRef _gShip;  ///< the pirate ship, copied into the street when the street is made
    int CanonIndex = 0;

    int CylinderCountStatus() const { return _mCylinderCount; }
    void CylinderCountStatus(int v) { _mCylinderCount = v; }
    int Cloud9CountStatus() const { return _mCloud9Count; }
    void Cloud9CountStatus(int v) { _mCloud9Count = v; }
    int MillFanCountStatus() const { return _mMillFanCount; }
    void MillFanCountStatus(int v) { _mMillFanCount = v; }
    int SurfCountStatus() const { return surfCount; }
    void SurfCountStatus(int v) { surfCount = v; }
    int AnchorCountStatus() const { return mnAnchorHitCount; }
    void AnchorCountStatus(int v) { mnAnchorHitCount += v; }  ///< adds

    /// Copies the man template (inside the street, at its template position).
    void createManTarget();
    /// A new set of surf boards 1 s from now.
    void CreateSurfBoards();
    /// A new set of surf boards at once (the delay is not used).
    void createSurfBoardDummy(float delayTime);
    /// The four rewards of the completed windmill wing chain.
    void FanChainCompletionBonus();
    // Ship operations.
    void checkShipBoxIndex();
    void createTreasureBox(engine::Vec3 PositionToGenerate);
    void ChangeCanonState();
    void AnchorHitEvent();
    /// Copies `t` inside the street; nullptr for an empty template. `worldPose`: the template's pose is a world
    /// pose (men, coconuts, boards); otherwise it is a pose in the street (the ship).
    engine::SceneObject* spawnInStreet(const engine::TemplateRef& t, bool worldPose = true);

    void Pause();
    void Resume();
    void Replay();  ///< Replay, GameNextLevel, Quit: unsubscribes and destroys the street

    ScoreSeparator& scoreSeparator() override { return _scoreSeparator; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    void linkDisplays();
    bool subscribed_ = false;
};

}  // namespace game
