/*
 * Turns an ItemMotion into a tree of actions, or applies its end state directly. The tree is a
 * sequence of a spawn, which runs the eased move, the eased scale and the colour change together,
 * and a final call to done. Every action is a component of the holder, so destroying the holder
 * ends the whole motion.
 */
#include "game/gui/menu_item_motion.h"

#include <vector>

#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "game/actions/action_call_func.h"
#include "game/actions/action_change_color.h"
#include "game/actions/action_move.h"
#include "game/actions/action_scale_to.h"
#include "game/actions/action_sequence.h"
#include "game/actions/action_spawn.h"
#include "game/actions/ease_wrap.h"

namespace game {

void runItemMotion(engine::SceneObject& holder, engine::SceneObject& item, const ItemMotion& m, CallBack done) {
    auto* img = item.getComponent<engine::ScreenImage>();
    auto* txt = item.getComponent<engine::ScreenText>();
    // Wrapped actions first: the wrappers then update after them and a frame shows the eased value.
    auto& move = holder.addComponent<CMoveTo>();
    move.actionWith(&item, m.endPos, m.duration);
    auto& scale = holder.addComponent<CScaleTo>();
    scale.actionWith(&item, m.endScale, m.duration);
    // Stays null for an item with neither image nor text, and the spawn then gets two actions
    // instead of three.
    CAction* colour = nullptr;
    if (img) {
        auto& c = holder.addComponent<CChangeColorImage>();
        c.actionWith(img, m.endColor, m.duration);
        colour = &c;
    } else if (txt) {
        auto& c = holder.addComponent<CChangeColorMat>();
        c.actionWith(txt, m.endColor, m.duration);
        colour = &c;
    }
    // Only move and scale are wrapped; the colour action goes into the spawn without easing.
    CAction& easedMove = addEaseWrapper(holder, move, m.actionType, m.easeType);
    CAction& easedScale = addEaseWrapper(holder, scale, m.actionType, m.easeType);
    std::vector<CAction*> together{&easedMove, &easedScale};
    if (colour) together.push_back(colour);
    auto& spawn = holder.addComponent<CSpawnAction>();
    spawn.actionWithActions(together);
    auto& finish = holder.addComponent<CCallFunc>();
    finish.actionWithCallBack(std::move(done));
    auto& seq = holder.addComponent<CSequence>();
    // The call stands after the spawn in the sequence, so done waits for the actions in the spawn
    // to end.
    seq.actionWithActions({&spawn, &finish});
    seq.runAction();
}

void jumpToMotionEnd(engine::SceneObject& item, const ItemMotion& m) {
    engine::Transform& t = item.transform();
    // Depth is kept from the item, as the motion has only x and y; the scale's z is kept likewise.
    t.setPosition({m.endPos.x, m.endPos.y, t.position().z});
    t.setLocalScale({m.endScale.x, m.endScale.y, t.localScale().z});
    if (auto* img = item.getComponent<engine::ScreenImage>()) img->setColor(m.endColor);
    if (auto* txt = item.getComponent<engine::ScreenText>()) setTextColor(*txt, m.endColor);
}

}  // namespace game
