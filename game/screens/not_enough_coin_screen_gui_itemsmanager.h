#pragma once
// "NotEnoughCoinScreen", the pop-up a refused purchase or paid start opens (pop-up slot): the store button opens
// the shop in its place, the free-coins button opens the daily spin wheel, Back (and the back key) closes it and
// gives the screen beneath its input back. Without in-app purchases the store button is hidden and the message
// asks the player to play more to earn coins.
#include "engine/scene/ref.h"
#include "game/screens/timed_popup_gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;

class NotEnoughCoinScreenGUIItemsmanager : public TimedPopupGUIItemsManager {
public:
    engine::Ref<GameManager> _sGameManager;
    engine::Ref<GUIHandler> _sGUIHANDLER;
    engine::Ref<engine::SceneObject> _BuyCoinText, _StoreBtn;

    void OpenStorePopup();
    void closeScreen();
    void Custom();

    void start() override;
    void OnEntryAnimationCompleted() override {}
    void OnBackButton() override;
};

}  // namespace game
