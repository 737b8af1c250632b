#include "game/core/round_report.h"

#include <algorithm>
#include <string>

#include "engine/app/log.h"
#include "engine/app/run_report.h"
#include "engine/scene/component.h"
#include "engine/scene/engine_context.h"
#include "engine/storage/store.h"
#include "game/core/game_manager.h"
#include "game/core/level_objective.h"

namespace game {

void recordFinishedRound(engine::Component& from, const GameManager& gm, int level, const char* result, int stars) {
    engine::EngineContext& ctx = from.context();
    const bool won = std::string(result) == "won";
    // A won round's remaining balls are paid out as bonuses and counted as bowled; they were not bowled.
    const int bowled = won ? gm._BallThrownCount - std::max(0, gm.miRemainingBall) : gm._BallThrownCount;
    const int coins = ctx.store ? ctx.store->getInt("TotalCoin") : 0;
    const bool timeMode = gm._GAMEMODE == GAMEMODE::TIMEBASED;
    // Whether the counters and score the round ended with meet its objective: a lost round never should.
    bool met = false;
    if (const LevelsDetails* details = timeMode ? nullptr : gm.currentLevelDetails())
        met = evaluateObjective(*details, gm, gm.CurrentScore, gm._iScore).met;
    if (ctx.report)
        ctx.report->addRound({{"level", timeMode ? 0 : level},
                              {"mode", timeMode ? "time" : "level"},
                              {"result", result},
                              {"score", gm.CurrentScore},
                              {"stars", stars},
                              {"balls_bowled", bowled},
                              {"coins_after", coins},
                              {"objective_met", met}});
    engine::logf("round: %s level %d score %d stars %d balls %d coins %d", result, timeMode ? 0 : level,
                 gm.CurrentScore, stars, bowled, coins);
}

}  // namespace game
