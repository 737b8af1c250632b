/*
 * Takes a screen through its life by counting animation reports. Init gathers the children and
 * UpdateState starts their entry animations. Each finished one comes back through OnEnterCallBack,
 * which raises numberOfActiveItems until it equals the number of items and the screen is Settled.
 * Setting the state to Exiting starts the exit animations, whose reports lower the same counter in
 * OnExitComplete until it reaches zero. Settled is also the gate for input: OnSelectedEvent looks
 * up a handler by the item's object name, and handleBackKey acts on _BackToScreen.
 */
#include "game/gui/gui_items_manager.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "game/gui/gui_item.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/gui_toggle_button.h"
#include "game/gui/screen_manager.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/gui/menu_item_exit_anim.h"
#include "game/gui/screen_manager.h"

namespace game {

ENGINE_COMPONENT(GUIItemsManager);

namespace {
// The order must match the values of eGUI_ITEMS_MANAGER_STATE, Enter = 0 to ExitComplete = 3.
const char* const kStateNames[] = {"Enter", "Settled", "Exiting", "ExitComplete"};

/// An item report that does nothing once the manager is gone.
itemCallBack guarded(GUIItemsManager* self, void (GUIItemsManager::*fn)(engine::SceneObject*)) {
    // The lambda holds the token itself, so the alive flag can still be read when an animation
    // reports after the manager has been destroyed; self is touched only after that check.
    auto life = self->lifeToken();
    return [self, life, fn](engine::SceneObject* obj) {
        if (life && life->alive) (self->*fn)(obj);
    };
}
}  // namespace

std::span<const char* const> enumNames(eGUI_ITEMS_MANAGER_STATE) { return kStateNames; }

void GUIItemsManager::Init() {
    // The counter must start at zero, because the entry is complete only when it equals the item
    // count exactly.
    numberOfActiveItems = 0;
    _menuItems.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) _menuItems.emplace_back(object().child(i));
    meState = eGUI_ITEMS_MANAGER_STATE::Enter;
    UpdateState();
}

// Only Enter and Exiting start anything in UpdateState; setting Settled or ExitComplete just
// stores the value, without hooks or call-backs.
void GUIItemsManager::setState(eGUI_ITEMS_MANAGER_STATE s) {
    meState = s;
    UpdateState();
}

void GUIItemsManager::UpdateState() {
    if (meState == eGUI_ITEMS_MANAGER_STATE::Exiting) {
        bool any = false;
        for (std::size_t i = 0; i < _menuItems.size(); ++i)
            if (engine::SceneObject* item = _menuItems[i].get())
                if (auto* anim = item->getComponent<MenuItemExitAnim>()) {
                    any = true;
                    anim->beginAnimationWithCallBack(guarded(this, &GUIItemsManager::OnExitComplete));
                }
        if (!any) {  // nothing to wait for
            // OnExitComplete lowers this to -1, which passes its <= 0 test, so the exit completes
            // within this very call.
            numberOfActiveItems = 0;
            OnExitComplete(nullptr);
        }
    } else if (meState == eGUI_ITEMS_MANAGER_STATE::Enter) {
        bool any = false;
        for (std::size_t i = 0; i < _menuItems.size(); ++i)
            if (engine::SceneObject* item = _menuItems[i].get())
                if (auto* anim = item->getComponent<MenuItemEntryAnim>()) {
                    any = true;
                    anim->beginAnimationWithCallBack(guarded(this, &GUIItemsManager::OnEnterCallBack));
                }
        if (!any && _menuItems.empty()) {  // a screen without items is settled at once
            // Starting at -1 lets the shared path work for an empty screen: OnEnterCallBack raises
            // it to 0, which equals the item count of 0.
            numberOfActiveItems = -1;
            OnEnterCallBack(nullptr);
        }
    }
}

void GUIItemsManager::OnEnterCallBack(engine::SceneObject*) {
    numberOfActiveItems += 1;
    // Every collected child counts here, with or without an entry animation: with three children
    // the screen settles on the third report.
    if (numberOfActiveItems == static_cast<int>(_menuItems.size())) {
        // The hook runs while meState is still Enter; the outside call-back below already sees
        // Settled, so taps and the back key are open by then.
        OnEntryAnimationCompleted();
        meState = eGUI_ITEMS_MANAGER_STATE::Settled;
        if (onEnterCompleteCallBack) {
            // Calling a copy keeps the function alive even if it replaces or clears
            // onEnterCompleteCallBack while it runs.
            actionComplete cb = onEnterCompleteCallBack;
            cb();
        }
    }
}

void GUIItemsManager::OnExitComplete(engine::SceneObject*) {
    // After a full entry of three items the reports count 3, 2, 1, 0 and the last one completes
    // the exit. If the exit began when only one item had arrived, the first report already reaches
    // 0.
    numberOfActiveItems -= 1;
    // Reports after the exit has completed (items whose entry never arrived) do not complete it again.
    if (numberOfActiveItems <= 0 && meState == eGUI_ITEMS_MANAGER_STATE::Exiting) {
        OnExitAnimationCompleted();
        meState = eGUI_ITEMS_MANAGER_STATE::ExitComplete;
        if (onExitCompleteCallBack) {
            actionComplete cb = onExitCompleteCallBack;
            cb();
        }
    }
}

bool GUIItemsManager::acceptsTaps() const {
    return meState == eGUI_ITEMS_MANAGER_STATE::Settled && static_cast<bool>(_screenManager);
}

void GUIItemsManager::onTap(const std::string& itemName, std::function<void()> handler) {
    // Binding the same name again replaces the earlier handler.
    mTapHandlers[itemName] = std::move(handler);
}

void GUIItemsManager::OnSelectedEvent(GUIItem* item) {
    if (!item) return;
    const std::string& name = item->object().name();
    if (!acceptsTaps()) return;
    auto it = mTapHandlers.find(name);
    if (it == mTapHandlers.end()) {
        engine::logLine("------- IN base Class.. GUI item selected : " + name);
        return;
    }
    engine::logLine("----- In Derived class event handle : " + name);
    // The copy stays valid if the handler binds its own item name anew through onTap, which would
    // overwrite the stored function in mid-call.
    std::function<void()> handler = it->second;
    handler();
}

// Tab indexes follow the order of successful calls, not the order of the children. A name without
// a matching direct child adds nothing, so the next tab found takes that index.
void GUIItemsManager::setAsTabButton(const std::string& buttonName) {
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (object().child(i)->name() == buttonName) {
            mTabButtonArray.emplace_back(object().child(i));
            return;
        }
}

void GUIItemsManager::setTabButtonActive(int index, bool activeState) {
    if (index < 0 || index >= static_cast<int>(mTabButtonArray.size()) || !mTabButtonArray[index]) return;
    if (auto* b = mTabButtonArray[index]->getComponent<GUIItemButton>()) b->setDisabled(activeState);
}

// Works on the same tab list as setTabButtonActive but with the opposite sense: true enables the
// button here and disables it there.
void GUIItemsManager::setButtonActive(int index, bool activeState) {
    if (index < 0 || index >= static_cast<int>(mTabButtonArray.size()) || !mTabButtonArray[index]) return;
    if (auto* b = mTabButtonArray[index]->getComponent<GUIItemButton>()) b->setDisabled(!activeState);
}

// Walks the present children rather than _menuItems, so children added after Init are reached too.
// A child with both components is switched through its GUIItemButton only.
void GUIItemsManager::setAllButtons(bool on) {
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject* child = object().child(i);
        if (auto* b = child->getComponent<GUIItemButton>())
            b->mbRespondsToInput = on;
        else if (auto* t = child->getComponent<GUIToggleButton>())
            t->_RespondsToClick = on;
    }
}

void GUIItemsManager::DisableAllButtons() { setAllButtons(false); }
void GUIItemsManager::EnableAllButtons() { setAllButtons(true); }

float GUIItemsManager::longestAnimation(bool exit) const {
    float longest = 0.f;
    for (const auto& ref : _menuItems) {
        engine::SceneObject* item = ref.get();
        if (!item) continue;
        // The two animation types are unrelated pointers to the conditional operator, so one side
        // is cast to the shared base to give it a common type.
        const MenuItemAnimBase* anim = exit ? static_cast<const MenuItemAnimBase*>(item->getComponent<MenuItemExitAnim>())
                                            : item->getComponent<MenuItemEntryAnim>();
        // Negative delays and durations count as zero. A delay of 0.2 with a duration of 0.5 gives
        // 0.7, and the largest such sum wins.
        if (anim) longest = std::max(longest, std::max(0.f, anim->_InitialStartDelay) + std::max(0.f, anim->_duration));
    }
    return longest;
}

void GUIItemsManager::update() { handleBackKey(); }

void GUIItemsManager::handleBackKey() {
    engine::Input* input = context().input;
    if (!input || !input->keyUp("Escape") || meState != eGUI_ITEMS_MANAGER_STATE::Settled) return;
    // Only the screen in front answers: a slot switched off beneath a modal pop-up leaves the key to it.
    if (_screenManager && !_screenManager->isInputEnabled()) return;
    engine::Runtime* runtime = context().runtime;
    if (_BackToScreen == "Quit") {
        if (runtime) runtime->requestQuit();
        return;
    }
    // Comes after the "Quit" branch, so quitting shows no cover, while the other destinations get
    // it before the change is requested.
    showLoadingCover();
    if (_BackToScreen == "Close") {
        if (_screenManager) _screenManager->closeScreenManager();
        return;
    }
    if (_BackToScreen.find("Scene:") != std::string::npos) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        // Cuts the text at each colon: "Scene:Main" becomes "Scene" and "Main". Exactly two parts
        // are required below, so a scene name that itself contains a colon is not loaded.
        for (std::size_t at; (at = _BackToScreen.find(':', from)) != std::string::npos; from = at + 1)
            parts.push_back(_BackToScreen.substr(from, at - from));
        parts.push_back(_BackToScreen.substr(from));
        if (parts.size() == 2 && runtime) runtime->requestSceneLoad(parts[1]);
        return;
    }
    // The word may stand anywhere in the text; the derived screen then decides in OnBackButton.
    // Other text is taken as a screen name for the slot.
    if (_BackToScreen.find("UserDataDependant") != std::string::npos)
        OnBackButton();
    else if (_screenManager)
        _screenManager->LoadScreen(_BackToScreen);
}

void GUIItemsManager::fields(engine::Fields& f) {
    f("_BackToScreen", _BackToScreen);
}

}  // namespace game
