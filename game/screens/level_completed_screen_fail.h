#pragma once
// "LevelCompletedScreenFail": the lost level. Shows the score, the progress towards the objective, the
// objective and a tip chosen by the progress: one tip per ten percent up to 90 %, the authored tip above.
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"
#include "game/screens/level_result_screen.h"

namespace game {

class LevelCompletedScreenFail : public LevelResultScreen {
public:
    engine::Ref<engine::ScreenText> _ScoreText, _ProgressionText, _TipText;
    std::vector<std::string> FailTips;  ///< nine tips, for progress up to 10 %, 20 %, ... 90 %

    /// Index into FailTips for a progress in percent, or -1 above 90 %.
    static int tipIndexFor(float progress);
    /// A float as the progress line shows it: up to seven significant digits ("37.5", "33.33333").
    static std::string progressNumber(float progress);
    void setLevelObjective(int LevelIndex);

    void start() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
