/*
 * Throws a handful of image pieces out from the object's anchor and animates them by hand, without
 * the physics system. `start` books the removal of the whole burst, then rolls every piece's
 * angle, speed, life, size and tint once and stores them in `pieces_`. `update` ages the burst
 * and, from that stored state, moves, shrinks and fades each piece whose birth time has come.
 * Speeds, sizes and gravity are multiplied by the pixel ratio, so positions and velocities are
 * held in real screen pixels.
 */
#include "game/effects/screen_burst.h"

#include "game/effects/effect_random.h"

#include <cmath>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/effects/screen_piece.h"

namespace game {

ENGINE_COMPONENT(ScreenBurst);

void ScreenBurst::fields(engine::Fields& f) {
    f("mPiece", mPiece);
    f("miCount", miCount);
    f("mfDirection", mfDirection);
    f("mfSpread", mfSpread);
    f("mvSpeed", mvSpeed);
    f("mfGravity", mfGravity);
    f("mfDrag", mfDrag);
    f("mvLife", mvLife);
    f("mvSize", mvSize);
    f("mfEndSize", mfEndSize);
    f("mfStagger", mfStagger);
    f("mColors", mColors);
    f("mvOriginJitter", mvOriginJitter);
}

// With 20 pieces, a stagger of 0.1 s and lives of up to 1.2 s this gives 19 * 0.1 + 1.2 + 0.05 =
// 3.15 s. The `max` keeps a count of zero from shortening the time.
double ScreenBurst::lifeSeconds() const { return std::max(0, miCount - 1) * mfStagger + mvLife.y + 0.05; }

void ScreenBurst::start() {
    // Booked before the early return, so a burst without a piece template is still removed.
    scene().destroy(object(), lifeSeconds());
    if (mPiece.empty()) return;
    const float ratio = screen_piece::pixelRatio(*this);
    const engine::Vec2 screen = screen_piece::screenSize(*this);
    const engine::Vec3 anchor = transform().position();
    const engine::Vec2 origin{anchor.x * screen.x, anchor.y * screen.y};
    engine::Random rng = effectRandom(*this);
    for (int i = 0; i < miCount; ++i) {
        Piece p;
        const float angle = glm::radians(mfDirection + rng.range(-mfSpread, mfSpread));
        const float speed = rng.range(mvSpeed.x, mvSpeed.y) * ratio;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.position = origin + engine::Vec2{rng.range(-mvOriginJitter.x, mvOriginJitter.x),
                                           rng.range(-mvOriginJitter.y, mvOriginJitter.y)} * ratio;
        p.born = i * mfStagger;
        p.life = rng.range(mvLife.x, mvLife.y);
        p.size = rng.range(mvSize.x, mvSize.y) * ratio;
        if (!mColors.empty()) p.color = mColors[static_cast<std::size_t>(rng.range(0, static_cast<int>(mColors.size())))];
        engine::SceneObject& o = scene().instantiate(mPiece, &object());
        p.object = &o;
        // Staggered pieces are made now but stay hidden until `update` reaches their birth time.
        o.setActive(p.born <= 0);
        screen_piece::place(o, p.position, p.size, anchor.z);
        screen_piece::setColor(o, p.color);
        pieces_.push_back(p);
    }
}

void ScreenBurst::update() {
    const float dt = static_cast<float>(time().delta());
    age_ += dt;
    const float ratio = screen_piece::pixelRatio(*this);
    const float depth = transform().position().z;
    // Clamped at zero: on a very long frame the factor would otherwise turn negative and send the
    // pieces backwards.
    const float keep = std::max(0.f, 1.f - mfDrag * dt);
    for (Piece& p : pieces_) {
        engine::SceneObject* o = p.object.get();
        if (!o || age_ < p.born) continue;
        const float t = (age_ - p.born) / p.life;
        if (t >= 1.f) {
            o->setActive(false);
            continue;
        }
        if (!o->activeSelf()) o->setActive(true);
        p.velocity = p.velocity * keep - engine::Vec2{0, mfGravity * ratio * dt};
        p.position += p.velocity * dt;
        // The size runs linearly with `t`: with an end size of 0.4, a piece halfway through its
        // life is drawn at 0.7 of its start size.
        screen_piece::place(*o, p.position, p.size * (1.f + (mfEndSize - 1.f) * t), depth);
        // Full colour for the first half of its life, then fading out.
        engine::Color c = p.color;
        // At `t` = 0.75 the tint's own alpha is multiplied by 0.5.
        c.a *= t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f;
        screen_piece::setColor(*o, c);
    }
}

}  // namespace game
