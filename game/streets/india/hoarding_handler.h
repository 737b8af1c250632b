#pragma once
// Hoardinghandler: the bazaar's hoarding: a board and three turning boxes (prisms) in front of it. A box hit
// at rest makes a half turn to its other face and counts a step of the hoarding chain; with all three turned
// the street brings the helicopter and the boxes turn on round to their first face, hittable again. The
// board counts one hit a round and does not move.
#include <span>

#include "game/streets/india_street_scoring_objects.h"

namespace game {

class Hoardinghandler : public IndiaStreetScoringObjects {
public:
    enum class eHOARDINGTYPE : int { Hoarding = 0, Box1 = 1, Box2 = 2, Box3 = 3 };
    friend std::span<const char* const> enumNames(eHOARDINGTYPE) {
        static constexpr const char* k[] = {"Hoarding", "Box1", "Box2", "Box3"};
        return k;
    }

    eHOARDINGTYPE _HoardingType = eHOARDINGTYPE::Hoarding;
    engine::Transform* mtTransform = nullptr;
    engine::Vec3 mvRotatingVector{0, 0, 0};  ///< degrees turned per physics step
    bool mbIsToRotate = true;

    /// Degrees the box has turned from its first face (0 to 360).
    float turned() const { return turned_; }

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    float turned_ = 0;
};

}  // namespace game
