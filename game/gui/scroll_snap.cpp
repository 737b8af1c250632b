/*
 * Builds a snap as a separate object carrying a move, a callback and a sequence that runs them in
 * that order, so the callback comes only after the move.
 */
#include "game/gui/scroll_snap.h"

#include "engine/scene/scene.h"
#include "game/actions/action_call_func.h"
#include "game/actions/action_move.h"
#include "game/actions/action_sequence.h"

namespace game {

engine::SceneObject& startScrollSnap(engine::Component& owner, engine::SceneObject& target, engine::Vec2 to, float seconds,
                                     std::function<void()> done) {
    engine::SceneObject& holder = owner.scene().createObject("ScrollAnimation");
    auto& move = holder.addComponent<CMoveTo>();
    move.actionWith(&target, to, seconds);
    auto& call = holder.addComponent<CCallFunc>();
    // The life token is captured by value, so the callback can tell that the owner has gone
    // without touching it. An empty `done` is skipped.
    call.actionWithCallBack([life = owner.lifeToken(), done = std::move(done)] {
        if (life && life->alive && done) done();
    });
    auto& snap = holder.addComponent<CSequence>();
    snap.actionWithActions({&move, &call});
    snap.runAction();
    return holder;
}

void destroyAndForget(engine::Scene& scene, engine::Ref<engine::SceneObject>& holder) {
    if (engine::SceneObject* o = holder.get())
        if (!o->destroyRequested()) scene.destroy(*o);
    holder.reset();
}

}  // namespace game
