/*
 * Drives a screen slot through its cycle of exit, replacement and entry. A request goes through
 * load(): with a screen showing it only starts the exit, and onExitCompleteCallBack() later calls
 * load() again to make the copy. The input lock is taken at the start of each phase and released
 * by the completion callbacks, while update() releases it if they fail to come. Persistent objects
 * that are leaving hold back the end of an exit until the last of them is gone.
 */
#include "game/gui/screen_manager.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_input_lock.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/gui/menu_item_exit_anim.h"
#include "game/gui/screen_manager_handler.h"
#include "game/gui/showing_screens.h"

namespace game {

ENGINE_COMPONENT(ScreenManager);

namespace {
/// Slack on top of the longest authored animation before input comes back regardless.
constexpr float kUnlockSlackSeconds = 2.f;

// Wraps a member function so that it does nothing once the component has died. The token is
// captured by value and checked before self is touched, because a screen may report after its slot
// is gone.
template <class Self>
std::function<void()> guarded(Self* self, void (Self::*fn)()) {
    auto life = self->lifeToken();
    return [self, life, fn] {
        if (life && life->alive) (self->*fn)();
    };
}
}  // namespace

void ScreenManager::start() {
    AddToHandler();
    if (!_LoadDefault) return;
    // An authored default wins; without one the first listed template is shown. With neither,
    // load() returns on the empty list.
    if (!_GUIItmManagerArr.empty() && defaultScreen.empty())
        LoadScreen(_GUIItmManagerArr.front().name);
    else
        LoadScreen(defaultScreen);
}

void ScreenManager::LoadScreen(const std::string& strName) { load(strName, false); }

void ScreenManager::load(const std::string& strName, bool afterExit) {
    mStrNextScreenToLoad = strName;
    if (_GUIItmManagerArr.empty()) {
        // The lock taken when the exit began is still held here, so each early return after an
        // exit has to release it.
        if (afterExit) unlockInput();
        return;
    }
    const engine::AssetLibrary* assets = context().assets;
    auto it = std::find_if(_GUIItmManagerArr.begin(), _GUIItmManagerArr.end(), [&](const engine::TemplateRef& t) {
        // The name must be listed in this slot and also exist in the library.
        return t.name == strName && assets && assets->hasTemplate(t.name);
    });
    if (it == _GUIItmManagerArr.end()) {
        if (!afterExit) engine::logLine("screen: no screen \"" + strName + "\" in slot \"" + object().name() + "\"");
        if (afterExit) unlockInput();
        return;
    }
    if (GUIItemsManager* showing = mcurGUIItemsManager.get()) {
        // The new screen is made once this one has exited; a later request during the exit only renames it.
        if (showing->State() != eGUI_ITEMS_MANAGER_STATE::Exiting) {
            // Locked before the state changes, so that an exit reported from within setState()
            // finds the lock already there to release. With A showing, a request for B and then
            // one for C ends with C, and B is never made.
            lockInput(showing->longestAnimation(true));
            showing->setState(eGUI_ITEMS_MANAGER_STATE::Exiting);
        }
        return;
    }
    engine::SceneObject* copy = nullptr;
    try {
        copy = &scene().instantiate(strName, engine::Vec3{0.f}, engine::Quat{1.f, 0.f, 0.f, 0.f});
    } catch (const engine::LoadError& e) {
        engine::logLine(std::string("screen: ") + e.what());
        unlockInput();
        return;
    }
    // Live screens are found by "<template>(Clone)".
    const std::string cloneName = strName + "(Clone)";
    if (copy->name() != cloneName) copy->setName(cloneName);
    GUIItemsManager* screen = copy->getComponent<GUIItemsManager>();
    if (!screen) {
        engine::logLine("screen: \"" + strName + "\" has no GUIItemsManager on its root; not shown");
        // The copy already exists in the scene at this point, so it has to be destroyed and not
        // just ignored.
        scene().destroy(*copy);
        unlockInput();
        return;
    }
    mcurGUIItemsManager = screen;
    scene().system<ShowingScreens>().add(*this);
    mStrShowing = strName;
    // Both callbacks go through guarded(), as the screen lives on its own object and can outlast
    // this slot.
    screen->onEnterCompleteCallBack = guarded(this, &ScreenManager::onEnterCompleteCallBack);
    screen->onExitCompleteCallBack = guarded(this, &ScreenManager::onExitCompleteCallBack);
    screen->_screenManager = this;
    engine::logLine("screen: " + strName);
    // Init (and with it the entry) runs when the copy starts; the lock lasts until it has settled.
    float entry = 0.f;
    // The longest delay plus duration among the direct children, with negative values taken as
    // zero. Children with 0.5 + 1 and 0 + 1.2 seconds give 1.5, so with the slack input returns
    // after 3.5 seconds at the latest.
    for (std::size_t i = 0; i < copy->childCount(); ++i)
        if (auto* anim = copy->child(i)->getComponent<MenuItemEntryAnim>())
            entry = std::max(entry, std::max(0.f, anim->_InitialStartDelay) + std::max(0.f, anim->_duration));
    lockInput(entry);
    if (subScreenPreEntryDelegate) subScreenPreEntryDelegate();
}

void ScreenManager::closeScreenManager() {
    RemoveFromHandler();
    // Set before the exit starts, because onExitCompleteCallBack() reads it to choose removal over
    // loading the next screen.
    mbShouldRemove = true;
    if (GUIItemsManager* showing = mcurGUIItemsManager.get()) {
        lockInput(showing->longestAnimation(true));
        showing->setState(eGUI_ITEMS_MANAGER_STATE::Exiting);
    }
}

void ScreenManager::DisableInput() {
    // Acts on the buttons of the screen showing and is separate from the input lock. With no
    // screen the flag keeps its value.
    if (GUIItemsManager* showing = mcurGUIItemsManager.get()) {
        showing->DisableAllButtons();
        mbisEnabled = false;
    }
}

void ScreenManager::EnableInput() {
    if (GUIItemsManager* showing = mcurGUIItemsManager.get()) {
        showing->EnableAllButtons();
        mbisEnabled = true;
    }
}

void ScreenManager::AddToHandler() { SharedScreenManagerHandler::Instance(scene()).AddScreenManager(this); }

void ScreenManager::RemoveFromHandler() {
    // Uses find() and not Instance(), which would create a new handler while the slot is being
    // torn down.
    if (ScreenManagerHandler* h = SharedScreenManagerHandler::find()) h->RemoveScreenManager(this);
}

void ScreenManager::onEnterCompleteCallBack() {
    unlockInput();
    if (subAnimationEntryCompleteDelegate) subAnimationEntryCompleteDelegate();
}

void ScreenManager::onExitCompleteCallBack() {
    // The screen is done but persistent objects are still leaving. The flag lets
    // onPersistentObjectRemoved() call this method again after the last one.
    if (!mLeavingObjects.empty()) {
        mbPersistentObjAnimPending = true;
        return;
    }
    if (subAnimationExitCompleteDelegate) subAnimationExitCompleteDelegate();
    GUIItemsManager* showing = mcurGUIItemsManager.get();
    if (mbShouldRemove) {
        // The hook runs while the screen and the slot still exist; the slot's own object is
        // destroyed last.
        if (onScreenExitComplete) onScreenExitComplete();
        if (showing) scene().destroy(showing->object());
        mcurGUIItemsManager.reset();
        unlockInput();
        scene().destroy(object());
        return;
    }
    if (showing) scene().destroy(showing->object());
    // Must be empty before load(), which would otherwise take the old screen as still showing and
    // wait for its exit.
    mcurGUIItemsManager.reset();
    load(mStrNextScreenToLoad, true);
}

void ScreenManager::AddPersistantObject(engine::SceneObject* obj) {
    if (!obj) return;
    mPersistentObjects.emplace_back(obj);
    if (auto* anim = obj->getComponent<MenuItemEntryAnim>()) anim->beginAnimationWithCallBack(nullptr);
}

void ScreenManager::RemoveAllPersistantObjects() {
    auto life = lifeToken();
    for (auto& ref : mPersistentObjects) {
        engine::SceneObject* obj = ref.get();
        if (!obj) continue;
        // Listed before its animation starts, so the completion callback finds the entry to
        // remove.
        mLeavingObjects.emplace_back(obj);
        if (auto* anim = obj->getComponent<MenuItemExitAnim>())
            anim->beginAnimationWithCallBack([this, life](engine::SceneObject* o) {
                if (life && life->alive) onPersistentObjectRemoved(o);
            });
    }
    mPersistentObjects.clear();
    _PersistantObjectState.clear();
}

void ScreenManager::onPersistentObjectRemoved(engine::SceneObject* pObj) {
    // References whose object has already died are dropped too, so they do not hold back the exit.
    std::erase_if(mLeavingObjects, [&](const engine::Ref<engine::SceneObject>& r) { return !r || r.get() == pObj; });
    if (pObj) scene().destroy(*pObj);
    // With two objects leaving, the first report leaves one in the list and stops here; the second
    // empties it and resumes the exit, provided the screen has finished by then.
    if (mLeavingObjects.empty() && mbPersistentObjAnimPending) {
        mbPersistentObjAnimPending = false;
        onExitCompleteCallBack();
    }
}

void ScreenManager::lockInput(float seconds) {
    mbInputLocked = true;
    // A lock taken while another is running replaces the deadline, so each phase gets its full
    // time.
    mfUnlockDeadline = time().time() + seconds + kUnlockSlackSeconds;
    scene().system<GuiInputLock>().hold(this);
}

void ScreenManager::unlockInput() {
    // Several paths can end a lock; the flag lets only the first of them call release().
    if (!mbInputLocked) return;
    mbInputLocked = false;
    if (auto* lock = scene().findSystem<GuiInputLock>()) lock->release(this);
}

void ScreenManager::update() {
    if (!mbInputLocked) return;
    // A screen that went away without reporting, or one that never settles, must not keep input off.
    const bool gone = !mcurGUIItemsManager && !mbPersistentObjAnimPending;
    // A slot waiting for persistent objects does not count as gone, but the deadline still applies
    // to it.
    if (gone || time().time() > mfUnlockDeadline) {
        if (!gone) engine::logLine("screen: " + mStrShowing + " did not finish its animation in time; input back on");
        unlockInput();
    }
}

void ScreenManager::onDestroy() {
    // Without this the lock held in the slot's name would outlive it, since update() no longer
    // runs to release it.
    unlockInput();
    RemoveFromHandler();
}

void ScreenManager::fields(engine::Fields& f) {
    f("_GUIItmManagerArr", _GUIItmManagerArr);
    f("defaultScreen", defaultScreen);
    f("_ScreenManagerGroup", _ScreenManagerGroup);
    f("_LoadDefault", _LoadDefault);
    f("userdata", userdata);
}

}  // namespace game
