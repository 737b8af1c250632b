#pragma once
// "PowerUpTypeScreen": announces the power-up just armed ("BOMB" or "SPLITTER") and closes itself. Taps do
// nothing; its own frame handler means the back key does nothing here either.
#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"
#include "game/screens/timed_popup_gui_items_manager.h"

namespace game {

class GameManager;

class PowerUpGUIItemsManager : public TimedPopupGUIItemsManager {
public:
    engine::Ref<GameManager> sGameManager;
    engine::Ref<engine::ScreenText> PowerUpTypeText;

    void start() override;
    void update() override;
    void OnSelectedEvent(GUIItem*) override {}
};

}  // namespace game
