#pragma once
// BalloonHandler: the West Indies blimp. The parent part circles over the street (it turns about its own down
// axis, carrying the balloon round) and after _iDestroyingTime seconds leaves and books the next blimp 7 to 9 s
// later. The balloon part scores: each hit raises its multiplier, so hits score 2x, 3x, ... its value, and the
// two labels on its sides show how many times it has been hit.
#include <span>

#include "engine/scene/math.h"
#include "game/core/timer_count.h"
#include "game/streets/wi_scoring_objects.h"

namespace game {

class BalloonHandler : public WiScoringObjects {
public:
    enum class BALLOONTYPE : int { BALLOONPARENT = 0, BALLOONOBJECT = 1 };
    friend std::span<const char* const> enumNames(BALLOONTYPE) {
        static constexpr const char* k[] = {"BALLOONPARENT", "BALLOONOBJECT"};
        return k;
    }

    BALLOONTYPE _BalloonType = BALLOONTYPE::BALLOONPARENT;
    engine::Ref<engine::SceneObject> mytransform;
    int _iDestroyingTime = 20;   ///< parent: s over the street
    int _scoreMulTiplier = 1;    ///< balloon: grows by 1 with each hit
    TimerCount DestroyingTimer;
    bool mbISHitted = false;     ///< step guard

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    void Pause();
    void Resume();
    /// Removal of the whole blimp (parent and balloon).
    void Replay();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    void showLabels();
    bool subscribed_ = false;
};

}  // namespace game
