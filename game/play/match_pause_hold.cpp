/*
 * Walks the scene tree at a pause, stops what is moving and records how to start it again. hold()
 * fills the lists of clips, bodies, parts and driven clips through holdTree(); release() works
 * through them and empties them. holding_ makes the two alternate, so a repeated call changes
 * nothing and no list is filled twice.
 */
#include "game/play/match_pause_hold.h"

#include "engine/animation/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/screen_manager.h"
#include "game/play/animation_check.h"
#include "game/play/pause_held.h"

namespace game {

void MatchPauseHold::hold(engine::Scene& scene, float now) {
    if (holding_) return;
    holding_ = true;
    now_ = now;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) holdTree(*scene.root(i));
}

void MatchPauseHold::holdTree(engine::SceneObject& o) {
    // The screens, the pause screen among them, keep their own animations going.
    if (!o.activeInHierarchy() || o.getComponent<ScreenManager>() || o.getComponent<GUIItemsManager>()) return;
    for (engine::Animation* a : o.getComponents<engine::Animation>()) {
        // A clip already at speed 0 isn't recorded, so one frozen by its owner isn't restarted by
        // release(). This also keeps a name listed twice from being saved a second time with speed
        // 0.
        auto stop = [&](const std::string& name) {
            engine::AnimationState* s = name.empty() ? nullptr : a->state(name);
            if (!s || !s->playing() || s->speed() == 0.f) return;
            clips_.push_back({a, name, s->speed()});
            s->setSpeed(0.f);
        };
        for (const std::string& name : a->clips) stop(name);
    }
    if (engine::Rigidbody* b = o.getComponent<engine::Rigidbody>(); b && !b->isKinematic() && !b->isSleeping()) {
        // The velocities are noted while the body is still dynamic; release() sets them back only
        // after making it dynamic again.
        bodies_.push_back({b, b->velocity(), b->angularVelocity()});
        b->setKinematic(true);
    }
    // Street objects that move themselves step by step; those that pause on the Pause event have already
    // switched themselves off.
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        engine::Component& c = o.component(i);
        auto* held = dynamic_cast<PauseHeld*>(&c);
        if (!held) continue;
        held->holdCountdowns(now_);
        // Recorded even when already disabled, because its countdowns are held too; release() lets
        // those go on but leaves the component off.
        objects_.push_back({&c, held, c.enabled()});
        if (c.enabled()) c.setEnabled(false);
    }
    // Only a clear flag is taken, so one that was already set isn't cleared by release().
    if (AnimationCheck* c = o.getComponent<AnimationCheck>(); c && !c->mbHeld) {
        c->mbHeld = true;
        drivenClips_.push_back(c);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) holdTree(*o.child(i));
}

void MatchPauseHold::release(float now) {
    if (!holding_) return;
    holding_ = false;
    for (const HeldClip& c : clips_)
        if (engine::Animation* a = c.animation.get())
            // A clip its owner has set going again (or stopped) in the meantime is left as it is now.
            if (engine::AnimationState* s = a->state(c.clip); s && s->playing() && s->speed() == 0.f) s->setSpeed(c.speed);
    for (const HeldBody& h : bodies_)
        if (engine::Rigidbody* b = h.body.get(); b && b->isKinematic()) {
            b->setKinematic(false);
            b->setVelocity(h.velocity);
            b->setAngularVelocity(h.angularVelocity);
        }
    for (const HeldPart& p : objects_)
        if (engine::Component* c = p.component.get()) {
            // held is a raw pointer into the same component, so it may be used only after the Ref
            // has shown that the component still exists.
            p.held->releaseCountdowns(now);
            if (p.wasEnabled) c->setEnabled(true);
        }
    for (const engine::Ref<AnimationCheck>& c : drivenClips_)
        if (AnimationCheck* check = c.get()) check->mbHeld = false;
    clips_.clear();
    bodies_.clear();
    objects_.clear();
    drivenClips_.clear();
}

}  // namespace game
