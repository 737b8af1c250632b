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
    /// A purchase in the shop's lists was refused: the not-enough-coins pop-up comes over the shop (when the
    /// shop is not itself in the pop-up slot), and the shop and its lists wait behind it until it has gone.
    void refusedPurchase();
    /// Whether the shop stands in the main slot with the not-enough-coins pop-up (or what it led to) over it.
    bool waitsBehindPopUp() const { return mbBehindPopUp; }

    void awake() override;
    void start() override;
    void fields(engine::Fields& f) override;
    void OnEntryAnimationCompleted() override;
    void OnExitAnimationCompleted() override;
    void OnBackButton() override;
    void update() override;
    void onDestroy() override;

private:
    void showInCustomisation(const char* screen);
    void showListBeside(bool shown);
    void showBeneath();
    engine::Ref<engine::SceneObject> mgHiddenBeneath;  // the screen the shop opened over, put away meanwhile
    bool mbLeaving = false;
    bool mbBehindPopUp = false;
};

}  // namespace game
