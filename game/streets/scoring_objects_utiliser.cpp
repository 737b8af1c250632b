// The scoring-object base: the contact pattern that turns a touch of the ball into a hit, the step guard and
// the small hit helpers. The ball, the power-up controller and the clip driver of street objects belong to the
// batting code; they are used as soon as their headers exist (until then a ball is a bare object that is
// simply destroyed, and the current power-up is the one the match controller keeps).
#include "game/streets/scoring_objects_utiliser.h"

#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"

#include "game/play/power_up_controller.h"
#include "game/play/ball_script_test.h"
#include "game/play/animation_check.h"

namespace game {

void ScoringObjectsUtiliser::CollidedThis(engine::Transform&, engine::Vec3, POWERUPTYPE) {}

void ScoringObjectsUtiliser::fields(engine::Fields& f) {
    f("_objectsState", _objectsState);
    f("_fSpeedToMove", _fSpeedToMove);
    f("_fSpeedToRotate", _fSpeedToRotate);
    f("ParticalForDestroying", ParticalForDestroying);
    f("ParticalSustaining", ParticalSustaining);
    f("scoreToBeAdded", scoreToBeAdded);
}

bool ScoringObjectsUtiliser::isBall(const engine::SceneObject& o) { return o.name() == kBallName; }

bool ScoringObjectsUtiliser::ballContact(const engine::Collision& c, bool bodyName) {
    engine::SceneObject* ball = bodyName ? &c.transform().object() : c.object;
    if (!ball || !isBall(*ball)) return false;
    engine::Transform& ballTransform = ball->transform();
    const engine::Vec3 point = c.contacts.empty() ? ballTransform.position() : c.contact().point;
    endBall(*ball);
    if (currentPowerUp() != POWERUPTYPE::NOTHING) return true;
    // The ball object itself is destroyed only at the end of the frame, so its transform is still good here.
    CollidedThis(ballTransform, point, POWERUPTYPE::NOTHING);
    return true;
}

void ScoringObjectsUtiliser::endBall(engine::SceneObject& ball) {
    if (ball.destroyRequested()) return;
    if (BallScriptTest* b = ball.getComponent<BallScriptTest>()) {
        b->destoryBall();
        return;
    }
    scene().destroy(ball);
}

POWERUPTYPE ScoringObjectsUtiliser::currentPowerUp() const {
    if (PowerUpController* p = sPowerUpController.get()) return p->ePowerUpType;
    if (GameManager* g = gm()) return g->SetPowerUpType();
    return POWERUPTYPE::NOTHING;
}

void ScoringObjectsUtiliser::fillCommonReferences() {
    sGameManager = GameManager::instance;
    if (GameManager* g = sGameManager.get()) {
        _sBonusObjectCreator = g->_sBonusObjectsCreator;
        sPowerUpController = g->sPowerUpController;
    }
    // A street shown without a match (previews, tests) still finds the scene's one creator.
    if (!_sBonusObjectCreator) _sBonusObjectCreator = scene().findComponent<BonusObjectsCreator>();
}

GameManager* ScoringObjectsUtiliser::gm() const {
    if (GameManager* g = sGameManager.get()) return g;
    return GameManager::instance.get();
}

engine::SceneObject* ScoringObjectsUtiliser::streetInPlay() const {
    GameManager* g = gm();
    return g ? g->_instantiatedCountry.get() : nullptr;
}

BonusObjectsCreator* ScoringObjectsUtiliser::creator() const {
    if (BonusObjectsCreator* c = _sBonusObjectCreator.get()) return c;
    if (GameManager* g = gm()) return g->_sBonusObjectsCreator.get();
    return nullptr;
}

void ScoringObjectsUtiliser::showScore(int score, engine::Vec3 at) {
    if (BonusObjectsCreator* c = creator()) {
        c->createScoreText(score, at, engine::Color{1, 1, 1, 1});
        return;
    }
    if (GameManager* g = gm()) g->scoreStatus(score);
}

void ScoringObjectsUtiliser::playClip(const std::string& clipName) {
    SoundManager::Instance(*this).PlaySFX(clipName);
}

engine::SceneObject* ScoringObjectsUtiliser::createEffect(const engine::TemplateRef& effect, engine::Vec3 at,
                                                          engine::Quat rotation) {
    if (effect.empty()) return nullptr;
    return &scene().instantiate(effect.name, at, rotation);
}

bool ScoringObjectsUtiliser::beginStepGuard(bool& flag) {
    if (flag) return false;
    flag = true;
    startRoutine(clearGuardAfterStep(&flag));
    return true;
}

engine::Routine ScoringObjectsUtiliser::clearGuardAfterStep(bool* flag) {
    co_await engine::nextFixedStep();
    *flag = false;
}

bool ScoringObjectsUtiliser::playAnimation(engine::SceneObject* o, const std::string& clip, float speed, bool fade) {
    if (!o) return false;
    auto* anim = o->getComponent<engine::Animation>();
    if (!anim) return false;
    const std::string& name = clip.empty() ? anim->clip : clip;
    if (name.empty()) return false;
    if (engine::AnimationState* s = anim->state(name)) s->setSpeed(speed);
    return fade ? anim->crossFade(name) : anim->play(name);
}

void ScoringObjectsUtiliser::takeMaterial(const engine::Material& m) {
    std::vector<engine::MeshRenderer*> faces;
    object().getComponentsInChildren<engine::MeshRenderer>(faces);
    for (engine::MeshRenderer* r : faces) r->setMaterial(m);
}

void ScoringObjectsUtiliser::animationHitted(engine::SceneObject* o) {
    if (!o) return;
    if (AnimationCheck* a = o->getComponent<AnimationCheck>()) a->HittedThis();
}

}  // namespace game
