#pragma once
// "LevelCompletedScreenSucess": the won level. Shows the objective, the bat bonus, the score before and after
// it, the stars won and the coins earned. The last level of a pack has no Next button (the next pack is
// chosen from the level selection).
#include "engine/scene/ref.h"
#include "game/screens/level_result_screen.h"

namespace game {

class LevelCompletedScreenSucess : public LevelResultScreen {
public:
    engine::Ref<engine::SceneObject> BatBonusText, CurrentScoreText, totalScoreText, CoinEarnedTextValue;
    engine::Ref<engine::SceneObject> StarObject[3];
    engine::Ref<engine::SceneObject> _NextButton, _NextText;

    void setLevelObjective(int LevelIndex);
    void start() override;
};

}  // namespace game
