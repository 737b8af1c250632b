/*
 * Sends an item out, starting from its present position, by way of the base class's wait and
 * motion. Any entry on the same object is silenced first, so that two animations don't move the
 * item at once.
 */
#include "game/gui/menu_item_exit_anim.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "game/gui/menu_item_entry_anim.h"

namespace game {

ENGINE_COMPONENT(MenuItemExitAnim);

void MenuItemExitAnim::beginAnimationWithCallBack(itemCallBack pCallBack) {
    auto* entry = getComponent<MenuItemEntryAnim>();
    if (entry) {
        entry->stopAllActions();
        // A cancelled entry doesn't report, since whoever waited for it would take the item as
        // arrived.
        entry->onCallBack = nullptr;
        entry->stopFollowingScreen();
    }
    measureScreen();
    if (_alignCenterAccordingToScreen) {
        _EndPos.x = alignedX(_EndPos.x, mfResMultiplier);
        // The way out moves up or down as the way in did (an item that never entered stands where authored).
        mfShiftY = entry && entry->_alignCenterAccordingToScreen ? entry->mfShiftY : 0.f;
        _EndPos.y += mfShiftY;
    }
    if (_adjustSizeAccordingToScreen) {
        _StartScale.x *= mfResMultiplier;
        _EndScale.x *= mfResMultiplier;
    }
    if (_FadeOut) {
        // Read before the wait begins, so an entry cut short at half alpha fades out from that
        // half alpha instead of flashing to full.
        _StartColor = shownColor();
        _EndColor = {_StartColor.r, _StartColor.g, _StartColor.b, 0};
    }
    stopAllActions();
    setVisible(_VisibleOnStart);
    engine::Transform& t = transform();
    t.setLocalScale({_StartScale.x, _StartScale.y, t.localScale().z});
    onCallBack = std::move(pCallBack);
    runDelayThenMotion();
}

void MenuItemExitAnim::fields(engine::Fields& f) {
    f("_FadeOut", _FadeOut);
    commonFields(f);
}

}  // namespace game
