#pragma once
// "SettingsPage" in the main slot: the music and effects switches (stored and applied at once), the
// customisable batsman with its bat and player buttons, the microphone opt-out of the build type that asks
// for it, and the privacy policy (its address a setting of the screen). Back returns to "MainScreen".
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"
#include "game/platform/external_request_type.h"

namespace game {

class GameManager;
class GUIHandler;
class ScreenManager;

class SettingsScreenGUIItemsManager : public GUIItemsManager {
public:
    static inline engine::Ref<SettingsScreenGUIItemsManager> instance;

    engine::Ref<engine::SceneObject> _OptOutText, _OptOut, _OptOutOn, _OptOutoff;
    engine::TemplateRef _PlayerForShop;            ///< the batsman shown on the page
    engine::Ref<engine::SceneObject> mgPlayerRef;
    engine::TemplateRef _CustomizationSubScreen;   ///< the customisation slot
    engine::Ref<engine::SceneObject> _CustomizationScreenRef;
    engine::Ref<engine::SceneObject> _CoinText;
    engine::Ref<GameManager> sGameManager;
    engine::Ref<GUIHandler> sGUIHandler;
    std::vector<engine::Ref<engine::SceneObject>> _mOptOutButtons;
    std::string mStrPrivacyPolicyUrl;  ///< the maker's privacy-policy page, opened in the system browser

    void start() override;
    void OnEntryAnimationCompleted() override;
    void OnBackButton() override;
    void OnExitAnimationCompleted() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

    void CheckMusicandSound();
    void SetMusicMute(bool pStatus);
    void SetSFXMute(bool bstatus);
    /// Shows the opt-out button that turns the microphone the other way from the hub's flag.
    void SetMicButtonStatus();
    void MicCallback(eEXTERNAL_REQ_TYPE requestType, const std::string& requestedID, const std::string& result);
    void LoadChangeBat();
    void LoadChangePlayer();

private:
    void goBack();
    bool mbLeaving = false;
};

}  // namespace game
