#pragma once
// TrainHandler: the metro of the bazaar. A train is a long body carried round a bend by its pivot: the pivot
// yaws towards the street's "ToRotation" marker, and on reaching the scoring yaw heads on to the leaving yaw,
// where the train is gone and the street books the next one. A hit stops the train, throws it off the track
// and removes it a moment later. The rails (METRORAIL) stand still.
#include <span>

#include "game/core/timer_count.h"
#include "game/streets/india_street_scoring_objects.h"

namespace game {

class TrainHandler : public IndiaStreetScoringObjects {
public:
    TrainHandler() { pauseCountdowns({&TrainLifeTime}); }
    enum class METROTYPE : int { METRORAIL = 0, METROTRAIN = 1 };
    friend std::span<const char* const> enumNames(METROTYPE) {
        static constexpr const char* k[] = {"METRORAIL", "METROTRAIN"};
        return k;
    }

    METROTYPE eMetroType = METROTYPE::METROTRAIN;
    float _ScoringRotation = 0;     ///< yaw, degrees, where the train is at the middle of its run
    float _DestroyingRotation = 0;  ///< yaw, degrees, where it leaves
    engine::Transform* mytransform = nullptr;
    engine::Ref<engine::SceneObject> ToRotation;
    TimerCount TrainLifeTime;
    float mTrainLifeTime = 1;  ///< s from a hit to the train's removal

    /// Given by the street when it brings the train: the marker the train turns toward.
    void setPropsForTrain(engine::SceneObject* toRotation);
    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    /// The train has left (run over or knocked off): it goes and the street books the next.
    void leave();
};

}  // namespace game
