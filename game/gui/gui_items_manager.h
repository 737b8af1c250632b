#pragma once
// The item manager on a screen root (the base of every screen class): plays the items' entry animation,
// accepts taps and the back key only once the screen has settled, hands each tap to the screen's handler for
// that exact item name, plays the exit animation when asked to leave and reports the end of entry and exit.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

class GUIItem;
class ScreenManager;

enum class eGUI_ITEMS_MANAGER_STATE : std::int32_t { Enter = 0, Settled = 1, Exiting = 2, ExitComplete = 3 };
std::span<const char* const> enumNames(eGUI_ITEMS_MANAGER_STATE);

/// A call-back without arguments.
using actionComplete = std::function<void()>;

class GUIItemsManager : public engine::Component {
public:
    actionComplete onEnterCompleteCallBack;
    actionComplete onExitCompleteCallBack;
    engine::Ref<ScreenManager> _screenManager;
    /// What the back key does: "Quit", "Close", "Scene:<name>", "UserDataDependant" or a screen name.
    std::string _BackToScreen = "UserDataDependant";
    eGUI_ITEMS_MANAGER_STATE meState = eGUI_ITEMS_MANAGER_STATE::Enter;
    std::vector<engine::Ref<engine::SceneObject>> mTabButtonArray;
    std::vector<engine::Ref<engine::SceneObject>> _menuItems;
    /// Entry reports received minus exit reports received.
    int numberOfActiveItems = 0;

    /// Collects the root's children and starts their entry animations (a screen without items settles at once).
    void Init();
    eGUI_ITEMS_MANAGER_STATE State() const { return meState; }
    void setState(eGUI_ITEMS_MANAGER_STATE s);
    void UpdateState();

    /// A tap on one of the screen's items (buttons and toggles hand themselves over).
    virtual void OnSelectedEvent(GUIItem* item);
    virtual void OnExitAnimationCompleted() {}
    virtual void OnEntryAnimationCompleted() {}
    virtual void OnBackButton() {}

    /// Binds a tap handler to an exact, case-sensitive item name (a toggle is seen under its state name).
    void onTap(const std::string& itemName, std::function<void()> handler);
    /// Taps are handled only when settled and owned by a screen manager; screens may loosen this.
    virtual bool acceptsTaps() const;
    /// Whether the screen stands between the player and play (menus, pop-ups); the in-play HUD does not.
    virtual bool hidesPlay() const { return true; }

    void setAsTabButton(const std::string& buttonName);
    /// True shows tab `index` disabled (the current tab).
    void setTabButtonActive(int index, bool activeState);
    void setButtonActive(int index, bool activeState);
    void DisableAllButtons();
    void EnableAllButtons();

    /// Longest delay plus duration of the items' entry (or exit) animations, in seconds.
    float longestAnimation(bool exit) const;

    void OnEnterCallBack(engine::SceneObject* obj);
    void OnExitComplete(engine::SceneObject* obj);

    /// Runs Init; a screen class that has its own start calls Init (or this) first.
    void start() override { Init(); }
    /// The back key check; a screen with its own update replaces it.
    void update() override;
    void fields(engine::Fields& f) override;

protected:
    /// Shown before the back key leaves the screen (the loading cover, once it exists).
    virtual void showLoadingCover() {}
    void handleBackKey();

private:
    void setAllButtons(bool on);
    std::map<std::string, std::function<void()>> mTapHandlers;
};

}  // namespace game
