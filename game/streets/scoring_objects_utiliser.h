#pragma once
// ScoringObjectsUtiliser: the base of everything in a street that reacts to the ball (boards, rides, boats,
// the ship, bonus objects). A hit is delivered through the one virtual operation CollidedThis, either from the
// object's own contact call-back (ballContact) or from a bomb blast. The base also keeps the references every
// scoring object needs and the small helpers their hits are made of (score text, sound, effect, step guard).
#include <span>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/core/match_types.h"
#include "game/play/pause_held.h"

namespace engine {
struct Collision;
struct Material;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class BonusObjectsCreator;
class PowerUpController;

class ScoringObjectsUtiliser : public engine::Component, public PauseHeld {
public:
    /// Three phases; each member gives them its own reading (idle / active / hit, or the legs of a motion).
    enum class ObjectsState : int { _initialisedState = 0, _scoringState = 1, _destroyingstate = 2 };
    friend std::span<const char* const> enumNames(ObjectsState) {
        static constexpr const char* k[] = {"_initialisedState", "_scoringState", "_destroyingstate"};
        return k;
    }

    ObjectsState _objectsState = ObjectsState::_initialisedState;
    float _fSpeedToMove = 1;    ///< member-specific, units per second
    float _fSpeedToRotate = 1;  ///< member-specific, degrees per second
    engine::TemplateRef ParticalForDestroying;  ///< effect created at the hit point
    engine::TemplateRef ParticalSustaining;     ///< second, lasting effect
    engine::Ref<GameManager> sGameManager;
    engine::Ref<BonusObjectsCreator> _sBonusObjectCreator;
    engine::Ref<PowerUpController> sPowerUpController;
    int scoreToBeAdded = 0;  ///< points per hit

    /// A hit by the ball `other` at the world point `PointCollided`: NOTHING for a direct contact, BOMB when a
    /// blast reaches the object. The base does nothing.
    virtual void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp);

    void fields(engine::Fields& f) override;

    /// Name of every struck ball; nothing else scores.
    static constexpr const char* kBallName = "BallTest(Clone)";
    static bool isBall(const engine::SceneObject& o);

    /// The contact pattern: a body not named like the ball is ignored; the ball is ended at once; unless a
    /// power-up is current, CollidedThis(ball, first contact point, NOTHING) follows. `bodyName` takes the
    /// name from the other body's transform instead of the other collider's object. True when it was a ball.
    bool ballContact(const engine::Collision& c, bool bodyName = false);
    /// Ends a ball through its own removal (which runs a bomb blast first), or destroys a bare ball object.
    void endBall(engine::SceneObject& ball);
    /// The power-up of the ball in play (NOTHING without a match controller).
    POWERUPTYPE currentPowerUp() const;

    /// Fills the match controller, bonus creator and power-up controller references (the country bases add
    /// their street controller).
    void fillCommonReferences();
    GameManager* gm() const;
    BonusObjectsCreator* creator() const;
    /// The street controller of type H: on the street in play, else on the street this object stands in, else
    /// the scene's one (a street shown without a match).
    template <class H> H* findStreetController() {
        if (engine::SceneObject* country = streetInPlay())
            if (H* h = country->getComponent<H>()) return h;
        if (H* h = getComponentInParent<H>()) return h;
        return scene().findComponent<H>(true);
    }

    /// Score text (and points) of `score` at `at` in white, through the bonus creator; without one the points
    /// go straight to the match score.
    void showScore(int score, engine::Vec3 at);
    void playClip(const std::string& clipName);
    /// Copies an effect template at `at` (no-op for an empty template); the copy or nullptr.
    engine::SceneObject* createEffect(const engine::TemplateRef& effect, engine::Vec3 at,
                                      engine::Quat rotation = engine::Quat{1, 0, 0, 0});
    /// The step guard: false when `flag` is already set; otherwise sets it, clears it after the next physics
    /// step, and returns true. Every call reaching the object within one step thus counts as one hit.
    bool beginStepGuard(bool& flag);
    /// Clip animation on `o` (played by its default clip, at `speed`); false when it has none.
    static bool playAnimation(engine::SceneObject* o, const std::string& clip = "", float speed = 1, bool fade = false);
    /// Gives every renderer of this object and its children the look `m` (a tile gone dull, a lamp lit).
    void takeMaterial(const engine::Material& m);
    /// Tells the looping clip driver of `o` (if it has one) that the object was hit.
    static void animationHitted(engine::SceneObject* o);

private:
    engine::SceneObject* streetInPlay() const;
    engine::Routine clearGuardAfterStep(bool* flag);
};

}  // namespace game
