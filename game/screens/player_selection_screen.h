#pragma once
// The customisation sub-screens beside the shop's batsman, "PlayerSelectionSubScreen" and
// "BatsSelectionSubScreen" (customisation slot): previous and next arrows through the players or bats, the
// entry's name, kit or bat, price and (for bats) score bonus, and one button that buys a locked entry (when the
// wallet holds its price; otherwise the coin counter pulses and nothing is taken), wears a bought one, and shows
// the worn one as in use. Worn entries dress the batsman in play.
#include <string>

#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"
#include "game/play/roster.h"

namespace game {

class GameManager;
class PlayerManager;
class GUIItemButton;

class PlayerSelectionScreen : public GUIItemsManager {
public:
    static inline engine::Ref<PlayerSelectionScreen> instance;

    engine::Ref<PlayerManager> sPlayerManager;
    engine::Ref<GameManager> sGameManager;
    int curIndex = 0;
    engine::Ref<GUIItemButton> BuyButton;
    engine::Ref<engine::SceneObject> CoinValueObj, CoinValueBGObj, _PropText, _ScoreBonusText, _Preview, _BuyLabel;
    engine::Ref<engine::SceneObject> _PrevPlayerBtn, _NextPlayerBtn, _PrevBatBtn, _NextBatBtn, mgTipText;
    std::string PurchasedButtonNormalTexture = "gui_button_confirm", PurchasedButtonActiveTexture = "gui_button_confirm_pressed";
    std::string ActiveButtonNormalTexture = "gui_button_disabled", ActiveButtonActiveTexture = "gui_button_disabled";
    std::string LockedButtonNormalTexture = "gui_button_primary", LockedButtonActiveTexture = "gui_button_primary_pressed";

    bool isBatScreen() const { return mbBats; }
    void changePlayer(int dir);
    void changeBat(int dir);
    void changePlayerParameters();
    void changeBatParameters();
    void CheckButtonPlayer(int index);
    void ChekButtonBat(int index);
    void CheckPlayerButtons();
    void CheckBatButtons();
    void PlayerButtonEvent(int index);
    void BatButtonEvent(int index);
    void CloseThisFromBack();

    void start() override;
    void fields(engine::Fields& f) override;
    void OnEntryAnimationCompleted() override;
    void OnExitAnimationCompleted() override;
    void OnBackButton() override { CloseThisFromBack(); }
    void onDestroy() override;

private:
    void setLook(eStatus status);
    void showArrow(engine::SceneObject* button, bool shown);
    void back();
    bool mbBats = false;
};

}  // namespace game
