#pragma once
// TargetManHandler: the board men who rise out of the ground in waves of three. The group object (_Index not 0)
// holds six markers and raises each wave on three of them, the other three next time; a man (_Index 0) rises to
// standing height, can then be knocked over once, and leaves; when the third man of a wave has gone the street
// raises the next wave.
#include "engine/scene/math.h"
#include "game/streets/wi_scoring_objects.h"

namespace game {

class TargetManHandler : public WiScoringObjects {
public:
    engine::Ref<engine::SceneObject> mytransform;
    float _fdestroyingTime = 1;       ///< s from the hit to leaving
    float _fNeededYPosition = -0.7f;  ///< local height of a standing man
    int _Index = 0;                   ///< 0: a man; any other value: the group
    engine::TemplateRef _gManTarget;  ///< group: the man copied at the markers
    engine::Vec3 mvTempPos{0, 0, 0};
    int counter = 0;                  ///< group: waves raised

    /// Group: a wave of three men, on markers 0-2 and 3-5 in turn, each starting 4.5 units under the ground.
    void CreateObjects();
    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    void Replay();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    engine::Routine leaveAfterHit();
    void subscribe(bool on);
    bool subscribed_ = false;
};

}  // namespace game
