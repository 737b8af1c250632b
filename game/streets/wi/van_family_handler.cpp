/*
 * Runs the moving parts of a van: blinking lights that fly off and come back, and a cone that
 * turns and disappears. The derived classes' CollidedThis calls flyOff, bodyHit or coneHit, which
 * set the state and start a timer; fixedUpdate then plays the motion and acts when the timer ends.
 * Lights are switched off rather than destroyed, because a cone hit asks the street for a reset
 * and vanResetEvent brings them back. Their motion is measured from _InitialPos, so start must run
 * first.
 */
#include "game/streets/wi/van_family_handler.h"

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/wi/wi_street_handler.h"

namespace game {

namespace {
constexpr float kConeYawIdle = 250, kConeYawHit = 150;
const engine::Vec3 kConeBonusFrom{-5, 2, 26}, kConeBonusUp{-5, 4, 26}, kConeBonusDown{-5, 0.5f, 26};
const engine::Vec3 kConeBonusTurn{0, -15, 270};
}  // namespace

void VanFamilyHandler::fields(engine::Fields& f) {
    WiScoringObjects::fields(f);
    f("_GlowMaterial", _GlowMaterial);
    f("_NormalMaterial", _NormalMaterial);
    f("_fdelayTime", _fdelayTime);
    f("_fVelocity", _fVelocity);
    f("_fRange", _fRange);
    f("_fAngle", _fAngle);
    f("_VanType", _VanType);
}

float VanFamilyHandler::now() const { return static_cast<float>(time().time()); }

void VanFamilyHandler::start() {
    InitElements();
    mytransform = &object();
    _InitialPos = transform().localPosition();
    mfConeYaw_ = transform().localEulerAngles().y;
    // moveTowards does not wrap round, so a pose read as -110 is stored as 250; otherwise the cone
    // would turn a full circle to reach its idle yaw.
    if (mfConeYaw_ < 0) mfConeYaw_ += 360.f;
    // Only lights blink and take part in the reset, so the body and the cone stop here.
    if (_VanType != VANTYPE::LIGHT) return;
    if (WiStreetHandler* s = street()) {
        s->vanResetEvent += GameEvent::bind(this, &VanFamilyHandler::vanResetEvent);
        listed_ = true;
    }
    nextBlinkAt_ = now() + _fdelayTime;
}

void VanFamilyHandler::onDestroy() {
    // listed_ is set only when the handler was really added, so nothing is removed that was never
    // on the list.
    if (listed_)
        if (WiStreetHandler* s = street()) s->vanResetEvent -= GameEvent::bind(this, &VanFamilyHandler::vanResetEvent);
    listed_ = false;
}

void VanFamilyHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void VanFamilyHandler::fixedUpdate() {
    const float dt = static_cast<float>(time().delta());
    switch (_VanType) {
        case VANTYPE::LIGHT: stepLight(dt); break;
        case VANTYPE::CONE: {
            const float target = _objectsState == ObjectsState::_destroyingstate ? kConeYawHit : kConeYawIdle;
            mfConeYaw_ = engine::moveTowards(mfConeYaw_, target, _fSpeedToRotate * dt);
            transform().setLocalEulerAngles({0, mfConeYaw_, 0});
            if (DestroyingTimer.IsTimerFinished(now())) scene().destroy(object());
            break;
        }
        case VANTYPE::VAN: break;
    }
}

void VanFamilyHandler::stepLight(float dt) {
    // A negative time means blinking is off.
    if (nextBlinkAt_ >= 0 && now() >= nextBlinkAt_) {
        blink();
        nextBlinkAt_ = now() + blinkInterval();
    }
    engine::Transform& t = transform();
    if (_objectsState == ObjectsState::_destroyingstate) {
        // Thrown off the roof: a projectile arc sideways and a little back, spinning while it flies.
        mfX = engine::moveTowards(mfX, _fRange, _fVelocity * dt);
        const float theta = glm::radians(_fAngle), v = _fVelocity, c = std::cos(theta);
        // With the defaults (speed 8, angle 45, range 4) the flight takes 0.5 s and ends 4 to the
        // side, 4 - 2.45 = 1.55 up and 0.8 along z. The light then stays there until the timer
        // ends. _fVelocity divides here, so it must not be 0.
        t.setLocalPosition({_InitialPos.x - mfX, _InitialPos.y + mfX * std::tan(theta) - 9.8f * mfX * mfX / (2 * v * v * c * c),
                            _InitialPos.z + mfX / 5.f});
        if (mfX < _fRange) t.rotate({0, -_fSpeedToRotate * dt, 0}, engine::Space::Self);
    } else if (_objectsState == ObjectsState::_initialisedState) {
        engine::Vec3 p = t.localPosition();
        p.y = engine::moveTowards(p.y, _InitialPos.y, _fSpeedToMove * dt);
        t.setLocalPosition(p);
    }
    // The light is put back at its rest position before it is switched off, with no flight
    // distance left over.
    if (DisablingTimer.IsTimerFinished(now())) {
        _objectsState = ObjectsState::_initialisedState;
        mfX = 0;
        nextBlinkAt_ = -1;
        t.setLocalPosition(_InitialPos);
        object().setActive(false);
    }
}

void VanFamilyHandler::blink() {
    // Even counts show the normal look and odd ones the glow, so the first blink after a start or
    // reset is normal and the second glows.
    if (auto* r = getComponent<engine::MeshRenderer>()) r->setMaterial(_ncountIndex % 2 == 1 ? _GlowMaterial : _NormalMaterial);
    ++_ncountIndex;
}

void VanFamilyHandler::vanResetEvent() {
    engine::Transform& t = transform();
    // A light still in the air when the cone is hit comes back the same way as one that is gone.
    DisablingTimer.StopTimer();
    mfX = 0;
    // Sunk by its own y scale; the initialised state set below makes stepLight raise it to
    // _InitialPos.
    t.setLocalPosition(_InitialPos - engine::Vec3{0, t.localScale().y, 0});
    // The identity rotation clears whatever spin the flight left.
    t.setLocalRotation({1, 0, 0, 0});
    _objectsState = ObjectsState::_initialisedState;
    if (auto* r = getComponent<engine::MeshRenderer>()) r->setMaterial(_NormalMaterial);
    object().setActive(true);
    _ncountIndex = 0;
    nextBlinkAt_ = now() + _fdelayTime;
}

void VanFamilyHandler::flyOff(bool direct, engine::Vec3 at) {
    _objectsState = ObjectsState::_destroyingstate;
    if (direct) {
        createEffect(ParticalForDestroying, at);
        createEffect(ParticalSustaining, at);
    }
    // Started for every hit, direct or not, as is the street's van count; only the effects depend
    // on a direct hit.
    DisablingTimer.StartTimer(now(), 2.f);
    if (WiStreetHandler* s = street()) s->increaseVanCount();
}

void VanFamilyHandler::bodyHit(engine::Vec3 at) {
    createEffect(ParticalForDestroying, at);
    animationHitted(object().parent());
}

void VanFamilyHandler::coneHit(bool direct) {
    _objectsState = ObjectsState::_destroyingstate;
    if (direct) createEffect(ParticalForDestroying, transform().position());
    DestroyingTimer.StartTimer(now(), 0.5f);
    if (WiStreetHandler* s = street()) s->ResetVanObjects();
}

// Both rewards start at one point and part, one to height 4 and one to 0.5. The caller chooses the
// upper one; the lower is always a 1000 token.
void VanFamilyHandler::releaseConeBonus(BONUSAMOUNTTYPE upper) {
    BonusObjectsCreator* c = creator();
    if (!c) return;
    c->createObject(kConeBonusFrom, kConeBonusUp, kConeBonusTurn, upper, 0);
    c->createObject(kConeBonusFrom, kConeBonusDown, kConeBonusTurn, BONUSAMOUNTTYPE::_1000score, 0);
}

}  // namespace game
