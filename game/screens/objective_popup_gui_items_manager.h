#pragma once
// "ObjectivePopupScreen": before each ball of a level whose objective is not met yet, shows the objective,
// the progress towards it and the score multiplier, then closes itself. Taps do nothing.
#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"
#include "game/screens/timed_popup_gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;

class ObjectivePopupGUIItemsManager : public TimedPopupGUIItemsManager {
public:
    engine::Ref<engine::ScreenText> _ObjectiveTextObj, _ProgressTextObj, _MultiplierText;
    engine::Ref<engine::SceneObject> _ProgressObj;
    engine::Ref<GameManager> sGameManager;
    engine::Ref<GUIHandler> sGUIHandler;

    /// "Progress  :  " + the percentage rounded down and kept within 0..100 + "%".
    static std::string progressText(float progression);

    void start() override;
    void fixedUpdate() override;
    void OnEntryAnimationCompleted() override;
    void OnSelectedEvent(GUIItem*) override {}
};

}  // namespace game
