#pragma once
// ChopperHandler: the helicopter that comes over the bazaar when the hoarding chain is complete. The whole
// helicopter (Parent) flies the street's path "HeliPath"; at its drop point it lets fall extra balls, a
// score multiplier and extra balls again, 0.2 s apart, then flies on and leaves at the path's end. Its
// rotors (Fan1, Fan2) turn all the time; every part scores and counts when hit.
#include <span>

#include "game/core/timer_count.h"
#include "game/streets/india_street_scoring_objects.h"

namespace engine {
class PathTween;
}

namespace game {

class ChopperHandler : public IndiaStreetScoringObjects {
public:
    enum class CHOPPERTYPE : int { Parent = 0, Fan1 = 1, Fan2 = 2, Body = 3 };
    friend std::span<const char* const> enumNames(CHOPPERTYPE) {
        static constexpr const char* k[] = {"Parent", "Fan1", "Fan2", "Body"};
        return k;
    }

    CHOPPERTYPE _ChopperType = CHOPPERTYPE::Parent;
    engine::Vec3 _VectorToRotate{0, 0, 0};  ///< rotors: Euler degrees per physics step, own axes
    engine::Transform* mtTransfrom = nullptr;
    engine::Vec3 mvPositionToCreateBonus1{-8.756514f, 24.13195f, 45.63827f};  ///< the drop point (world)
    engine::Vec3 mvPositionToDestroy{-86.78241f, 53.02082f, 72.08224f};      ///< where it leaves (world)
    bool mbISHitted = false;  ///< step guard
    TimerCount mDelayTimer;
    int mcounter = 0;  ///< rewards dropped so far (3 at most)

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    /// The drop, one reward a call: extra balls, a multiplier, extra balls.
    void startcreatingChopperBonus();
    void pause();
    void resume();
    void Replay();  ///< Replay, GameNextLevel, GameOver: unsubscribes and removes the helicopter

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    /// Near enough to `p` to have reached it: within one step of flight.
    bool reached(engine::Vec3 p) const;
    engine::PathTween* flight_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace game
