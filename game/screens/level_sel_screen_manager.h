#pragma once
// "LevelSelectionScreen": the level choice of one street, in the main slot. Three pack tabs ("Pack1Tab" ..
// "Pack3Tab") over a sub-screen slot of its own, which shows the chosen pack's ten-level list
// ("Scene<street>Pack<pack>SubScreen") or, for a pack still locked, "PackLockedScreen". The selected tab is
// shown disabled. While a sub-screen comes in, the tabs wait (the sub-screen enables them when it settles).
// It opens on the furthest pack of the street that is open to play, so a returning player finds where
// they left off.
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"
#include "game/screens/pack_tabs.h"

namespace game {

class GameManager;
class GUIHandler;
class ScreenManager;

class LevelSelScreenManager : public GUIItemsManager, public IPackTabs {
public:
    engine::TemplateRef CountryIndexSubScreens{"LevelSelectionSubScreenSlot"};
    engine::Ref<engine::SceneObject> InstantiatedSubScreen;
    engine::Ref<engine::SceneObject> InstantiatedScroller;
    int SceneIndex = 1;  ///< 1 South Africa, 2 West Indies, 3 India
    engine::Ref<GameManager> _sGameManager;
    engine::Ref<GUIHandler> sGUIHandler;

    void SetScene1Levels();
    void SetScene2Levels();
    void SetScene3Levels();
    void SetPack1Tab() override;
    void SetPack2Tab() override;
    void SetPack3Tab() override;
    /// Pack 1..3 of this street: its level list when open to play, else the locked screen.
    void CheckForCondition(int packIndex);
    /// Whether pack 0..8 is open to play (unlocked or bought).
    bool CheckLockCondition(int OverAllPackIndex) const;
    void CreateLevelsForPack(int packIndex);
    void CreateLockedScreen(int packIndex);
    /// A level starts: the sub-screens go and the main slot shows "LevelLoadedScreen".
    void gotoGamePlay();
    /// Back to the main menu; the sub-screen slot closes.
    void BackFromLevLoading();
    /// The back key on a sub-screen: the open level selection goes back, if there is one.
    static void backFromSubScreen(GUIHandler* gui);
    void setTabButtonForPackTabs(int index);
    /// The tab (0..2) of the street's furthest pack open to play.
    int furthestOpenTab() const;
    /// The sub-screen slot, or nullptr.
    ScreenManager* subScreenSlot() const;
    int selectedTab() const { return miSelectedTab; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void OnBackButton() override { BackFromLevLoading(); }
    void fields(engine::Fields& f) override;

private:
    void selectTab(int tab);
    int miSelectedTab = 0;
    bool mbLeaving = false;
};

}  // namespace game
