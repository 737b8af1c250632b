#pragma once
// "LevelLoadedScreen": shown once a level or a time game has been set up. After a short load it shows its
// start button; the first touch that ends after that, anywhere on the screen, starts the round and brings
// the HUD. Taps on items do nothing and the back key is not read here.
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;
class InputHandler;

class LevelLoadedScreen : public GUIItemsManager {
public:
    engine::Ref<engine::SceneObject> TapText, StartButton, LoadingText;
    engine::Ref<GameManager> _sGameManager;
    engine::Ref<GUIHandler> _sGUIHANDLER;
    engine::Ref<InputHandler> sInputHandler;
    bool mbIsClicked = false;
    engine::Ref<engine::SceneObject> InstructionImage, InstructionAlphaImage;
    float mfLoadingTime = 1.5f;  ///< seconds before the start button shows

    /// The start: the button goes, the round starts and the slot loads the HUD.
    void CloseThisScreen();
    /// The start button is up: a touch that ends now starts the round.
    bool startShown() const { return mbStartShown; }

    void start() override;
    void update() override;
    void OnSelectedEvent(GUIItem*) override {}
    void fields(engine::Fields& f) override;

private:
    bool touchEnded() const;
    bool mbStartShown = false;
};

}  // namespace game
