#pragma once
// TargetManSAHandler: a man who walks out of the hotel door along the four wave points in front of the hotel
// and off; hit while walking he falls, counts a billboard hit and is removed.
#include <span>
#include <vector>

#include "game/streets/sa_scoring_objects.h"

namespace game {

class TargetManSAHandler : public SAScoringObjects {
public:
    enum class TARTGETSTATUS : int { WAVEPOINT1 = 0, WAVEPOINT2 = 1, WAVEPOINT3 = 2, WAVEPOINT4 = 3 };
    friend std::span<const char* const> enumNames(TARTGETSTATUS) {
        static constexpr const char* k[] = {"WAVEPOINT1", "WAVEPOINT2", "WAVEPOINT3", "WAVEPOINT4"};
        return k;
    }

    TARTGETSTATUS _eTARTGETSTATUS = TARTGETSTATUS::WAVEPOINT1;  ///< the wave point walked to
    engine::Transform* myTransform = nullptr;
    engine::Ref<engine::SceneObject> _HotelRef;                 ///< "HotelAnimator/hotel"
    std::vector<engine::Ref<engine::SceneObject>> wavepoints;  ///< "HotelWavePoint1" .. "HotelWavePoint4"
    engine::Vec3 _vInitilaPos{0, 0, 0};                         ///< start of the leg walked now

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    void Replay();  ///< Replay, GameOver, Quit, GameNextLevel: unsubscribe and remove

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    void walk(float dt);
    engine::Routine nextLeg(int reached);
    bool listening_ = false;
    bool waiting_ = false;  // at a wave point, waiting to set off again
};

}  // namespace game
