#pragma once
// The objective test of a level round: the round's hit counters, and the evaluation of a level record's
// objective over them (progress in percent and whether it is met). Plain data and a pure function, so every
// objective kind can be checked without a scene.
#include <array>

#include "game/core/levels_details.h"

namespace game {

/// Per-round hit counters, in their declared order (ScoreMultiplier stands after CarhitCount). The match
/// controller derives from this, so the counters are its own fields; all are 0 (multiplier 1) after a reset.
struct HitCounters {
    int ClockhitCount = 0;
    int Orlando1ChainhitCount = 0;
    int Orlando2ChainhitCount = 0;
    int GellatoChainhitCount = 0;
    int BlimphitCount = 0;
    int ArchChainhitCount = 0;
    int CablecarhitCount = 0;
    int BillhitCount = 0;
    int CarhitCount = 0;
    int ScoreMultiplier = 1;  ///< multiplies every score; its value - 1 counts the multipliers collected
    int BombhitCount = 0;
    int SplitterhitCount = 0;
    int ParachutehitCount = 0;
    int Cloud9hitCount = 0;
    int WindmillhitCount = 0;
    int ExtraBallhitCount = 0;
    int CoconuthitCount = 0;
    int AquaPlanehitCount = 0;
    int AnchorChainhitCount = 0;
    int BarrelhitCount = 0;
    int PirateChainhitCount = 0;
    int SmokePipehitCount = 0;
    int TrainHitCount = 0;
    int ColombusHitCount = 0;
    int PaniPooriHitCount = 0;
    int WelcomeHitCount = 0;
    int GaintWheelHitCount = 0;
    int SecondaaryObjHitCount = 0;
    int KitesHitCount = 0;
    int DholParachutehitCount = 0;
    int HoardingHitCount = 0;
    int ChopperHitCount = 0;
    int BallonHitCount = 0;
    int HoliHitCount = 0;

    /// All 33 hit counters to 0 and the multiplier to 1.
    void resetHitCounters() { *this = HitCounters{}; }
};

/// Outcome of one objective test.
struct ObjectiveResult {
    bool known = false;   ///< the kind is one of the 49; otherwise nothing else is meaningful
    bool met = false;     ///< every target reached
    float progress = 0;   ///< percent; may exceed 100 (displays clamp it)
    int slotCount = 0;    ///< slots the kind reads (1-4; the any-Orlando kinds report their own)
    std::array<float, 4> counts{};   ///< count of each slot, as evaluated (0 for a zero-target slot)
    std::array<float, 4> targets{};  ///< target of each slot
    std::array<float, 4> checks{};   ///< target of each slot, or 1 for a zero target
};

/// Tests `level`'s objective against the counters. `currentScore` is the score of the round (CurrentScore);
/// `iScore` the running score (_iScore), read by the blimp kind only; both hold the same value in play.
/// Several slots: a slot with target 0 is met and left out of the progress average. One slot: progress =
/// count / target x 100, met when count >= target (a zero target is met at once).
ObjectiveResult evaluateObjective(const LevelsDetails& level, const HitCounters& counters, int currentScore,
                                  int iScore);

/// Bat bonus, final score and stars of a won round.
struct WonRoundScore {
    int batBonus = 0;    ///< batPercent x score / 100, integer arithmetic
    int finalScore = 0;  ///< score + batBonus
    int stars = 0;       ///< 0-3 by the level's thresholds on finalScore; 0 = below the 1-star threshold
};
WonRoundScore scoreWonRound(const LevelsDetails& level, int score, int batPercent);

}  // namespace game
