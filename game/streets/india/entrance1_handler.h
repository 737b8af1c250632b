#pragma once
// Entrance1Handler: the parts of the welcome gate at the bazaar's mouth. The two pillars and the arch beam
// each count once while standing (a pillar breaks away when hit); the third part counted completes the gate's
// chain: the gate shakes, two rewards come out and the welcome sign falls away 0.7 s later. The plinths
// (side blocks) only knock and score. The gate itself (the object "entrance_1") carries one of these too,
// as a side block without a collider, to run the chain's completion.
#include <span>

#include "game/core/timer_count.h"
#include "game/streets/india_street_scoring_objects.h"

namespace game {

class Entrance1Handler : public IndiaStreetScoringObjects {
public:
    Entrance1Handler() { pauseCountdowns({&DestroyingTimer}); }
    enum class ENTRANCEPART : int { SIDE1 = 0, SIDE2 = 1, MIDDLE = 2, SIDEBLOCKS = 3 };
    friend std::span<const char* const> enumNames(ENTRANCEPART) {
        static constexpr const char* k[] = {"SIDE1", "SIDE2", "MIDDLE", "SIDEBLOCKS"};
        return k;
    }

    ENTRANCEPART eEntrancePartType = ENTRANCEPART::SIDE1;
    engine::Transform* mytransform = nullptr;
    TimerCount DestroyingTimer;  ///< the gate: from the chain's completion to the sign's removal
    float radius = 50;
    float power = 1000;
    bool mbIsHitted = false;  ///< step guard, tested in the contact call-back

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    /// Run on the gate when its third part is counted.
    void completeGateChain();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
