// The power-up controller: the bomb blast (every scoring object in reach hit once with BOMB, the explosion
// effect and sound for a struck bomb) and the splitter split (three copies of the ball template launched at
// the three targets like struck balls).
#include "game/play/power_up_controller.h"

#include <algorithm>
#include <string>

#include "engine/app/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component_registry.h"
#include "engine/time/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/random.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/play/ball_script_test.h"
#include "game/play/projectile_velocity.h"
#include "game/streets/scoring_objects_utiliser.h"

namespace game {

ENGINE_COMPONENT(PowerUpController);

namespace {

constexpr float kSplitterSpacing = 0.2f;  // metres between the splitter copies at the split

/// Launch angle by a target's local height, as for a stroke.
float launchAngleFor(float localHeight) {
    if (localHeight <= -2.f) return 10.f;
    if (localHeight <= 2.f) return 15.f;
    if (localHeight <= 6.f) return 25.f;
    return 35.f;
}

/// The scoring object a collider belongs to: on its own object, else on the object of its body.
ScoringObjectsUtiliser* scoringObjectOf(engine::Collider& c) {
    if (auto* s = c.object().getComponent<ScoringObjectsUtiliser>()) return s;
    if (engine::Rigidbody* rb = c.attachedRigidbody())
        if (auto* s = rb->object().getComponent<ScoringObjectsUtiliser>()) return s;
    return nullptr;
}

}  // namespace

void PowerUpController::fields(engine::Fields& f) {
    f("ePowerUpType", ePowerUpType);
    f("mBomberRadius", mBomberRadius);
    f("_SwipeEndPosForSplitter", _SwipeEndPosForSplitter);
    f("BallTemplate", BallTemplate);
    f("TargetsToHit", TargetsToHit);
    f("mSplitterCountNeeded", mSplitterCountNeeded);
    f("BomBDestroyParticle", BomBDestroyParticle);
    f("mStrBombSound", mStrBombSound, engine::AssetKind::Sound);
    f("SplitterParticle", SplitterParticle);
    f("mStrSplitterSound", mStrSplitterSound, engine::AssetKind::Sound);
}

void PowerUpController::awake() {
    if (!sGameManager) sGameManager = object().getComponent<GameManager>();
}

GameManager* PowerUpController::gm() const {
    if (GameManager* g = sGameManager.get()) return g;
    return GameManager::instance.get();
}

// ---- bomb ----

std::vector<ScoringObjectsUtiliser*> PowerUpController::objectsInReach(engine::Vec3 centre) {
    neighbourObjects.clear();
    std::vector<ScoringObjectsUtiliser*> out;
    if (mBomberRadius <= 0) return out;
    for (engine::Collider* c : scene().system<engine::PhysicsWorld>().overlapSphere(centre, mBomberRadius)) {
        neighbourObjects.emplace_back(c);
        ScoringObjectsUtiliser* s = scoringObjectOf(*c);
        // An object with several colliders in reach is still one object: it is hit once.
        if (s && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    }
    return out;
}

void PowerUpController::BOMBPOWERHITTED(engine::Transform& ball) {
    engine::SceneObject& ballObject = ball.object();
    const engine::Vec3 centre = ball.position();
    const BallScriptTest* script = ballObject.getComponent<BallScriptTest>();
    const bool struck = script && script->_bHitted;

    // Once the round is over (or the street is being removed at its end) a late blast changes nothing.
    GameManager* g = gm();
    const eGameStates state = g ? g->_eGameStatesType : eGameStates::GameRunning;
    const bool roundOver = state == eGameStates::GameRoundOff || state == eGameStates::GameTimeOver ||
                           state == eGameStates::GameReplay || state == eGameStates::GameNextLevel ||
                           state == eGameStates::GameQuit;
    if (roundOver) {
        engine::logLine("PowerUpController: bomb blast after the round ended; no object hit");
    } else {
        engine::PhysicsWorld& world = scene().system<engine::PhysicsWorld>();
        for (ScoringObjectsUtiliser* s : objectsInReach(centre)) {
            // Earlier hits of this blast may have removed objects (a collected bonus, a broken wing).
            if (s->destroyed() || s->object().destroyRequested() || !s->object().activeInHierarchy()) continue;
            if (&s->object() == &ballObject) continue;
            sScoringObjectsUtiliser = s;
            const engine::Vec3 to = s->transform().position();
            hit = to;
            const engine::Vec3 dir = to - centre;
            if (glm::dot(dir, dir) > 1e-10f)
                if (auto cast = world.sphereCast(centre, mBomberRadius, dir, glm::length(dir)))
                    hit = cast->point;
            s->CollidedThis(ball, hit, POWERUPTYPE::BOMB);
        }
        sScoringObjectsUtiliser.reset();
    }

    if (struck) {
        if (!BomBDestroyParticle.empty()) scene().instantiate(BomBDestroyParticle.name, centre, engine::Quat{1, 0, 0, 0});
        if (!mStrBombSound.empty()) SoundManager::Instance(*this).PlaySFX(mStrBombSound);
    }
    if (!ballObject.destroyRequested()) scene().destroy(ballObject);
}

// ---- splitter ----

void PowerUpController::SPLITTERPOWER(engine::Transform& ball, engine::SceneObject*) {
    mvPosForSplitterBalls = ball.position();
    ball.object().setActive(false);
    if (BallScriptTest* b = ball.object().getComponent<BallScriptTest>()) b->destoryBall();
    else if (!ball.object().destroyRequested()) scene().destroy(ball.object());

    if (BallTemplate.empty() || TargetsToHit.empty() || !TargetsToHit[0]) {
        engine::logLine("PowerUpController: splitter needs a ball template and its targets; the ball is lost");
        return;
    }
    if (!SplitterParticle.empty())
        scene().instantiate(SplitterParticle.name, mvPosForSplitterBalls, engine::Quat{1, 0, 0, 0});
    if (!mStrSplitterSound.empty()) SoundManager::Instance(*this).PlaySFX(mStrSplitterSound);
    ThrowSplitterTest();
    AddForceToSplitter(0);
}

void PowerUpController::ThrowSplitterTest() {
    _SplitterBalls.clear();
    for (int i = 0; i < mSplitterCountNeeded; ++i) {
        engine::SceneObject& copy = scene().instantiate(BallTemplate.name, mvPosForSplitterBalls, engine::Quat{1, 0, 0, 0});
        // Scoring objects know a ball by its copy's name.
        const std::string copyName = BallTemplate.name + "(Clone)";
        if (copy.name() != copyName) copy.setName(copyName);
        instantiatedBall = &copy;
        if (BallScriptTest* b = copy.getComponent<BallScriptTest>()) b->SetForSplitterPower();
        _SplitterBalls.emplace_back(&copy);
    }
    // Targets 1 and 2 lie one or two units from target 0 in x and y, one on each side.
    engine::SceneObject* t0 = TargetsToHit.empty() ? nullptr : TargetsToHit[0].get();
    if (!t0) return;
    const engine::Vec3 p0 = t0->transform().position();
    auto unit = [this] { return static_cast<float>(random().range(1, 3)); };
    if (TargetsToHit.size() > 1 && TargetsToHit[1]) {
        const float a = unit(), b = unit();
        TargetsToHit[1]->transform().setPosition(p0 + engine::Vec3(a, b, 0));
    }
    if (TargetsToHit.size() > 2 && TargetsToHit[2]) {
        const float c = unit(), d = unit();
        TargetsToHit[2]->transform().setPosition(p0 - engine::Vec3(c, d, 0));
    }
}

void PowerUpController::AddForceToSplitter(int targetindex) {
    const float gravityY = scene().system<engine::PhysicsWorld>().gravity().y;
    for (int i = std::max(targetindex, 0); i < static_cast<int>(_SplitterBalls.size()); ++i) {
        engine::SceneObject* ballObject = _SplitterBalls[i].get();
        if (!ballObject) continue;
        // Fewer targets than copies: the extra copies share the last target.
        const int ti = std::min<int>(i, static_cast<int>(TargetsToHit.size()) - 1);
        engine::SceneObject* target = ti >= 0 ? TargetsToHit[ti].get() : nullptr;
        if (!target) continue;
        gInstantiatedEndPos = target;
        const float angle = launchAngleFor(target->transform().localPosition().y);
        engine::Transform& bt = ballObject->transform();
        // The copies start a ball's width apart, each towards its own target, so that they do not knock each
        // other off line as they separate.
        if (i > 0 && TargetsToHit[0]) {
            engine::Vec3 side = target->transform().position() - TargetsToHit[0]->transform().position();
            side.z = 0;
            if (glm::dot(side, side) > 1e-6f) bt.setPosition(mvPosForSplitterBalls + glm::normalize(side) * kSplitterSpacing);
        }
        const float speed = ProjectileVelocity::InitialVelocity(target->transform().position(), bt, angle, gravityY);
        if (engine::Rigidbody* rb = ballObject->getComponent<engine::Rigidbody>()) {
            rb->setKinematic(false);
            rb->setVelocity(bt.forward() * speed);
        }
        if (BallScriptTest* b = ballObject->getComponent<BallScriptTest>()) b->setLifeTimeForBall();
    }
    _SplitterBalls.clear();
}

}  // namespace game
