#pragma once
// ShipHandler: every part of the pirate ship off the South Africa street, its type field saying which. The ship
// sails in when the round starts and anchors; its steering wheel sends it out to sea for a while; hull hits fire
// its cannons (whose shots land as bonus tokens); two rotating boxes and two bonus elements form a chain that
// releases a treasure box; pirates on deck and the anchor count towards objectives. The parts wake each other
// through the street controller's call-back lists.
#include <span>
#include <vector>

#include "game/core/timer_count.h"
#include "game/streets/sa/ship/canon_targets.h"
#include "game/streets/sa_scoring_objects.h"

namespace game {

class ShipHandler : public SAScoringObjects {
public:
    ShipHandler() { pauseCountdowns({&DelayForState, &CanonTimerShooting, &CanonTimerForLoading}); }
    enum class SHIPELEMENTTYPE : int {
        SHIP = 0, ROTATORBOX1 = 1, ROTATORBOX2 = 2, BONUSELEMENT1 = 3, BONUSELEMENT2 = 4, STEERINGWHEEL = 5,
        PIRATE = 6, TREASUREBOX = 7, CANON = 8, SHIPCOLLIDER = 9, CANONBOMB = 10, ANCHOR = 11, ANCHORPIVOT = 12
    };
    friend std::span<const char* const> enumNames(SHIPELEMENTTYPE) {
        static constexpr const char* k[] = {"SHIP",          "ROTATORBOX1", "ROTATORBOX2", "BONUSELEMENT1",
                                            "BONUSELEMENT2", "STEERINGWHEEL", "PIRATE",    "TREASUREBOX",
                                            "CANON",         "SHIPCOLLIDER", "CANONBOMB",  "ANCHOR",
                                            "ANCHORPIVOT"};
        return k;
    }

    SHIPELEMENTTYPE _eSHIPELEMENTTYPE = SHIPELEMENTTYPE::SHIP;
    std::vector<engine::Ref<engine::SceneObject>> WavePoints;  ///< ship: places on deck for pirates
    std::vector<CanonTargets> _CanonTargets;  ///< ship: the gun ports; a cannon copy: its one port
    engine::TemplateRef _gPirate;             ///< ship: the pirate copied onto the deck
    engine::Ref<engine::SceneObject> _AnchorTransform;  ///< anchor pivot: what it faces
    float xpostoreach_scoring = 8, zpostoreach_scoring = 40;        ///< anchorage (world x, z)
    float scoringRotation = 80;                                      ///< rotating box: open yaw, degrees
    float xpostoreach_destroying = -3.5f, zpostoreach_destroying = 45;  ///< open sea (world x, z)
    float scoringTimeForShip = 15;  ///< seconds at sea before sailing back
    int pirateCount = 3;
    engine::Transform* mytransform = nullptr;
    engine::Vec3 targetPos{11, 21, 39};  ///< treasure box: where it flies (world)
    float _CanonDelayTime = 0.2f;        ///< seconds before a new cannon runs out
    float mSpeedMultiplier = 1;          ///< ship: sailing-in speed factor
    float mReducingSpeed = 0.001f;       ///< factor lost per physics step
    float mMinMulSpeedOfBoat = 0.1f;
    TimerCount DelayForState, CanonTimerShooting, CanonTimerForLoading;
    bool mbIsHittedThis = false;        ///< hit guard, cleared every frame
    bool mbIsDestroyingParent = false;  ///< removal takes the parent
    engine::Vec3 mvTempPos{0, 0, 0}, mvTempAngles{0, 0, 0};
    /// The line the ship sails in along starts at this world (x, z).
    static constexpr float kSailInFromX = 34, kSailInFromZ = 23;
    /// Cannon ball: where the reward of a landed shot appears (world).
    engine::Vec3 mvCanonBonusPoint{4, 20, 25};

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    // Operations added to the street's call-back lists.
    void changeShipState();            ///< ship: out to sea for scoringTimeForShip seconds
    void changeSteeringWheelState();   ///< wheel: initialised -> scoring -> destroying -> scoring
    void setBonusRotaionObjectsState();  ///< bonus element: initialised -> scoring -> destroying
    void setRotationBoxBack();         ///< rotating box: turns to its closed-for-good yaw
    void gameEvent();                  ///< GameStart: the ship sails in

    void createPiratesTreasureBox();   ///< bonus element: ends the chain and releases the treasure box
    void collidedPirate(engine::Vec3 PointCollided);
    void shootCanonOfIndex();          ///< cannon copy: rest, then run out after _CanonDelayTime
    void shootCanonNow();              ///< cannon: fire its ball
    void destroythis(float delayTime);
    void deleteCanonPoints();          ///< cannon: drop its event call-backs
    /// The street's cannon rule: the next of the ship's four ports fires (CanonIndex runs 1..4, then 0).
    static void fireCanonForStreet(SAStreetHandler& street);

    // Only set the state (for clip events).
    void changeToScoringAgain() { _objectsState = ObjectsState::_scoringState; }
    void changeCanonToShootingMode() { _objectsState = ObjectsState::_scoringState; }
    void changeCanonToLoadingMode() { _objectsState = ObjectsState::_destroyingstate; }

    void Pause();
    void Resume();
    void Replay();  ///< Replay, GameOver, Quit: unsubscribes and removes the part (or its parent)

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

    /// The ship part of the street this part belongs to (the street's gShipRef, else the nearest SHIP above).
    ShipHandler* shipPart() const;

private:
    void subscribe(bool on);
    void placePirates();
    void runTimers();
    void sail(float dt);
    void turnWheel(float dt);
    void turnBox(float dt);
    void flyTreasure(float dt);
    void moveCanon(float dt);
    void flyCanonBall(float dt);
    void anchorHit(engine::Vec3 PointCollided);
    void treasureHit(engine::Vec3 PointCollided);

    bool subscribed_ = false;
    float heading_ = 0;  ///< ship: yaw it is turned to, degrees
};

}  // namespace game
