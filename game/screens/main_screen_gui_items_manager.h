#pragma once
// "MainScreen", the hub of the game in the main slot: Play (level mode, to the level selection), Time Attack,
// the shop, the help page, the settings, the daily bonus, achievements and a coin video. Behind the buttons
// stand the menu's 3D set (batsman, country tray, camera), made when the menu starts and taken down by every
// way out of it. The country tray calls SetSceneIndex / PlaySceneIndex; India is bought here for 1000 coins.
// The back key asks the host to quit the app (nothing while the bonus screen or the opt-out pop-up is up).
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"
#include "game/platform/external_request_type.h"

namespace game {

class GameManager;
class PlayerManager;
class TrayMenu;

class MainScreenGUIItemsManager : public GUIItemsManager {
public:
    static constexpr int kIndiaPrice = 1000;
    static constexpr const char* kMenuTune = "Westindies Game Over Tune";

    engine::Ref<GameManager> _sGameManager;
    engine::Ref<PlayerManager> _sPlayerManager;
    engine::TemplateRef _PlayerInMenu;           ///< the menu batsman
    engine::TemplateRef _SceneSelectionObjects;  ///< the country tray
    engine::TemplateRef _sceneCamera;            ///< the camera that shows batsman and tray
    engine::Ref<engine::SceneObject> _SettingsBtn, _AchievementsBtn, _ShopBtn, _TutorialBtn;
    engine::Ref<engine::SceneObject> _TimerCount, _TimerBG;  ///< the daily bonus countdown and its backing
    engine::Ref<engine::SceneObject> _CoinText;
    engine::Ref<engine::SceneObject> _playerInMenuRef, _sceneSelectionRef, _sceneCamRef;
    bool mboptout = false;
    engine::Ref<TrayMenu> _TrayMenu;
    int mSelectedStreet = 1;                ///< the street last chosen on the tray (1 SA, 2 WI, 3 India)
    std::function<void()> onIndiaUnlocked;  ///< set by the tray, which shows India unlocked

    void awake() override;
    void start() override;
    void OnBackButton() override;
    void OnExitAnimationCompleted() override;
    void fields(engine::Fields& f) override;

    /// Leaves the menu for `index`: 1 level selection, 2 time game, 3 shop, 4 help, 5 settings. Always opens the
    /// backdrop and takes down the menu's 3D set.
    void DestroyWithInput(int index);
    void SetMusicMute(bool pStatus);
    void SetSFXMute(bool bstatus);
    /// The tray's street choice: 1 SA, 2 WI, 3 India.
    void SetSceneIndex(int index);
    /// The tray's play choice: 1, 2 go on with that street; 3 buys India first while it is locked; 4 nothing.
    void PlaySceneIndex(int index);
    void ActivateFreeSpin();
    void DeActivateFreeSpin();
    void EnableButon();
    void CrossPromotionQuit();
    /// The reply to the coin video: 50 coins when the host says it was watched.
    void ShowVideoAds(eEXTERNAL_REQ_TYPE reqType, const std::string& requestedId, const std::string& receivedStatus);
    /// Whether India has been bought (or was never locked).
    bool indiaUnlocked() const;

private:
    void takeDownMenuSet();
    bool mbLeaving = false;
};

}  // namespace game
