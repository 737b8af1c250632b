// The interface controller's coin counters: every screen that shows the wallet registers its text here, every
// change of the wallet rewrites them all, and a refused purchase pulses the newest one.
#include <algorithm>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/actions/action_delay_time.h"
#include "game/actions/action_scale_to.h"
#include "game/actions/action_sequence.h"
#include "game/screens/gui_handler.h"

namespace game {

// A counter joins the list and is rewritten at once, so it shows the stored balance without
// waiting for the next change. An object without a ScreenText is ignored.
void GUIHandler::addCoinTextsObjects(engine::SceneObject* obj) {
    if (!obj) return;
    if (auto* text = obj->getComponent<engine::ScreenText>()) {
        _CoinCountList.emplace_back(text);
        CheckCoinStatus();
    }
}

// The empty-reference test has to come first, because the second test dereferences the entry. With
// a null object only entries whose text is gone are dropped.
void GUIHandler::removeCoinTextsObjects(engine::SceneObject* obj) {
    std::erase_if(_CoinCountList, [obj](const engine::Ref<engine::ScreenText>& r) {
        return !r || (obj && &r->object() == obj);
    });
}

// The balance is read back from the store, not passed in, so a caller must store the new amount
// before calling this.
void GUIHandler::CheckCoinStatus() {
    mnCoinStatus = context().store ? context().store->getInt("TotalCoin") : 0;
    std::erase_if(_CoinCountList, [](const engine::Ref<engine::ScreenText>& r) { return !r; });
    const std::string shown = std::to_string(mnCoinStatus);
    for (auto& text : _CoinCountList) text->setText(shown);
}

// Doubles the newest counter's size, holds it and shrinks it back, 0.05 s each. The flag blocks a
// second pulse for 0.3 s; one started mid-pulse would take the enlarged scale as the size to
// return to.
void GUIHandler::ShowLessCoinsEffect() {
    if (mbIsAnimating) return;
    std::erase_if(_CoinCountList, [](const engine::Ref<engine::ScreenText>& r) { return !r; });
    if (_CoinCountList.empty()) return;
    mbIsAnimating = true;
    invoke(0.3, [this] { mbIsAnimating = false; });
    engine::SceneObject& target = _CoinCountList.back()->object();
    const engine::Vec3 scale = target.transform().localScale();
    const engine::Vec2 was{scale.x, scale.y};
    auto& grow = target.addComponent<CScaleTo>();
    grow.actionWith(&target, was * 2.f, 0.05f);
    auto& hold = target.addComponent<CDelayTime>();
    hold.actionWithDuration(0.05f);
    auto& shrink = target.addComponent<CScaleTo>();
    shrink.actionWith(&target, was, 0.05f);
    auto& pulse = target.addComponent<CSequence>();
    pulse.actionWithActions({&grow, &hold, &shrink});
    pulse.runAction();
}

}  // namespace game
