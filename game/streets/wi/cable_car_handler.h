#pragma once
// CableCarHandler: the cable car that runs to and fro along its cable high over the street. The car (PARENT)
// shuttles along its local z axis between _fMinRange and _fMaxRange; at each end it shows its attached 1000
// token again. The car and its cabin (CABLE) both count hits; the cabin swings on its hanger when hit.
#include <span>

#include "game/streets/wi_scoring_objects.h"

namespace game {

class CableCarHandler : public WiScoringObjects {
public:
    enum class TYPE : int { PARENT = 0, CABLE = 1 };
    friend std::span<const char* const> enumNames(TYPE) {
        static constexpr const char* k[] = {"PARENT", "CABLE"};
        return k;
    }

    TYPE CableType = TYPE::PARENT;
    engine::Ref<engine::SceneObject> mytransform;
    float _fMaxRange = 0, _fMinRange = 0;  ///< local z of the two ends
    /// The car's attached bonus object (the object whose first child carries the bonus), set in the street.
    engine::Ref<engine::SceneObject> BonusChildObject;
    bool mbISHitted = false;  ///< step guard

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    void showBonusAgain();
};

}  // namespace game
