#include "game/screens/time_mode_game_over_screen_manager.h"

#include "engine/scene/engine_context.h"
#include "engine/app/runtime.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/screen_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(TimeModeGameOverScreenManager);

void TimeModeGameOverScreenManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("subScreenManager", subScreenManager);
    f("mStrGameScene", mStrGameScene);
}

void TimeModeGameOverScreenManager::start() {
    Init();
    _sGameManager = matchController();
    if (GameManager* gm = _sGameManager.get()) {
        const char* packs[4] = {"firstPackText", "SecondPackText", "ThirdPackText", "FourthPackText"};
        for (int i = 0; i < 4; ++i)
            setScreenText(screenTextNamed(object(), packs[i]), gm->_TimeModeController.setTimeAddingTexts(i));
    }
    onTap("MenuButton", [this] {
        if (mbTapped) return;
        mbTapped = true;
        if (GUIHandler* gui = interfaceController()) gui->showLoadingCover();
        if (engine::Runtime* rt = context().runtime) rt->requestSceneLoad(mStrGameScene.empty() ? scene().name() : mStrGameScene);
    });
    onTap("RetryButton", [this] {
        if (mbTapped) return;
        mbTapped = true;
        if (GameManager* gm = _sGameManager.get()) gm->ResetTimeModeGamePlay();
        if (ScreenManager* slot = _screenManager.get()) slot->LoadScreen("TimeAttackHUDScreen");
    });
    onTap("GetMoreTimeButton", [this] { createBuyMoreTimePopup(); });
    const char* buttons[4] = {"firstPackButton", "SecondPackButton", "ThirdPackButton", "FourthPackButton"};
    for (int i = 0; i < 4; ++i) onTap(buttons[i], [this, i] { closeBuyMoreTimePopup(i + 1); });
    onTap("", [this] { closeBuyMoreTimePopup(0); });
}

void TimeModeGameOverScreenManager::createBuyMoreTimePopup() {
    if (subScreenManager.empty() || !context().assets || !context().assets->hasTemplate(subScreenManager.name)) return;
    if (ScreenManager* slot = _screenManager.get()) slot->DisableInput();
    scene().instantiate(subScreenManager);
}

void TimeModeGameOverScreenManager::closeBuyMoreTimePopup(int index) {
    if (index < 0 || index > 4 || mbTapped) return;
    mbTapped = true;
    GUIHandler* gui = interfaceController();
    if (ScreenManager* own = _screenManager.get()) own->closeScreenManager();
    if (gui) gui->EnableInput();
    if (index == 0) return;
    if (gui) gui->LoadTimeGamePlay();
    GameManager* gm = _sGameManager.get();
    if (!gm) return;
    const auto& seconds = gm->_TimeModeController.TimeTobeAddedValues;
    if (index - 1 < static_cast<int>(seconds.size())) gm->addedTimeResetTimeMode(static_cast<float>(seconds[index - 1]));
}

}  // namespace game
