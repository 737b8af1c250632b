// The hotel's parts: front, cloud board letters, door and chimney.
#include "game/streets/sa/hotel_handler.h"

#include "engine/animation/animation.h"
#include "engine/app/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/sa/sa_street_handler.h"

namespace game {
namespace {
constexpr const char* kTentClip = "April 1-Cricket sfx- west indies -ball hit on tent";
constexpr const char* kCloudClip = "April 1-Cricket sfx- west indies&south africa -ball hit by cloud 9 board";
constexpr const char* kBrickClip = "April 1-Cricket sfx- west indies -Brick hit with expanding effect";

// Null when there is no parent. The front and the door use it to hand animationHitted the object
// two levels above them.
engine::SceneObject* grandparent(engine::SceneObject& o) { return o.parent() ? o.parent()->parent() : nullptr; }
}  // namespace

void HotelHandler::fields(engine::Fields& f) {
    SAScoringObjects::fields(f);
    f("_eHOTELELEMENTTYPE", _eHOTELELEMENTTYPE);
    f("BonusValue", BonusValue);
    f("_glowMaterial", _glowMaterial);
    f("_offMaterial", _offMaterial);
    f("_fdelayTime", _fdelayTime);
    f("closingAngle", closingAngle);
    f("openAngle", openAngle);
    f("mOpeningTime", mOpeningTime);
    f("mClosingTime", mClosingTime);
    f("mGenerationPointForChimney", mGenerationPointForChimney);
    f("mRoationInPointForChimney", mRoationInPointForChimney);
    f("mVGenerationPointForCloud9Bonus1", mVGenerationPointForCloud9Bonus1);
    f("mVGenerationPointForCloud9Bonus2", mVGenerationPointForCloud9Bonus2);
    f("mVRotationforCloud9Bonus1", mVRotationforCloud9Bonus1);
    f("mVRotationforCloud9Bonus2", mVRotationforCloud9Bonus2);
}

void HotelHandler::start() {
    InitElements();
    mytransform = &transform();
    const float now = static_cast<float>(time().time());
    switch (_eHOTELELEMENTTYPE) {
    case HOTELELEMENTTYPE::CLOUD9:
        // Only the cloud letters listen for the start of play. listening_ records it, so that
        // onDestroy removes the call-back for them and does nothing for the other roles.
        EventManager::GameStart += GameEvent::bind(this, &HotelHandler::gameEvent);
        listening_ = true;
        break;
    case HOTELELEMENTTYPE::DOOR:
        // The yaw is read once and then carried in mDoorYaw_. Read back from the rotation, an
        // angle may come out wrapped, such as -5 as 355, and moveTowards would then take the long
        // way.
        mDoorYaw_ = mytransform->localEulerAngles().y;
        _objectsState = ObjectsState::_scoringState;
        mDoorStateIndex = 1;
        DoorTimerCount.StartTimer(now, mOpeningTime);
        break;
    default: break;
    }
}

void HotelHandler::onDestroy() {
    if (listening_) EventManager::GameStart -= GameEvent::bind(this, &HotelHandler::gameEvent);
    listening_ = false;
}

// This makes a letter countable again even if it was hit before, as the hit had moved it to
// _destroyingstate.
void HotelHandler::gameEvent() { _objectsState = ObjectsState::_scoringState; }

void HotelHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c, true); }

void HotelHandler::fixedUpdate() {
    const float now = static_cast<float>(time().time());
    switch (_eHOTELELEMENTTYPE) {
    case HOTELELEMENTTYPE::CLOUD9:
        // The flag keeps a single blink routine going. Each routine makes one change and clears
        // the flag, and a later step starts the next, so the look changes about every 0.3 s until
        // a hit ends the scoring state.
        if (_objectsState == ObjectsState::_scoringState && !mIsChangeMaterial) startRoutine(blink());
        break;
    case HOTELELEMENTTYPE::DOOR:
        doorStep(static_cast<float>(time().delta()));
        // The two periods alternate by time alone: with the defaults, 4 s from the start of
        // opening and 1 s from the start of closing, a round of 5 s. The door is not waited for,
        // so if it turns too slowly it reverses before reaching its angle.
        if (DoorTimerCount.IsTimerFinished(now)) {
            if (mDoorStateIndex == 1) {
                _objectsState = ObjectsState::_destroyingstate;
                mDoorStateIndex = 2;
                DoorTimerCount.StartTimer(now, mClosingTime);
            } else {
                _objectsState = ObjectsState::_scoringState;
                mDoorStateIndex = 1;
                DoorTimerCount.StartTimer(now, mOpeningTime);
            }
        }
        break;
    case HOTELELEMENTTYPE::CHIMNEY:
        // The countdown is started by a hit on the chimney. The code counts on its end being
        // reported once, as each report throws a bonus.
        if (InstantiatingScoreTimer.IsTimerFinished(now)) releaseChimneyBonus();
        break;
    default: break;
    }
}

void HotelHandler::doorStep(float dt) {
    const bool opening = _objectsState == ObjectsState::_scoringState;
    const bool closing = _objectsState == ObjectsState::_destroyingstate;
    // In any other state the door rests at the angle it reached until the timer starts the next
    // movement.
    if (!opening && !closing) return;
    const float target = opening ? openAngle : closingAngle;
    // At a speed of 130 degrees a second, the default way from 0 to 65 takes half a second. It has
    // to fit within mOpeningTime, or no man comes out.
    mDoorYaw_ = engine::moveTowards(mDoorYaw_, target, _fSpeedToRotate * dt);
    engine::Vec3 e = mytransform->localEulerAngles();
    e.y = mDoorYaw_;
    mytransform->setLocalEulerAngles(e);
    if (!engine::approximately(mDoorYaw_, target)) return;
    if (opening)
        if (SAStreetHandler* s = street()) s->createManTarget();
    // Ending the movement here means one man for each completed opening; otherwise every step at
    // the open angle would call for another. Closing brings none.
    _objectsState = ObjectsState::_initialisedState;
}

engine::Routine HotelHandler::blink() {
    mIsChangeMaterial = true;
    co_await engine::wait(0.3);
    while (!enabled()) co_await engine::nextFrame();  // paused: the sign changes once play goes on
    // An odd count shows the glowing look and an even one the dark look, so from 0 the first
    // change is to dark and the second to glowing. The count goes on even when there is no child
    // to change.
    if (object().childCount() > 0)
        if (auto* r = object().child(0)->getComponent<engine::MeshRenderer>())
            r->setMaterial(_ncountIndex % 2 == 1 ? _glowMaterial : _offMaterial);
    ++_ncountIndex;
    mIsChangeMaterial = false;
}

void HotelHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    // True when no power-up caused the hit. It governs some sounds and effects below; the score is
    // shown either way.
    const bool direct = _curPowerUp == POWERUPTYPE::NOTHING;
    switch (_eHOTELELEMENTTYPE) {
    case HOTELELEMENTTYPE::HOTEL:
        showScore(scoreToBeAdded, PointCollided);
        if (direct) playClip(kTentClip);
        animationHitted(grandparent(object()));
        break;
    case HOTELELEMENTTYPE::DOOR:
        showScore(scoreToBeAdded, PointCollided);
        animationHitted(grandparent(object()));
        break;
    case HOTELELEMENTTYPE::CLOUD9: {
        playClip(kCloudClip);
        // A letter counts only while it is hittable, but the push below stands outside this test,
        // so one that was already counted can still be knocked about.
        if (_objectsState == ObjectsState::_scoringState) {
            if (direct) createEffect(ParticalForDestroying, PointCollided);
            _objectsState = ObjectsState::_destroyingstate;
            if (GameManager* g = gm()) g->Cloud9hitStatus(1);
            cloudChainStep();
        }
        if (auto* rb = getComponent<engine::Rigidbody>()) {
            rb->setKinematic(false);
            rb->addForceAtPosition({0, 5, 5}, PointCollided, engine::ForceMode::Impulse);
        }
        break;
    }
    case HOTELELEMENTTYPE::CHIMNEY:
        playClip(kBrickClip);
        // The bonus is not thrown here but by fixedUpdate, 0.4 s later, once the shaking has
        // begun.
        InstantiatingScoreTimer.StartTimer(static_cast<float>(time().time()), 0.4f);
        if (engine::SceneObject* p = object().parent())
            if (auto* anim = p->getComponent<engine::Animation>()) {
                if (engine::AnimationState* s = anim->state("Take 001")) s->setSpeed(2);
                anim->crossFade("Take 001");
            }
        break;
    }
}

void HotelHandler::cloudChainStep() {
    SAStreetHandler* s = street();
    if (!s) return;
    s->Cloud9CountStatus(s->Cloud9CountStatus() + 1);
    if (s->Cloud9CountStatus() == s->Cloud9Total) {
        engine::logLine("Finished Cloud9 Chain");
        // Going back to 0 lets the next chain be counted from its beginning.
        s->Cloud9CountStatus(0);
        if (BonusObjectsCreator* c = creator()) {
            c->createObject(mVGenerationPointForCloud9Bonus1, mVGenerationPointForCloud9Bonus1, {0, 0, 270},
                            BONUSAMOUNTTYPE::_10000score, 0);
            c->createObject(mVGenerationPointForCloud9Bonus2, mVGenerationPointForCloud9Bonus2, {0, 0, 270},
                            BONUSAMOUNTTYPE::_Add5Balls, 0);
        }
    }
    // The score grows with the chain: with scoreToBeAdded at 100, the third letter of six shows
    // 300.
    showScore(scoreToBeAdded * s->Cloud9CountStatus(), mytransform->position());
}

void HotelHandler::releaseChimneyBonus() {
    // An empty list has to stop here: n - 1 would be -1, which turns into a huge unsigned number
    // in pointOf, and the index would run past the end.
    if (BonusValue.empty()) return;
    const int n = static_cast<int>(BonusValue.size());
    const BONUSAMOUNTTYPE kind = BonusValue[random().range(0, n)]._BonusType;
    // Slots beyond the list share its last point: with two entries, slots 0 to 3 use points 0, 1,
    // 1 and 1. The kind is drawn separately, so it need not come from the same entry as the point.
    auto pointOf = [&](std::size_t slot) { return BonusValue[std::min<std::size_t>(slot, n - 1)]._GenerationPoint; };

    // Up to four thrown bonuses keep a slot each; a slot frees up when its bonus is gone.
    constexpr std::size_t kSlots = 4;
    // -1 means that all four slots are taken. The bonus is then still thrown, to the first point,
    // but no slot remembers it.
    int slot = -1;
    engine::Vec3 target = pointOf(0);
    // The first four bonuses each add an entry, even if an earlier one has already gone; only
    // after that are freed slots looked for.
    if (gBonusObjGenertated.size() < kSlots) {
        slot = static_cast<int>(gBonusObjGenertated.size());
        target = pointOf(slot);
    } else {
        for (std::size_t i = 0; i < kSlots; ++i)
            if (!gBonusObjGenertated[i]) {
                slot = static_cast<int>(i);
                target = pointOf(i);
                break;
            }
    }
    engine::SceneObject* bonus = nullptr;
    if (BonusObjectsCreator* c = creator())
        bonus = c->createObject(mGenerationPointForChimney, target, mRoationInPointForChimney, kind, 0);
    if (!ParticalForDestroying.empty()) createEffect(ParticalForDestroying, mGenerationPointForChimney + engine::Vec3{0, 1.5f, 0});
    if (!bonus || slot < 0) return;
    // A slot equal to the size is a new one and is appended; a smaller one is a freed slot and is
    // overwritten. This keeps the list at four entries or fewer.
    if (static_cast<std::size_t>(slot) == gBonusObjGenertated.size()) gBonusObjGenertated.emplace_back(bonus);
    else gBonusObjGenertated[slot] = bonus;
}

ENGINE_COMPONENT(HotelHandler);

}  // namespace game
