/*
 * Handles the hits on the parts of an entrance gate and the fall of its sign. Side blocks only
 * score, while the two sides and the middle each add once to the street's gate count and the
 * welcome hits. `_objectsState` going from `_scoringState` to `_destroyingstate` is what limits
 * that to once. After completeGateChain the sign is animated, the reward is sent and a timer
 * polled in fixedUpdate removes the sign.
 */
#include "game/streets/india/entrance1_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/streets/india/india_street_handler.h"

namespace game {

ENGINE_COMPONENT(Entrance1Handler);

namespace {
constexpr const char* kBrickClip = "April 3 -sfx- india - brick hit";
constexpr float kSignFallTime = 0.7f;  // s from the chain's completion to the sign's removal
}  // namespace

void Entrance1Handler::fields(engine::Fields& f) {
    IndiaStreetScoringObjects::fields(f);
    f("eEntrancePartType", eEntrancePartType);
    f("radius", radius);
    f("power", power);
}

void Entrance1Handler::start() {
    InitElements();
    mytransform = &transform();
}

void Entrance1Handler::onCollisionEnter(const engine::Collision& c) {
    // The guard comes first here: a second contact in the same step leaves the ball alone.
    if (mbIsHitted) return;
    // CollidedThis has no guard of its own, so this one limits only hits that arrive as
    // collisions.
    beginStepGuard(mbIsHitted);
    ballContact(c, true);
}

void Entrance1Handler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    const bool direct = _curPowerUp == POWERUPTYPE::NOTHING;
    switch (eEntrancePartType) {
    case ENTRANCEPART::SIDEBLOCKS:
        playClip(kBrickClip);
        showScore(scoreToBeAdded, PointCollided);
        return;
    case ENTRANCEPART::SIDE1:
    case ENTRANCEPART::SIDE2: {
        playClip(kBrickClip);
        if (_objectsState == ObjectsState::_scoringState) {
            _objectsState = ObjectsState::_destroyingstate;
            // The setter takes the new total, hence the read plus one.
            if (IndiaStreetHandler* s = street()) s->Entrace1CountStatus(s->Entrace1CountStatus() + 1);
            if (GameManager* g = gm()) g->WelcomeHitStatus(1);
            // The effect and score below still use this object, so the code depends on destroy
            // marking it for removal rather than freeing it at once.
            scene().destroy(object());
            if (direct) createEffect(ParticalForDestroying, PointCollided);
        }
        showScore(scoreToBeAdded, PointCollided);
        return;
    }
    case ENTRANCEPART::MIDDLE:
        // Unlike the sides, a middle part that has already counted gives neither sound nor score.
        if (_objectsState != ObjectsState::_scoringState) return;
        playClip(kBrickClip);
        _objectsState = ObjectsState::_destroyingstate;
        if (IndiaStreetHandler* s = street()) s->Entrace1CountStatus(s->Entrace1CountStatus() + 1);
        if (GameManager* g = gm()) g->WelcomeHitStatus(1);
        if (direct) createEffect(ParticalForDestroying, PointCollided);
        showScore(scoreToBeAdded, PointCollided);
        return;
    }
}

void Entrance1Handler::completeGateChain() {
    playAnimation(&object());
    if (IndiaStreetHandler* s = street()) s->GenerateWelcomeBoardBonus();
    DestroyingTimer.StartTimer(static_cast<float>(time().time()), kSignFallTime);
}

void Entrance1Handler::fixedUpdate() {
    if (!DestroyingTimer.IsTimerFinished(static_cast<float>(time().time()))) return;
    // Removes only the child named "Point001"; the gate object stays, and a missing child is
    // skipped.
    if (engine::SceneObject* sign = object().findDeep("Point001")) scene().destroy(*sign);
}

}  // namespace game
