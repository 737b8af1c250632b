#pragma once
// PowerUpController: holds the power-up of the ball in play (armed by the match controller, handed to each new
// ball by the bowler) and carries out the bomb blast and the splitter split. Sits beside the match controller.
//
// Bomb: when the bomb ball ends (its first contact with a scoring object, or its life), every scoring object
// within mBomberRadius is hit once with BOMB, whichever of its colliders are in reach; a struck bomb shows the
// explosion and plays its sound. Splitter: a splitter ball that reaches the bat becomes three copies of the
// ball template flying to the three TargetsToHit, each an ordinary struck ball that scores on its own.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/match_types.h"

namespace engine {
class Collider;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace game {

class GameManager;
class ScoringObjectsUtiliser;

class PowerUpController : public engine::Component {
public:
    POWERUPTYPE ePowerUpType = POWERUPTYPE::NOTHING;  ///< power-up of the current ball
    engine::Ref<GameManager> sGameManager;
    engine::Vec3 hit{0, 0, 0};                                    ///< scratch: point of the last blast cast
    std::vector<engine::Ref<engine::Collider>> neighbourObjects;  ///< found by the last blast
    engine::Ref<ScoringObjectsUtiliser> sScoringObjectsUtiliser;  ///< scratch: the object being hit
    float mBomberRadius = 4.f;                                   ///< scene; blast radius, metres
    engine::Ref<engine::SceneObject> _SwipeEndPosForSplitter;    ///< scene; not read
    engine::TemplateRef BallTemplate;                            ///< scene; copied for splitter balls
    std::vector<engine::Ref<engine::SceneObject>> TargetsToHit;  ///< scene; the three splitter targets
    std::vector<engine::Ref<engine::SceneObject>> _SplitterBalls;  ///< the copies being launched
    engine::Ref<engine::SceneObject> gInstantiatedEndPos, instantiatedBall;  ///< scratch
    int mSplitterCountNeeded = 3;
    engine::Vec3 mvPosForSplitterBalls{0, 0, 0};  ///< where the splitter copies start
    engine::TemplateRef BomBDestroyParticle;      ///< scene; explosion effect
    std::string mStrBombSound;                    ///< scene; clip of a struck bomb's explosion
    engine::TemplateRef SplitterParticle;         ///< scene; effect where a splitter ball splits
    std::string mStrSplitterSound;                ///< scene; clip of the split

    /// Explodes a bomb ball (called by the ball's removal); the ball object is destroyed.
    virtual void BOMBPOWERHITTED(engine::Transform& ball);
    /// Splits a splitter ball that reached the bat (called by the stroke); `SwipeEndPos` is not read.
    virtual void SPLITTERPOWER(engine::Transform& ball, engine::SceneObject* SwipeEndPos);
    /// First half of the split: the copies at mvPosForSplitterBalls, and targets 1 and 2 placed by target 0.
    void ThrowSplitterTest();
    /// Second half: launches copy i at target i for every copy from `targetindex` on.
    void AddForceToSplitter(int targetindex);

    /// The scoring objects a blast at `centre` reaches: each once, in stable order.
    std::vector<ScoringObjectsUtiliser*> objectsInReach(engine::Vec3 centre);

    void awake() override;
    void fields(engine::Fields& f) override;

private:
    GameManager* gm() const;
};

}  // namespace game
