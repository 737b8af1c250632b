#pragma once
// One finished round in the run report and the log: level, mode, result ("won", "lost", "timeover"), score,
// stars, balls bowled, the coins held afterwards and whether the final counters meet the level's objective. Written the same way by every interface controller.
namespace engine {
class Component;
}

namespace game {

class GameManager;

/// Adds the round to the run report (when the run keeps one) and logs
/// "round: <result> level N score S stars K balls B coins C".
void recordFinishedRound(engine::Component& from, const GameManager& gm, int level, const char* result, int stars);

}  // namespace game
