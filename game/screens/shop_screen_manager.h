#pragma once
// "ShopScreen": the coins, the players' and bats' customisation (each opens its sub-screen in the
// customisation slot beside it) and the coin packs. Opened from the main menu it goes back there; opened from
// the not-enough-coins pop-up (in the pop-up slot) it closes itself and the screen beneath takes taps again.
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/screens/timed_popup_gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;

class ShopScreenManager : public TimedPopupGUIItemsManager {
public:
    static inline engine::Ref<ShopScreenManager> instance;

    engine::TemplateRef _CustomizationSubScreen{"CustomizationSubScreenManager"};
    engine::Ref<engine::SceneObject> _CustomizationScreenRef;
    engine::Ref<engine::SceneObject> _CoinText, _TipText, RemoveAdsText;
    engine::Ref<GameManager> sGameManager;
    engine::Ref<GUIHandler> sGUIHandler;
    engine::Ref<ScreenManager> sScreenManagerToDisable;

    void ActivatedeactiaveRemoveAds();
    void closeShop();
    void LoadChangeBat();
    void LoadChangePlayer();
    void LoadCoinPacks();
    void Custom();

    void awake() override;
    void start() override;
    void fields(engine::Fields& f) override;
    void OnEntryAnimationCompleted() override;
    void OnExitAnimationCompleted() override;
    void OnBackButton() override;
    void onDestroy() override;

private:
    void showInCustomisation(const char* screen);
    bool mbLeaving = false;
};

}  // namespace game
