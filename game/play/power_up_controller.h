#pragma once
// PowerUpController: holds the power-up of the ball in play (armed by the match controller, handed to each new
// ball by the bowler) and carries out the bomb blast and the splitter split. Sits beside the match controller.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/match_types.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

class PowerUpController : public engine::Component {
public:
    POWERUPTYPE ePowerUpType = POWERUPTYPE::NOTHING;  ///< power-up of the current ball
    engine::Ref<GameManager> sGameManager;
    std::vector<engine::Ref<engine::Collider>> neighbourObjects;  ///< found by the last blast
    float mBomberRadius = 4.f;                                   ///< scene; blast radius, metres
    engine::Ref<engine::SceneObject> _SwipeEndPosForSplitter;    ///< scene; not read
    engine::TemplateRef BallTemplate;                            ///< scene; copied for splitter balls
    std::vector<engine::Ref<engine::SceneObject>> TargetsToHit;  ///< scene; the three splitter targets
    std::vector<engine::Ref<engine::SceneObject>> _SplitterBalls;
    int mSplitterCountNeeded = 3;
    engine::Vec3 mvPosForSplitterBalls{0, 0, 0};
    engine::TemplateRef BomBDestroyParticle;  ///< scene; explosion effect

    /// Explodes a bomb ball (called by the ball's removal); the ball object is destroyed.
    virtual void BOMBPOWERHITTED(engine::Transform& ball);
    /// Splits a splitter ball that reached the bat (called by the stroke); `SwipeEndPos` is not read.
    virtual void SPLITTERPOWER(engine::Transform& ball, engine::SceneObject* SwipeEndPos);

    void awake() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
