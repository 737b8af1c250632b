// The objective test of every level kind: met exactly at its targets, unmet one hit short of any of them,
// the zero-target rule, the any-Orlando kinds, and the bat bonus and stars of a won round.
#include <gtest/gtest.h>

#include "game/core/level_objective.h"
#include "game/core/level_types.h"

using namespace game;

namespace {

/// The counter (or score, or multiplier) that a target field is compared with, written independently of the
/// evaluator's own table so the two check each other.
struct Counts {
    HitCounters c;
    int score = 0;

    // There is no default case: a target missing here leaves the counts untouched, so a new
    // LevelTarget needs its own line or the kinds using it are tested with that count at its
    // starting value.
    void set(LevelTarget t, int v) {
        switch (t) {
        case LevelTarget::Score: score = v; break;
        // The target counts multipliers collected, while the field holds the factor itself, which
        // is one higher: a target of 2 is reached at ScoreMultiplier 3.
        case LevelTarget::Multiplier: c.ScoreMultiplier = v + 1; break;
        case LevelTarget::Clock: c.ClockhitCount = v; break;
        case LevelTarget::Orland1: c.Orlando1ChainhitCount = v; break;
        case LevelTarget::Orland2: c.Orlando2ChainhitCount = v; break;
        case LevelTarget::Gellate: c.GellatoChainhitCount = v; break;
        case LevelTarget::Blimp: c.BlimphitCount = v; break;
        case LevelTarget::ArchidChain: c.ArchChainhitCount = v; break;
        case LevelTarget::CableCar: c.CablecarhitCount = v; break;
        case LevelTarget::BillBoard: c.BillhitCount = v; break;
        case LevelTarget::Car: c.CarhitCount = v; break;
        case LevelTarget::Bomb: c.BombhitCount = v; break;
        case LevelTarget::Parachute: c.ParachutehitCount = v; break;
        case LevelTarget::PirateChain: c.PirateChainhitCount = v; break;
        case LevelTarget::AquaPlane: c.AquaPlanehitCount = v; break;
        case LevelTarget::Splitter: c.SplitterhitCount = v; break;
        case LevelTarget::ExtraBall: c.ExtraBallhitCount = v; break;
        case LevelTarget::Cloud9: c.Cloud9hitCount = v; break;
        case LevelTarget::Windmill: c.WindmillhitCount = v; break;
        case LevelTarget::Coconut: c.CoconuthitCount = v; break;
        case LevelTarget::Anchor: c.AnchorChainhitCount = v; break;
        case LevelTarget::Barrel: c.BarrelhitCount = v; break;
        case LevelTarget::Smoke: c.SmokePipehitCount = v; break;
        case LevelTarget::ParachuteDhol: c.DholParachutehitCount = v; break;
        case LevelTarget::Train: c.TrainHitCount = v; break;
        case LevelTarget::Colombus: c.ColombusHitCount = v; break;
        case LevelTarget::WelcomeBoard: c.WelcomeHitCount = v; break;
        case LevelTarget::GaintWheel: c.GaintWheelHitCount = v; break;
        case LevelTarget::SecondaryBonusObj: c.SecondaaryObjHitCount = v; break;
        case LevelTarget::Kites: c.KitesHitCount = v; break;
        case LevelTarget::PaniPoori: c.PaniPooriHitCount = v; break;
        case LevelTarget::Hoarding: c.HoardingHitCount = v; break;
        case LevelTarget::Chopper: c.ChopperHitCount = v; break;
        case LevelTarget::Ballons: c.BallonHitCount = v; break;
        case LevelTarget::Holi: c.HoliHitCount = v; break;
        }
    }
    // Passes one score for both score parameters, so tests going through here can't tell which of
    // the two a kind reads. The blimp test calls the evaluator directly for that.
    ObjectiveResult eval(const LevelsDetails& l) const { return evaluateObjective(l, c, score, score); }
};

// A target of 3 leaves room for a count that is one short yet not zero, so partial progress is
// tested as well as none.
int targetValue(LevelTarget t) { return t == LevelTarget::Score ? 5000 : 3; }

// The kinds for which either Orlando group alone fulfils the Orlando part. They need their own
// checks, because one group falling short doesn't make them unmet.
bool anyOrlando(eLevelType k) {
    return k == eLevelType::AnyOrlandoBased || k == eLevelType::CarClockBillAnyOrlandoBased ||
           k == eLevelType::AnyOrlandoAndGelatoBased;
}

}  // namespace

// All 49 kinds: met with every count at its target, progress 100; one short on any slot is unmet (for the
// any-Orlando kinds one Orlando group alone still suffices, so only both short fails).
TEST(LevelObjective, EveryKindIsMetAtItsTargetsAndUnmetOneShort) {
    // Runs over the numeric values up to kLevelTypeCount, so a kind added within that range is
    // tested without a change here.
    for (int k = 0; k < kLevelTypeCount; ++k) {
        const auto kind = static_cast<eLevelType>(k);
        SCOPED_TRACE(std::string(to_string(kind)));
        LevelsDetails level;
        level.eLevelTypeTarget = kind;
        const auto targets = targetsOfLevelType(kind);
        // A kind without targets would skip the one-short checks below and prove nothing, so the
        // test stops here.
        ASSERT_FALSE(targets.empty());
        Counts at;
        // Level and counts are filled with the same value, which puts each slot exactly on its
        // threshold and shows that reaching the target is enough.
        for (LevelTarget t : targets) {
            level.target(t) = targetValue(t);
            at.set(t, targetValue(t));
        }
        const ObjectiveResult won = at.eval(level);
        EXPECT_TRUE(won.known);
        EXPECT_TRUE(won.met);
        EXPECT_NEAR(won.progress, 100.f, 0.01f);

        for (LevelTarget t : targets) {
            const bool orlando = t == LevelTarget::Orland1 || t == LevelTarget::Orland2;
            // With one group at 2 the other still stands at 3 and wins, so the expectation below
            // would be wrong for these slots.
            if (anyOrlando(kind) && orlando) continue;
            // A fresh copy for each slot keeps the others at their targets, so a failure points at
            // this slot alone: 4999 for the score, 2 for a counter.
            Counts shortOne = at;
            shortOne.set(t, targetValue(t) - 1);
            EXPECT_FALSE(shortOne.eval(level).met) << "short on " << to_string(t);
            EXPECT_LT(shortOne.eval(level).progress, 100.f) << "short on " << to_string(t);
        }
        if (anyOrlando(kind)) {
            Counts oneGroup = at;
            // Orlando 1 stays at 3 while Orlando 2 has nothing at all, and the level is still met.
            oneGroup.set(LevelTarget::Orland2, 0);
            EXPECT_TRUE(oneGroup.eval(level).met);
            Counts neither = at;
            // Two hits in each group make four together, more than the target of 3, and still
            // don't win: the groups are not added up.
            neither.set(LevelTarget::Orland1, 2);
            neither.set(LevelTarget::Orland2, 2);
            EXPECT_FALSE(neither.eval(level).met);
        }
        // Untouched counts must not meet a level whose targets are all set.
        Counts none;
        EXPECT_FALSE(none.eval(level).met);
    }
}

// One row of the table below. Targets and counts that a row leaves out keep their defaults, and
// met and progress are checked separately because they can disagree.
struct SpecialCase {
    const char* name;
    eLevelType kind;
    std::vector<std::pair<LevelTarget, int>> targets, counts;
    bool met;
    float progress;
};

TEST(LevelObjective, ZeroTargetsAndAnyOrlandoRules) {
    using T = LevelTarget;
    using K = eLevelType;
    // Progress is a percentage averaged over the slots. In the any-Orlando kinds the better group
    // counts: 1 and 2 of 3 give 66.7, not 100. Car, clock and bill at 100 with no Orlando hit give
    // 300 / 4 = 75, yet the level is met when one Orlando target is zero and unmet when both are
    // 3. Gelato at 6 of 4 counts as 100, not 150.
    const std::vector<SpecialCase> cases = {
        {"second group not asked: first alone wins", K::BothOrlandoBased, {{T::Orland1, 4}}, {{T::Orland1, 4}}, true, 100},
        {"second group not asked: progress of the first", K::BothOrlandoBased, {{T::Orland1, 4}}, {{T::Orland1, 2}, {T::Orland2, 9}}, false, 50},
        {"two zero targets: met at once", K::ClockAndBillBased, {}, {}, true, 100},
        {"one zero target: met at once", K::ClockBased, {}, {}, true, 100},
        {"plain average of two slots", K::ClockAndBillBased, {{T::Clock, 4}, {T::BillBoard, 2}}, {{T::Clock, 2}, {T::BillBoard, 1}}, false, 50},
        {"any Orlando: three houses", K::AnyOrlandoBased, {{T::Orland1, 3}, {T::Orland2, 3}}, {{T::Orland1, 1}, {T::Orland2, 2}}, false, 200.f / 3},
        {"any Orlando: one group done", K::AnyOrlandoBased, {{T::Orland1, 3}, {T::Orland2, 3}}, {{T::Orland2, 3}}, true, 100},
        {"car clock bill: no chain asked", K::CarClockBillAnyOrlandoBased, {{T::Car, 1}, {T::Clock, 1}, {T::BillBoard, 1}, {T::Orland2, 3}}, {{T::Car, 1}, {T::Clock, 1}, {T::BillBoard, 1}}, true, 75},
        {"car clock bill: chain asked", K::CarClockBillAnyOrlandoBased, {{T::Car, 1}, {T::Clock, 1}, {T::BillBoard, 1}, {T::Orland1, 3}, {T::Orland2, 3}}, {{T::Car, 1}, {T::Clock, 1}, {T::BillBoard, 1}}, false, 75},
        {"Orlando and gelato: gelato clamped", K::AnyOrlandoAndGelatoBased, {{T::Orland1, 3}, {T::Orland2, 3}, {T::Gellate, 4}}, {{T::Orland1, 3}, {T::Gellate, 6}}, true, 100},
        {"Orlando and gelato: halves", K::AnyOrlandoAndGelatoBased, {{T::Orland1, 3}, {T::Orland2, 3}, {T::Gellate, 4}}, {{T::Orland1, 1}, {T::Gellate, 2}}, false, (100.f / 3 + 50) / 2},
        {"multipliers collected count", K::MultiplierBased, {{T::Multiplier, 2}, {T::Score, 100}}, {{T::Multiplier, 2}, {T::Score, 100}}, true, 100},
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new level and new counts for each row, so nothing carries over from the row before.
        LevelsDetails level;
        level.eLevelTypeTarget = c.kind;
        for (auto [t, v] : c.targets) level.target(t) = v;
        Counts counts;
        for (auto [t, v] : c.counts) counts.set(t, v);
        const ObjectiveResult r = counts.eval(level);
        EXPECT_EQ(r.met, c.met);
        // The tolerance covers the thirds, such as 200 / 3, which a float can't hold exactly.
        EXPECT_NEAR(r.progress, c.progress, 0.01f);
    }
}

TEST(LevelObjective, BlimpReadsTheRunningScoreAndUnknownKindsStayUnmet) {
    LevelsDetails level;
    level.eLevelTypeTarget = eLevelType::BlimpBased;
    level.BlimpToAchieveLevel = 1;
    level.ScoreToAchieveLevel = 1000;
    HitCounters c;
    c.BlimphitCount = 1;
    // The same 1000 points win as the last argument and fail as the one before it, so swapping the
    // two score arguments in a caller would change the outcome for this kind.
    EXPECT_TRUE(evaluateObjective(level, c, 0, 1000).met);
    EXPECT_FALSE(evaluateObjective(level, c, 1000, 0).met);

    // The first value past the 49 valid kinds. Even a hit blimp and a million points in both
    // scores leave it unmet, and known is what separates this from a level merely not finished.
    level.eLevelTypeTarget = static_cast<eLevelType>(49);
    const ObjectiveResult r = evaluateObjective(level, c, 1000000, 1000000);
    EXPECT_FALSE(r.known);
    EXPECT_FALSE(r.met);
}

// Ten percent of 12345 is 1234.5, of which 1234 is paid, and 12345 + 1234 = 13579 lands exactly on
// the three-star limit. Without the bonus the same round would earn two stars.
TEST(LevelObjective, WonRoundBatBonusAndStars) {
    LevelsDetails level;
    level.ScoreToAchieve1Star = 5000;
    level.ScoreToAchieve2Star = 10000;
    level.ScoreTOAchieve3Star = 13579;
    const WonRoundScore w = scoreWonRound(level, 12345, 10);
    EXPECT_EQ(w.batBonus, 1234);
    EXPECT_EQ(w.finalScore, 13579);
    EXPECT_EQ(w.stars, 3);  // the stars read the score with the bat bonus
    // One point above the final score costs the third star, so the limits are inclusive.
    level.ScoreTOAchieve3Star = 13580;
    EXPECT_EQ(scoreWonRound(level, 12345, 10).stars, 2);
    // A bat bonus of 0 leaves the score as it is, which tests the lowest limit directly: 4999
    // earns no star and 5000 earns one.
    EXPECT_EQ(scoreWonRound(level, 4999, 0).stars, 0);
    EXPECT_EQ(scoreWonRound(level, 5000, 0).stars, 1);
}
