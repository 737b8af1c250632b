#pragma once
// "TimeModeGameOverScreen": the end of a game against the clock, with Menu (the game scene starts again),
// Retry and Get More Time, which opens the more-time pop-up ("GetMoreTimePopup" in its own slot, run by a
// second copy of this class): four packs of extra seconds, or close.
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
    std::string mStrGameScene;  ///< scene loaded by Menu; empty: the scene playing now

    void createBuyMoreTimePopup();
    /// 0 closes the pop-up; 1-4 also add that pack's seconds and bring the HUD back; others do nothing.
    void closeBuyMoreTimePopup(int index);

    void start() override;
    void fields(engine::Fields& f) override;

private:
    bool mbTapped = false;
};

}  // namespace game
