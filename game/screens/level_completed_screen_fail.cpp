/*
 * Fills the lost level's screen with the score, the progress, the objective and a tip picked by
 * the progress. The start runs the shared set-up first, because that resolves the two controllers
 * the texts are read from, then finds the text items and fills them. Without a game manager at
 * most the objective is written.
 */
#include "game/screens/level_completed_screen_fail.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "game/core/game_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(LevelCompletedScreenFail);

void LevelCompletedScreenFail::fields(engine::Fields& f) {
    LevelResultScreen::fields(f);
    f("FailTips", FailTips);
}

int LevelCompletedScreenFail::tipIndexFor(float p) {
    if (!std::isfinite(p) || p > 90.f) return -1;
    if (p <= 10.f) return 0;
    return static_cast<int>(std::ceil(p / 10.f)) - 1;
}

std::string LevelCompletedScreenFail::progressNumber(float progress) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(progress));
    return buf;
}

void LevelCompletedScreenFail::start() {
    startResult();
    if (!_ScoreText) _ScoreText = screenTextNamed(object(), "ScoreText");
    if (!_ProgressionText) _ProgressionText = screenTextNamed(object(), "ProgressionText");
    if (!_TipText) _TipText = screenTextNamed(object(), "TipText");
    GUIHandler* gui = _sGUIHANDLER.get();
    setLevelObjective(gui ? gui->NextLevelIndex() : 0);
}

void LevelCompletedScreenFail::setLevelObjective(int) {
    showObjective();
    GameManager* gm = _sGameManager.get();
    if (!gm) return;
    setScreenText(_ScoreText.get(), "Score : " + std::to_string(gm->scoreStatus()));
    setScreenText(_ProgressionText.get(), "Progress : " + progressNumber(gm->_ProgressionOfLevel) + "%");
    const int tip = tipIndexFor(gm->_ProgressionOfLevel);
    // An index of -1, or one past the end of a shorter list, leaves the text as it was authored.
    if (tip >= 0 && tip < static_cast<int>(FailTips.size())) setScreenText(_TipText.get(), FailTips[tip]);
}

}  // namespace game
