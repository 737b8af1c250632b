/*
 * Creates all coins hidden in start, then moves each one in update from its own birth time along
 * an eased, bent path until it lands and is hidden again. Lifetime, coin count, birth times and
 * bends are fixed in start, so whoever makes the effect must set the fields before then.
 */
#include "game/effects/coin_fly_in.h"

#include "game/effects/effect_random.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_manager_implementation.h"
#include "game/effects/screen_piece.h"

namespace game {

ENGINE_COMPONENT(CoinFlyIn);

void CoinFlyIn::fields(engine::Fields& f) {
    f("mPiece", mPiece);
    f("mArrivalEffect", mArrivalEffect);
    f("mStrArrivalSound", mStrArrivalSound, engine::AssetKind::Sound);
    f("miCount", miCount);
    f("mvFrom", mvFrom);
    f("mvTo", mvTo);
    f("mfFlightTime", mfFlightTime);
    f("mfStagger", mfStagger);
    f("mfArc", mfArc);
    f("mfSize", mfSize);
    f("mfEndSize", mfEndSize);
}

void CoinFlyIn::start() {
    // The lifetime is the last coin's birth plus its flight and 0.05 s to spare: with the
    // defaults, 7 * 0.09 + 0.7 + 0.05 = 1.38 s.
    scene().destroy(object(), lifeSeconds());
    // The object's position is read as fractions of the screen: x 0.5 on a screen 1000 pixels wide
    // gives 500.
    if (mvFrom == engine::Vec2{0.f}) {
        const engine::Vec2 screen = screen_piece::screenSize(*this);
        mvFrom = {transform().position().x * screen.x, transform().position().y * screen.y};
    }
    if (mPiece.empty()) return;
    const float ratio = screen_piece::pixelRatio(*this);
    const engine::Vec2 path = mvTo - mvFrom;
    const float length = glm::length(path);
    // Unit normal of the path. When start and target coincide there is no direction, and the fixed
    // (0, 1) avoids dividing by zero.
    const engine::Vec2 side = length > 0 ? engine::Vec2{-path.y, path.x} / length : engine::Vec2{0, 1};
    engine::Random rng = effectRandom(*this);
    for (int i = 0; i < miCount; ++i) {
        Coin c;
        c.born = i * mfStagger;
        // Alternate sides, each coin a little different, so the stream fans out and closes in on the wallet.
        const float sign = (i % 2 == 0) ? 1.f : -1.f;
        c.bend = side * (sign * mfArc * ratio * rng.range(0.4f, 1.f));
        engine::SceneObject& o = scene().instantiate(mPiece, &object());
        c.object = &o;
        o.setActive(false);
        coins_.push_back(c);
    }
}

void CoinFlyIn::update() {
    age_ += static_cast<float>(time().delta());
    const float ratio = screen_piece::pixelRatio(*this);
    const float depth = transform().position().z;
    for (Coin& c : coins_) {
        engine::SceneObject* o = c.object.get();
        if (!o || c.arrived || age_ < c.born) continue;
        // The upper limit makes a late frame land the coin exactly on mvTo; the floor of 1 ms
        // keeps a flight time of 0 from dividing by zero.
        const float t = std::min(1.f, (age_ - c.born) / std::max(mfFlightTime, 1e-3f));
        if (!o->activeSelf()) o->setActive(true);
        // Quick off the mark, slowing into the counter; the bend is widest halfway.
        const float e = 1.f - (1.f - t) * (1.f - t);
        // The factor 4e(1 - e) is 0 at both ends and 1 at e = 0.5, so the bend never moves the
        // start or the landing point.
        const engine::Vec2 at = mvFrom + (mvTo - mvFrom) * e + c.bend * (4.f * e * (1.f - e));
        // With the defaults the size goes from 34 to 34 * 0.7 = 23.8 reference pixels as e reaches
        // 1.
        screen_piece::place(*o, at, mfSize * ratio * (1.f + (mfEndSize - 1.f) * e), depth);
        if (t < 1.f) continue;
        c.arrived = true;
        o->setActive(false);
        ++landed_;
        if (landed_ == 1 && !mStrArrivalSound.empty()) SoundManager::Instance(*this).PlaySFX(mStrArrivalSound);
        if (!mArrivalEffect.empty()) {
            const engine::Vec2 screen = screen_piece::screenSize(*this);
            scene().instantiate(mArrivalEffect.name, {mvTo.x / screen.x, mvTo.y / screen.y, depth}, engine::Quat{1, 0, 0, 0});
        }
        // The counter already includes this coin, so the first call receives 1.
        if (onCoinLanded) onCoinLanded(landed_);
    }
}

}  // namespace game
