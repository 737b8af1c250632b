// The bonus object's life: set-up by the creator, start, events, life and destroying timers, the hit and its
// grant, removal. The per-step motions and the blinking are in bonus_object_motion.cpp.
#include "game/streets/bonus/bonus_object_handler.h"

#include <string>

#include "engine/app/log.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/time/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/levels_handler.h"
#include "game/streets/bonus_objects_creator.h"

namespace game {

ENGINE_COMPONENT(BonusObjectHandler);

void BonusObjectHandler::fields(engine::Fields& f) {
    ScoringObjectsUtiliser::fields(f);
    f("_eObjType", _eObjType);
    f("_targetPos", _targetPos);
    f("_cBONUSPROPERTIES", _cBONUSPROPERTIES);
    secondaryAnimField(f, "_SecondaryBonusAnimType", _SecondaryBonusAnimType);
    f("_dullMaterial", _dullMaterial);
    f("_normalMaterial", _normalMaterial);
    f("_SpeedToAnimateForSecondaryObjects", _SpeedToAnimateForSecondaryObjects);
    f("_movingSpeed", _movingSpeed);
    f("mLifeTime", mLifeTime);
    f("_fdestroyingTime", _fdestroyingTime);
    f("_bRotateThis", _bRotateThis);
    f("mSpeedToScale", mSpeedToScale);
    f("mSpeedToRotate", mSpeedToRotate);
    f("mfSpeedToReachTarget", mfSpeedToReachTarget);
    f("mStrCollectSound", mStrCollectSound, engine::AssetKind::Sound);
}

// The first child wins over the outer object itself. The result is null when neither carries a
// handler.
BonusObjectHandler* BonusObjectHandler::of(engine::SceneObject& outer) {
    if (outer.childCount() > 0)
        if (auto* h = outer.child(0)->getComponent<BonusObjectHandler>()) return h;
    return outer.getComponent<BonusObjectHandler>();
}

// ---- set-up by the creator ----

void BonusObjectHandler::setBonusProps(BONUSAMOUNTTYPE kind, const BONUSELEMENTS* elements) {
    // Before start() the values are only stored, since start() calls applyKind() itself; on a
    // started object the new look and points must be applied at once.
    _cBONUSPROPERTIES._eBONUSAMOUNTTYPE = kind;
    if (elements) _cBONUSPROPERTIES._CurElements = *elements;
    if (started()) applyKind();
}

// Leaves _eObjType as the copied object has it. A speed of 0 keeps the object's own life times and
// motion.
void BonusObjectHandler::prepareStreetReward(engine::Vec3 target, BONUSAMOUNTTYPE kind,
                                             const BONUSELEMENTS* elements, float speed) {
    _targetPos = target;
    setBonusProps(kind, elements);
    if (speed != 0) setSpeed(speed);
}

void BonusObjectHandler::prepareLevelBonus(engine::Vec3 target, BONUSAMOUNTTYPE kind, const BONUSELEMENTS* elements,
                                           float lifeTime) {
    _targetPos = target;
    setBonusProps(kind, elements);
    // The type must be settled before setLifeTime(), which splits the time by type. With lifeTime
    // = 10 a LEVELBASED object gets 8.5 s of life and 1.5 s of blinking, a bomb or splitter object
    // 10 s and 0.1 s.
    if (kind == BONUSAMOUNTTYPE::_BombElement) _eObjType = ObjType::POWERTYPEBOMB;
    else if (kind == BONUSAMOUNTTYPE::_SplitterElement) _eObjType = ObjType::POWERTYPESPLITTER;
    else _eObjType = ObjType::LEVELBASED;
    setLifeTime(lifeTime);
}

void BonusObjectHandler::prepareSecondaryBonus(BONUSAMOUNTTYPE kind, const BONUSELEMENTS* elements,
                                               eSecondaryBonusAnimType anim, float yDiff, float speed) {
    // Measured from where the object stands now, so it must be placed before this call. At y = 2 a
    // yDiff of 5 gives a target height of 7; a negative yDiff puts the target below.
    _targetPos = transform().position() + engine::Vec3(0, yDiff, 0);
    _SpeedToAnimateForSecondaryObjects = speed;
    setBonusProps(kind, elements);
    _eObjType = ObjType::SecondBonusObjects;
    _SecondaryBonusAnimType = anim;
}

// ---- start and events ----

void BonusObjectHandler::start() {
    fillCommonReferences();
    subscribe(true);
    // An attached bonus does not record its parent, which is the street object it sits on. outer()
    // then falls back to the bonus itself, and Replay() destroys only the bonus.
    if (_eObjType != ObjType::_attached) {
        if (engine::SceneObject* p = object().parent()) tParentTransform = p;
    }
    if (GameManager* g = gm()) sLevelsHandler = g->sLevelHandler;
    applyKind();
    // The picture stands upright facing the street camera however the object was turned for its motion;
    // objects that spin show it spinning.
    if (!_bRotateThis)
        if (engine::SceneObject* face = object().find("Face")) face->transform().setRotation(engine::Quat{1, 0, 0, 0});

    switch (_eObjType) {
        case ObjType::LEVELBASED: {
            engine::Transform& o = outer();
            // The outer object's scale and angles are saved before the scale is zeroed;
            // stepLevelBonus() grows and turns the object back to these saved values.
            mFinalScaleToReach = o.localScale();
            mInitialAngle = o.eulerAngles();
            o.setLocalScale(engine::Vec3(0.f));
            break;
        }
        case ObjType::_attached: startBlinking(0.5); break;
        case ObjType::_floating:
            // A floating object's life counts from its arrival at the target, so a countdown begun
            // during set-up is dropped here and stepFloating() starts a new one. Level and
            // power-up objects keep the one begun by setLifeTime().
            LifeTimeTimer = TimerCount{};
            startDirectionFlip();
            break;
        default: break;
    }
    DestroyingTimer = TimerCount{};
    if (_eObjType == ObjType::SecondBonusObjects) {
        if (LevelsHandler* l = levels()) l->SecondaryElementsCount(1);
        if (_SecondaryBonusAnimType == eSecondaryBonusAnimType::FloatingUpDown ||
            _SecondaryBonusAnimType == eSecondaryBonusAnimType::FloatingSideWays)
            startDirectionFlip();
    }
}

// Brings points, effect, mesh and texture in line with the stored kind and record. Empty entries
// in the record leave what the object already has, except the points, which are always
// overwritten.
void BonusObjectHandler::applyKind() {
    const BONUSAMOUNTTYPE kind = _cBONUSPROPERTIES._eBONUSAMOUNTTYPE;
    const BONUSELEMENTS& e = _cBONUSPROPERTIES._CurElements;
    if (!isKnownBonusKind(kind))
        engine::logLine("BonusObjectHandler: " + object().path() + ": unknown bonus kind " +
                        std::to_string(static_cast<int>(kind)) + "; it keeps its look and grants only its points");
    _cBONUSPROPERTIES.scoreToBeUpdated = e.BonusItemScore;
    if (!e.ParticleForDestroy.empty()) ParticalForDestroying = e.ParticleForDestroy;
    // Used by lookTexture() when the record names no texture: the kind _Kites1 yields
    // "bonus_Kites1". An unknown kind yields an empty name, which leaves the material's texture
    // untouched.
    fallbackTexture_ = isKnownBonusKind(kind) ? "bonus" + std::string(to_string(kind)) : std::string();
    if (engine::MeshRenderer* r = renderer()) {
        if (e.ObjMesh != engine::BuiltinMesh::None) r->setBuiltinMesh(e.ObjMesh);
        if (!lookTexture().empty()) r->material().texture = lookTexture();
    }
}

const std::string& BonusObjectHandler::lookTexture() const {
    const std::string& t = _cBONUSPROPERTIES._CurElements.BonusItemTexture;
    return t.empty() ? fallbackTexture_ : t;
}

// Repeated calls with the same value do nothing, which matters because both Replay() and
// onDestroy() unsubscribe. Next level, game over and quit share the Replay handler, so each of
// them removes the object.
void BonusObjectHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent pause = GameEvent::bind(this, &BonusObjectHandler::Pause);
    const GameEvent resume = GameEvent::bind(this, &BonusObjectHandler::Resume);
    const GameEvent replay = GameEvent::bind(this, &BonusObjectHandler::Replay);
    setSubscriptions(on, {
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::GameNextLevel, replay},
        {EventManager::GameOver, replay},
        {EventManager::Quit, replay},
    });
}

void BonusObjectHandler::onDestroy() { subscribe(false); }

float BonusObjectHandler::now() const { return static_cast<float>(time().time()); }

void BonusObjectHandler::Pause() {
    // Only the first of several pauses records the time; a second one would otherwise make the gap
    // too short.
    if (!paused_) {
        paused_ = true;
        pausedAt_ = now();
    }
    setEnabled(false);
}

// The countdowns run on the game clock, which goes on during a pause: they are moved on by the paused time so
// a pause neither shortens a life nor ends it on resume.
void BonusObjectHandler::Resume() {
    if (paused_) {
        paused_ = false;
        // Paused at 10 s and resumed at 13 s, the gap is 3: a countdown started at 8 now counts as
        // started at 11 and has as much left as before. Timers that are not running stay
        // untouched.
        const float gap = now() - pausedAt_;
        if (LifeTimeTimer.isTimerRunning) LifeTimeTimer.mStartTimer += gap;
        if (DestroyingTimer.isTimerRunning) DestroyingTimer.mStartTimer += gap;
    }
    setEnabled(true);
}

// The single way out for a hit, a finished countdown and the match events. removed_ lets the body
// run once and makes later hits grant nothing. Destroying the recorded outer object takes this one
// with it; without a recorded parent the object destroys itself.
void BonusObjectHandler::Replay() {
    subscribe(false);
    if (removed_) return;
    removed_ = true;
    engine::SceneObject* target = tParentTransform.get();
    if (!target) target = &object();
    if (!target->destroyRequested()) scene().destroy(*target);
}

// ---- life ----

void BonusObjectHandler::startLifeTimeTimer() { LifeTimeTimer.StartTimer(now(), mLifeTime); }

void BonusObjectHandler::setLifeTime(float lifeTime) {
    if (_eObjType == ObjType::LEVELBASED) {
        mLifeTime = 0.85f * lifeTime;
        _fdestroyingTime = 0.15f * lifeTime;
    } else {
        mLifeTime = lifeTime;
        _fdestroyingTime = 0.1f;
    }
    startLifeTimeTimer();
}

// Besides zeroing the times, the spin flag changes two things: stepFloating() turns the object
// instead of flying it to _targetPos, and start() leaves the rotation of its Face alone.
void BonusObjectHandler::setSpeed(float speed) {
    _movingSpeed = speed;
    mLifeTime = 0;
    _fdestroyingTime = 0;
    _bRotateThis = true;
}

// The new state matches neither branch of stepFloating(), so bobbing stops while the object
// blinks. fixedUpdate() removes it when DestroyingTimer runs out.
void BonusObjectHandler::goToDestroying() {
    _objectsState = ObjectsState::_destroyingstate;
    startBlinking(0.5);
    DestroyingTimer.StartTimer(now(), _fdestroyingTime);
}

// The state is left alone, so a level bonus keeps settling its angle while it blinks. Power-up
// objects do not blink and only wait out their short destroying time.
void BonusObjectHandler::startDestroyingTime() {
    if (_eObjType == ObjType::LEVELBASED) startBlinking(0.1);
    DestroyingTimer.StartTimer(now(), _fdestroyingTime);
}

// Nothing is drawn at random: the creator's fixed 1000 record replaces the look record and the
// points. Without a creator the object stays as it is.
void BonusObjectHandler::getRandomScore() {
    BonusObjectsCreator* c = creator();
    if (!c) return;
    _cBONUSPROPERTIES._CurElements = c->_1000Elements;
    _cBONUSPROPERTIES.scoreToBeUpdated = c->_1000Elements.BonusItemScore;
    if (engine::MeshRenderer* r = renderer(); r && !lookTexture().empty()) r->material().texture = lookTexture();
}

// ---- the hit ----

void BonusObjectHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void BonusObjectHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    // One object can report several contacts; the flag is set before anything is granted, so only
    // the first counts.
    if (mbIsCollidedThis) return;
    // A contact can still arrive for an object whose removal has already been asked for, for
    // example when its time ran out; it must not pay out.
    if (removed_ || destroyed() || object().destroyRequested()) {
        engine::logLine("BonusObjectHandler: " + object().path() + ": hit after removal; nothing granted");
        return;
    }
    mbIsCollidedThis = true;
    createEffect(ParticalForDestroying, PointCollided);
    if (!mStrCollectSound.empty()) playClip(mStrCollectSound);

    const BONUSAMOUNTTYPE kind = _cBONUSPROPERTIES._eBONUSAMOUNTTYPE;
    const BonusGrant grant = bonusGrantFor(_eObjType, kind);
    engine::logLine("bonus hit: " + std::string(to_string(kind)) + " (" +
                    enumNames(_eObjType)[static_cast<int>(_eObjType)] + ") for " +
                    std::to_string(_cBONUSPROPERTIES.scoreToBeUpdated) + " points");
    if (_eObjType == ObjType::LEVELBASED && kind == BONUSAMOUNTTYPE::_Add3Balls) engine::logLine("Caled");
    if (GameManager* g = gm()) applyBonusGrant(grant, *g);

    const engine::Vec3 at = transform().position();
    // The points take one of two routes, never both: through the creator together with the score
    // text, or straight to the match controller when there is no creator.
    if (BonusObjectsCreator* c = creator())
        c->createScoreText(_cBONUSPROPERTIES.scoreToBeUpdated, at, engine::Color{0, 1, 0, 1});
    else if (GameManager* g = gm())
        g->scoreStatus(_cBONUSPROPERTIES.scoreToBeUpdated);

    // Returns before Replay(), so a hidden attached bonus still exists and stays subscribed.
    // mbIsCollidedThis remains set, so it would grant nothing even if shown again.
    if (grant.hideOnly) {
        object().setActive(false);
        return;
    }
    if (grant.presentSetCollect)
        if (LevelsHandler* l = levels()) l->PresentSetCollectablesHitted(1);
    Replay();
}

// ---- links ----

engine::Transform& BonusObjectHandler::outer() const {
    if (engine::SceneObject* p = tParentTransform.get()) return p->transform();
    return transform();
}

// Prefers a renderer on this object over one on its children. It can be null, so callers check
// before use.
engine::MeshRenderer* BonusObjectHandler::renderer() const {
    if (auto* r = getComponent<engine::MeshRenderer>()) return r;
    return getComponentInChildren<engine::MeshRenderer>(true);
}

// Uses the reference stored in start() while it is alive, then asks the match controller; null
// when neither has one.
LevelsHandler* BonusObjectHandler::levels() const {
    if (LevelsHandler* l = sLevelsHandler.get()) return l;
    if (GameManager* g = gm()) return g->sLevelHandler.get();
    return nullptr;
}

}  // namespace game
