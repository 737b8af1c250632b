#pragma once
// A screen slot: shows one screen at a time, made from a template by name. Loading a screen first plays the
// exit of the one showing, destroys it, then makes a copy of the named template, which plays its entry.
// Input is switched off from the start of a change until the new screen has settled (or the change ends any
// other way). Every screen shown writes one log line "screen: <template name>".
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GUIItem;

/// Hook for sub-screens: the selected item.
using subScreenDelegateFunction = std::function<void(GUIItem* item)>;
using subScreenCallBackDelegateFunction = std::function<void()>;

class ScreenManager : public engine::Component {
public:
    /// Screen templates by name (found under assets/screens/ and assets/templates/).
    std::vector<engine::TemplateRef> _GUIItmManagerArr;
    engine::Ref<GUIItemsManager> mcurGUIItemsManager;
    std::string mStrNextScreenToLoad;
    bool mbShouldRemove = false;
    bool mbPersistentObjAnimPending = false;
    actionComplete onScreenExitComplete;
    std::vector<engine::Ref<engine::SceneObject>> mPersistentObjects;
    std::vector<engine::Ref<engine::SceneObject>> mLeavingObjects;
    std::string _PersistantObjectState;
    std::string userdata;
    subScreenDelegateFunction subScreenDelegate;
    subScreenCallBackDelegateFunction subScreenPreEntryDelegate;
    subScreenCallBackDelegateFunction subAnimationEntryCompleteDelegate;
    subScreenCallBackDelegateFunction subAnimationExitCompleteDelegate;
    std::string defaultScreen;
    std::string _ScreenManagerGroup;
    bool _LoadDefault = true;
    bool mbisEnabled = true;

    /// Shows the named screen; a name no template of this slot has logs one line and changes nothing.
    void LoadScreen(const std::string& strName);
    /// Exits the current screen, then destroys it and this slot's object.
    void closeScreenManager();
    void DisableInput();
    void EnableInput();
    bool isInputEnabled() const { return mbisEnabled; }
    void AddToHandler();
    void RemoveFromHandler();
    void onEnterCompleteCallBack();
    void onExitCompleteCallBack();
    /// Keeps `obj` across screen changes and plays its entry (without a report).
    void AddPersistantObject(engine::SceneObject* obj);
    /// Plays the exit of every persistent object and destroys each when it is done.
    void RemoveAllPersistantObjects();
    /// The screen showing now, or nullptr.
    GUIItemsManager* currentScreen() const { return mcurGUIItemsManager.get(); }

    void start() override;
    void update() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void load(const std::string& strName, bool afterExit);
    void onPersistentObjectRemoved(engine::SceneObject* pObj);
    /// Input off until `seconds` from now at the latest.
    void lockInput(float seconds);
    void unlockInput();
    bool mbInputLocked = false;
    double mfUnlockDeadline = 0;
    std::string mStrShowing;
};

}  // namespace game
