// The coconut tree, its hit zones and its falling coconuts.
#include "game/streets/sa/coco_tree_handler.h"

#include "engine/animation/animation.h"
#include "engine/physics/collision.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/sa/sa_street_handler.h"

namespace game {
namespace {
constexpr const char* kTreeClip = "April 1-Cricket sfx- west indies -ball hit on coconut tree";
constexpr const char* kFallClip = "April 1-Cricket sfx- west indies -coconut falling";
constexpr const char* kSway = "Take 001";
// A hit raises the playback speed of the sway to 10, and fixedUpdate brings it back to 2.
constexpr float kSwaySpeed = 2, kShakeSpeed = 10;
}  // namespace

void CocoTreeHandler::fields(engine::Fields& f) {
    SAScoringObjects::fields(f);
    f("_eCOCOTREETYPE", _eCOCOTREETYPE);
    f("_cocoTargets", _cocoTargets);
    f("_BonusAmouts", _BonusAmouts);
}

engine::Animation* CocoTreeHandler::treeAnimation() const { return getComponent<engine::Animation>(); }

void CocoTreeHandler::start() {
    InitElements();
    mytransform = &transform();
    if (_eCOCOTREETYPE == COCOTREETYPE::TREE) {
        if (engine::Animation* a = treeAnimation()) {
            a->play(kSway);
            if (engine::AnimationState* s = a->state(kSway)) s->setSpeed(kSwaySpeed);
        }
    } else if (_eCOCOTREETYPE == COCOTREETYPE::COCO) {
        // If the tree or its marker is not found and no marker was set before, landed() uses the
        // coconut's own position.
        if (engine::SceneObject* tree = scene().find("coco_tree_animation")) PosRefToReach = tree->find("BonusTargetPosition");
        if (!_cocoTargets.empty()) {
            const COCOTARGETS& t = _cocoTargets.front();
            // The zone must be set before start() runs, since it picks both the place of
            // appearance and the depth of the fall. Any value but 2 counts as zone 1.
            mytransform->setPosition(mZone_ == 2 ? t.position2ToGenerate : t.position1ToGenerate);
            // Only the height of the goal is kept, so the coconut falls straight down and the
            // goal's x and z play no part.
            mTargetY_ = (mZone_ == 2 ? t.position2ToReach : t.position1ToReach).y;
        } else {
            // With no targets the goal is the present height, so the first step in the scoring
            // state already counts as landed.
            mTargetY_ = mytransform->position().y;
        }
    }
}

void CocoTreeHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void CocoTreeHandler::fixedUpdate() {
    const float dt = static_cast<float>(time().delta());
    // Both movements run only in this state and end by leaving it. For the tree, shakeTree() sets
    // it again on the next hit.
    if (_objectsState != ObjectsState::_scoringState) return;
    if (_eCOCOTREETYPE == COCOTREETYPE::TREE) {
        // After a shake the sway slows back down to its usual pace.
        engine::Animation* a = treeAnimation();
        engine::AnimationState* s = a ? a->state(kSway) : nullptr;
        if (!s) return;
        // The speed falls evenly: from 10 to 2 takes 8 / _fSpeedToMove seconds.
        s->setSpeed(engine::moveTowards(s->speed(), kSwaySpeed, _fSpeedToMove * dt));
        if (engine::approximately(s->speed(), kSwaySpeed)) _objectsState = ObjectsState::_initialisedState;
    } else if (_eCOCOTREETYPE == COCOTREETYPE::COCO) {
        engine::Vec3 p = mytransform->position();
        // The fall has a constant speed of 50 times _fSpeedToMove, so a value of 0.1 gives 5 units
        // a second. moveTowards stops at the goal, which lets the test below succeed.
        p.y = engine::moveTowards(p.y, mTargetY_, _fSpeedToMove * 50.f * dt);
        mytransform->setPosition(p);
        if (engine::approximately(p.y, mTargetY_)) landed();
    }
}

void CocoTreeHandler::landed() {
    // The state changes first so that a further step before the removal cannot release a second
    // bonus.
    _objectsState = ObjectsState::_initialisedState;
    if (!_BonusAmouts.empty())
        if (BonusObjectsCreator* c = creator()) {
            // The size is passed as the upper bound, so the index relies on range leaving that
            // bound out. A kind listed twice is twice as likely.
            const BONUSAMOUNTTYPE kind = _BonusAmouts[random().range(0, static_cast<int>(_BonusAmouts.size()))];
            engine::SceneObject* target = PosRefToReach.get();
            // Without a marker the bonus starts and ends where the coconut landed, with no turn.
            const engine::Vec3 to = target ? target->transform().position() : mytransform->position();
            const engine::Vec3 turn = target ? target->transform().localEulerAngles() : engine::Vec3{0, 0, 0};
            c->createObject(mytransform->position(), to, turn, kind, 1);
        }
    scene().destroy(object());
}

void CocoTreeHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    switch (_eCOCOTREETYPE) {
    case COCOTREETYPE::COLLIDEROBJECTS1:
    case COCOTREETYPE::COLLIDEROBJECTS2:
        playClip(kTreeClip);
        showScore(scoreToBeAdded, PointCollided);
        shakeTree();
        if (GameManager* g = gm()) {
            g->CoconuthitStatus(1);
            g->scoreStatus(0);
        }
        createEffect(ParticalForDestroying, mytransform->position(), engine::quatFromEuler({90, 0, 0}));
        dropCoconut();
        break;
    case COCOTREETYPE::COCO:
        playClip(kTreeClip);
        showScore(scoreToBeAdded, PointCollided);
        playClip(kFallClip);
        createEffect(ParticalForDestroying, mytransform->position());
        // Destroying the coconut in mid-air keeps it from reaching landed(), so a hit earns the
        // score but gives up the bonus.
        scene().destroy(object());
        break;
    // A hit on the tree itself only plays the clip and scores; the shaking and the coconut belong
    // to the zones.
    case COCOTREETYPE::TREE:
        playClip(kTreeClip);
        showScore(scoreToBeAdded, PointCollided);
        break;
    }
}

void CocoTreeHandler::shakeTree() {
    // A zone works on the tree component of its parent object and sets that object's state, not
    // its own. If the zone hangs elsewhere, nothing shakes, though the hit still scores.
    engine::SceneObject* p = object().parent();
    CocoTreeHandler* tree = p ? p->getComponent<CocoTreeHandler>() : nullptr;
    if (!tree) return;
    tree->_objectsState = ObjectsState::_scoringState;
    if (engine::Animation* a = tree->treeAnimation()) {
        // A hit during the slowing finds the clip running and just puts its speed back to 10.
        if (!a->isPlaying(kSway)) a->play(kSway);
        if (engine::AnimationState* s = a->state(kSway)) s->setSpeed(kShakeSpeed);
    }
}

void CocoTreeHandler::dropCoconut() {
    SAStreetHandler* s = street();
    if (!s) return;
    engine::SceneObject* coconut = s->spawnInStreet(s->_gCoconut);
    if (!coconut) return;
    if (auto* c = coconut->getComponent<CocoTreeHandler>()) c->setZone(_eCOCOTREETYPE == COCOTREETYPE::COLLIDEROBJECTS2 ? 2 : 1);
    CocoObj = coconut;
}

ENGINE_COMPONENT(CocoTreeHandler);

}  // namespace game
