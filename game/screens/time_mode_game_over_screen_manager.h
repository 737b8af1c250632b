#pragma once
// "TimeModeGameOverScreen": the end of a game against the clock, with Menu (the game scene starts again),
// Retry (a new time game) and Get More Time, which opens the more-time pop-up ("GetMoreTimePopup" in its own
// slot, run by a second copy of this class): four packs of extra seconds, each paid for with its price in
// coins, or close.
#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GameManager;

class TimeModeGameOverScreenManager : public GUIItemsManager {
public:
    engine::TemplateRef subScreenManager{"GetMoreTimePopupSlot"};  ///< the more-time pop-up with its slot
    engine::Ref<GameManager> _sGameManager;
    engine::Ref<engine::SceneObject> _CoinText;  ///< the wallet on the more-time pop-up (child "CoinText")
    std::string mStrGameScene;  ///< scene loaded by Menu; empty: the scene playing now

    void createBuyMoreTimePopup();
    /// 0 closes the pop-up; 1-4 take that pack's price from the wallet, close the pop-up, give the clock the
    /// pack's seconds and bring the HUD back; with too few coins nothing is taken and the pop-up stays (the
    /// coin counter pulses). Other values do nothing.
    void closeBuyMoreTimePopup(int index);

    void start() override;
    void OnExitAnimationCompleted() override;
    void fields(engine::Fields& f) override;

private:
    bool payForTime(int price);  // takes the price from the wallet; false (nothing taken) when it cannot
    bool mbTapped = false;
};

}  // namespace game
