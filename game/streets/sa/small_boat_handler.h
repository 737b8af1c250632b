#pragma once
// SmallBoatHandler: the small boat on the water with its search light and gun. A hit on the boat sweeps the
// light, blinks its ray for a while, swings the gun and fires it; hits on the light, its target or the gun
// only sound.
#include <span>

#include "game/core/timer_count.h"
#include "game/streets/sa_scoring_objects.h"

namespace game {

class SmallBoatHandler : public SAScoringObjects {
public:
    SmallBoatHandler() { pauseCountdowns({&SwapingLightTimer, &GunDelayTimer}); }
    enum class BOATOBJECTS : int { FRONTLIGHT = 0, FRONTLIGHTLOOKOBJECT = 1, BOAT = 2, GUN = 3 };
    friend std::span<const char* const> enumNames(BOATOBJECTS) {
        static constexpr const char* k[] = {"FRONTLIGHT", "FRONTLIGHTLOOKOBJECT", "BOAT", "GUN"};
        return k;
    }

    engine::Transform* mytransform = nullptr;
    BOATOBJECTS _eBOATOBJECTS = BOATOBJECTS::BOAT;
    engine::Vec3 _vLookObjectBorder1{-0.35f, 260, 285};  ///< light target: the two ends of its sweep (local)
    engine::Vec3 _vLookObjectBorder2{-0.35f, 330, 15};
    int _idirindexforLookObject = 0;  ///< light target: 0 sweeps to border 1, 1 to border 2
    engine::Ref<engine::SceneObject> LightRay;          ///< first child of "LightRay": the ray that blinks
    engine::Ref<engine::SceneObject> LightLookAtObject;  ///< first child of "Group003": what the light faces
    engine::Ref<engine::SceneObject> gun;               ///< "BoatGun"
    int counterToLight = 0;
    TimerCount SwapingLightTimer, GunDelayTimer;

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    engine::Routine blinkLight();
    static SmallBoatHandler* handlerOf(engine::SceneObject* o);
    engine::RoutineId blinking_ = 0;
};

}  // namespace game
