/*
 * Times a pop-up and takes it down. The end of the entry animation starts the timer, a derived
 * class must feed it through countTimer(), and closeScreen() swaps in an exit callback that ends
 * in managerExitCallBack().
 */
#include "game/screens/timed_popup_gui_items_manager.h"

#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_input_lock.h"
#include "game/gui/screen_manager.h"

namespace game {

void loadPopUpFreely(ScreenManager& slot, const std::string& screenName) {
    slot.LoadScreen(screenName);
    if (auto* lock = slot.scene().findSystem<GuiInputLock>()) lock->release(&slot);
}

void TimedPopupGUIItemsManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_fDelayTime", _fDelayTime);
}

void TimedPopupGUIItemsManager::OnEntryAnimationCompleted() {
    startTime = 0;
    mbpause = true;
}

void TimedPopupGUIItemsManager::countTimer(float delta) {
    if (!mbpause) return;
    // With a delay of 1.5 and steps of 0.5, the third call closes.
    if (startTime + delta >= _fDelayTime) {
        mbpause = false;
        closeScreen();
        return;
    }
    startTime += delta;
}

void TimedPopupGUIItemsManager::closeScreen() {
    if (mbClosingItself || State() == eGUI_ITEMS_MANAGER_STATE::Exiting ||
        State() == eGUI_ITEMS_MANAGER_STATE::ExitComplete)
        return;
    mbClosingItself = true;
    _manager = _screenManager;
    auto life = lifeToken();
    // The life token keeps a late callback from touching a destroyed pop-up.
    onExitCompleteCallBack = [this, life] {
        if (life && life->alive) managerExitCallBack();
    };
    setState(eGUI_ITEMS_MANAGER_STATE::Exiting);
}

void TimedPopupGUIItemsManager::closeScreenThen(std::function<void()> then) {
    if (mbClosingItself) return;
    closeScreen();
    // closeScreen() refuses when another exit is under way; `then` is dropped in that case.
    if (!mbClosingItself) return;
    auto after = onExitCompleteCallBack;
    auto life = lifeToken();
    // `then` must run first, because `after` destroys this object.
    onExitCompleteCallBack = [life, then = std::move(then), after] {
        if (life && life->alive && then) then();
        if (after) after();
    };
}

void TimedPopupGUIItemsManager::managerExitCallBack() {
    ScreenManager* slot = _manager.get();
    // Copied because the member goes with the object destroyed below.
    const std::string next = mStrLoadAfterClose;
    // Leaves the slot alone if it already holds another screen.
    if (slot && slot->currentScreen() == this) slot->mcurGUIItemsManager.reset();
    if (!object().destroyRequested()) scene().destroy(object());
    if (slot && !next.empty()) loadPopUpFreely(*slot, next);
}

}  // namespace game
