/*
 * Makes the interface controller's level and pack calls for a won level, then fills the screen
 * from that controller and the game manager. The shared set-up comes first because it resolves
 * both. Scores, coins and stars are read after those calls, so the order in the start matters.
 */
#include "game/screens/level_completed_screen_sucess.h"

#include <string>

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(LevelCompletedScreenSucess);

void LevelCompletedScreenSucess::start() {
    startResult();
    GUIHandler* gui = _sGUIHANDLER.get();
    if (gui) {
        gui->SettingStausToLevel();
        gui->checkForPackStatus();
        gui->CheckPrevPackStars();
    }
    auto find = [&](engine::Ref<engine::SceneObject>& ref, const char* name) {
        // A reference that is already set is kept; only an empty one is looked up by name.
        if (!ref) ref = object().find(name);
    };
    find(BatBonusText, "BatBonusText");
    find(CurrentScoreText, "CurrentScoreText");
    find(totalScoreText, "TotalScoreText");
    find(CoinEarnedTextValue, "CoinEarnedTextValue");
    find(_NextButton, "NextButton");
    find(_NextText, "NextText");
    setLevelObjective(gui ? gui->NextLevelIndex() : 0);
}

void LevelCompletedScreenSucess::setLevelObjective(int LevelIndex) {
    showObjective();
    GameManager* gm = _sGameManager.get();
    GUIHandler* gui = _sGUIHANDLER.get();
    if (gm) {
        setScreenText(BatBonusText.get(), "Bat Bonus : " + std::to_string(gm->BatBonusScore()));
        setScreenText(CurrentScoreText.get(), "Current Score : " + std::to_string(gm->currentScoreSucess()));
    }
    // Without the interface controller the count is 0 and all three stars are hidden; with a count
    // of 2 only Star3 is.
    const int stars = gui ? gui->CurrentLevelStarAchieved() : 0;
    if (gui) {
        setScreenText(totalScoreText.get(), "Score : " + std::to_string(gui->CurrentScoreLevelSuccess()));
        setScreenText(CoinEarnedTextValue.get(), std::to_string(gui->CurrentLevelCoin()));
    }
    static const char* const kStars[3] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < 3; ++i) {
        if (!StarObject[i]) StarObject[i] = object().find(kStars[i]);
        if (i >= stars) hideItem(*this, kStars[i]);
    }
    // Indexes 10, 20 and 30 drop the way on, while 9 and 11 keep it. The 0 that the start passes
    // without an interface controller keeps it too, hence the test for a positive index.
    if (LevelIndex > 0 && LevelIndex % 10 == 0) {
        hideItem(*this, "NextButton");
        hideItem(*this, "NextText");
    }
}

}  // namespace game
