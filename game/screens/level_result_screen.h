#pragma once
// What the won and the lost level screens share: the coin counter, the objective of the level, and the three
// ways on, Home, Replay and Next (a lost level can be skipped too). Their entry ends the round for every
// listener and offers the rating prompt. Only the first of the three taps is taken.
#include <string>

#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;

class LevelResultScreen : public GUIItemsManager {
public:
    engine::Ref<engine::SceneObject> _CoinText;
    engine::Ref<GameManager> _sGameManager;
    engine::Ref<GUIHandler> _sGUIHANDLER;
    engine::Ref<engine::SceneObject> LevelObjectiveTextObj;

    void HomeButtonEvent();
    void CrossPromotionReplay();
    void CrossPromotionNext();

    void awake() override;
    void OnEntryAnimationCompleted() override;
    void OnExitAnimationCompleted() override;
    void OnBackButton() override { HomeButtonEvent(); }

protected:
    /// Init, the controllers, the coin counter and the taps; the screens then fill their texts.
    void startResult();
    /// The objective of the chosen level in the child text "ObjectiveText".
    void showObjective();

private:
    bool takeTap();
    bool mbTapped = false;
};

}  // namespace game
