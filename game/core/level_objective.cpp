/*
 * Turns a round's hit counters and a level record into a verdict: is the objective met, and how
 * far along is it in percent. evaluateObjective rejects unknown kinds first, then works out the
 * three kinds with an either-or pair of Orlando groups itself and sends the rest through slotsOf,
 * which picks the count and target pairs, and plainRule, which judges them. The car, clock and
 * bill kind uses both ways: the plain rule fills its first three slots, then the Orlando pair is
 * added and the progress is worked out anew. scoreWonRound stands apart and turns a won score into
 * bonus, total and stars. Nothing here keeps state between calls.
 */
#include "game/core/level_objective.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace game {
namespace {

// One requirement of an objective. Both values are floats so that count / target keeps its
// fraction: 3 of 4 gives 0.75, where integers would give 0.
struct Slot {
    float count = 0;
    float target = 0;
};

using K = eLevelType;

/// The (count : target) slots of every kind with the plain slot rule; empty for the any-Orlando kinds.
std::vector<Slot> slotsOf(const LevelsDetails& l, const HitCounters& c, int score, int iScore) {
    // The counters and the level record hold integers, and braces do not allow an int to narrow to
    // float, so the casts are explicit.
    auto s = [](int count, int target) { return Slot{static_cast<float>(count), static_cast<float>(target)}; };
    // ScoreMultiplier starts at 1, so the starting value is taken off to get a count from zero: a
    // multiplier of 3 means 2 collected.
    const int multipliers = c.ScoreMultiplier - 1;
    // The order inside each list matters: a slot's place becomes its index in the counts, targets
    // and checks of the result, so swapping two entries moves what a reader of those arrays finds.
    // A list may hold at most four slots, the size of the arrays.
    switch (l.eLevelTypeTarget) {
    case K::Scorebased: return {s(score, l.ScoreToAchieveLevel)};
    case K::ClockBased: return {s(c.ClockhitCount, l.ClockToAchieveLevel)};
    case K::Orlando1ChainBased: return {s(c.Orlando1ChainhitCount, l.Orland1ToAchieveLevel)};
    case K::Orlando2ChainBased: return {s(c.Orlando2ChainhitCount, l.Orland2ToAchieveLevel)};
    case K::GellatoChainBased: return {s(c.GellatoChainhitCount, l.GellateToAchieveLevel)};
    // Blimps come first and the running score second.
    case K::BlimpBased: return {s(c.BlimphitCount, l.BlimpToAchieveLevel), s(iScore, l.ScoreToAchieveLevel)};
    case K::ArchChainBased: return {s(c.ArchChainhitCount, l.ArchidChainToAchieveLevel)};
    case K::CablecarBased: return {s(c.CablecarhitCount, l.CableCarToAchieveLevel)};
    case K::BillBoard: return {s(c.BillhitCount, l.BillBoardToAchieveLevel)};
    case K::CarBased: return {s(c.CarhitCount, l.CarToAchieveLevel)};
    case K::BombAndScoreBased: return {s(c.BombhitCount, l.BombToAchieveLevel), s(score, l.ScoreToAchieveLevel)};
    case K::SplitterAndExtraBall:
        return {s(c.SplitterhitCount, l.SplitterToAchieveLevel), s(c.ExtraBallhitCount, l.ExtraBallToAchieveLevel)};
    case K::MultiplierBased: return {s(multipliers, l.MultiplierToAchieveLevel), s(score, l.ScoreToAchieveLevel)};
    case K::PirateChainAndAquaPlaneBased:
        return {s(c.PirateChainhitCount, l.PirateChainToAchieveLevel), s(c.AquaPlanehitCount, l.AquaPlaneToAchieveLevel)};
    case K::AnchorAndHitBarrelBased:
        return {s(c.AnchorChainhitCount, l.AnchorToAchieveLevel), s(c.BarrelhitCount, l.BarrelToAchieveLevel)};
    case K::ParachuteBased: return {s(c.ParachutehitCount, l.ParachuteToAchieveLevel)};
    case K::Cloud9windMillCoconutBased:
        return {s(c.Cloud9hitCount, l.Cloud9ToAchieveLevel), s(c.CoconuthitCount, l.CoconutToAchieveLevel),
                s(c.WindmillhitCount, l.WindmillToAchieveLevel)};
    case K::Complete3TypesChain:
        return {s(c.BillhitCount, l.BillBoardToAchieveLevel), s(c.AquaPlanehitCount, l.AquaPlaneToAchieveLevel),
                s(c.BarrelhitCount, l.BarrelToAchieveLevel)};
    case K::OrlandoAndGelatoBased:
        return {s(c.Orlando1ChainhitCount, l.Orland1ToAchieveLevel), s(c.Orlando2ChainhitCount, l.Orland2ToAchieveLevel),
                s(c.GellatoChainhitCount, l.GellateToAchieveLevel)};
    // Same two requirements as BlimpBased but in the opposite order, and with the round's score in
    // place of the running score. The two cases cannot be merged without moving the slots.
    case K::BlimpAndScoredBased: return {s(score, l.ScoreToAchieveLevel), s(c.BlimphitCount, l.BlimpToAchieveLevel)};
    case K::SmokePiepeBased: return {s(c.SmokePipehitCount, l.SmokeToAchieveLevel)};
    case K::BothOrlandoBased:
        return {s(c.Orlando1ChainhitCount, l.Orland1ToAchieveLevel), s(c.Orlando2ChainhitCount, l.Orland2ToAchieveLevel)};
    case K::ParachuteDholBased: return {s(c.DholParachutehitCount, l.ParachuteDholToAchieveLevel)};
    case K::TrainBased: return {s(c.TrainHitCount, l.TrainToAchieveLevel)};
    case K::ColombusBased: return {s(c.ColombusHitCount, l.ColombusToAchieveLevel)};
    case K::PaniPooriBased: return {s(c.PaniPooriHitCount, l.PaniPooriToAchieveLevel)};
    case K::WelcomeBoardBased: return {s(c.WelcomeHitCount, l.WelcomeBoardToachieveLevel)};
    case K::GaintWheelBased: return {s(c.GaintWheelHitCount, l.GaintWheelToAchieveLevel)};
    case K::SecondaryBonusObjBased: return {s(c.SecondaaryObjHitCount, l.SecondaryBonusObjToAchieveLevel)};
    case K::PaniPooriWelcomeBoardBased:
        return {s(c.PaniPooriHitCount, l.PaniPooriToAchieveLevel), s(c.WelcomeHitCount, l.WelcomeBoardToachieveLevel)};
    case K::GaintColoumbBased:
        return {s(c.ColombusHitCount, l.ColombusToAchieveLevel), s(c.GaintWheelHitCount, l.GaintWheelToAchieveLevel)};
    case K::KitesBased: return {s(c.KitesHitCount, l.KitesToachieveLevel)};
    case K::PirateAquaCloud9WindmillBased:
        return {s(c.PirateChainhitCount, l.PirateChainToAchieveLevel), s(c.AquaPlanehitCount, l.AquaPlaneToAchieveLevel),
                s(c.Cloud9hitCount, l.Cloud9ToAchieveLevel), s(c.WindmillhitCount, l.WindmillToAchieveLevel)};
    case K::AnchoreAndParachuteBased:
        return {s(c.ParachutehitCount, l.ParachuteToAchieveLevel), s(c.AnchorChainhitCount, l.AnchorToAchieveLevel)};
    case K::BarrelBillPirateAnchorBased:
        return {s(c.PirateChainhitCount, l.PirateChainToAchieveLevel), s(c.BillhitCount, l.BillBoardToAchieveLevel),
                s(c.BarrelhitCount, l.BarrelToAchieveLevel), s(c.AnchorChainhitCount, l.AnchorToAchieveLevel)};
    case K::ParachuteAndScore:
        return {s(c.ParachutehitCount, l.ParachuteToAchieveLevel), s(score, l.ScoreToAchieveLevel)};
    case K::GellatoArchClockbased:
        return {s(c.GellatoChainhitCount, l.GellateToAchieveLevel), s(c.ArchChainhitCount, l.ArchidChainToAchieveLevel),
                s(c.ClockhitCount, l.ClockToAchieveLevel)};
    case K::CarClockBillAnyOrlandoBased:  // the three plain slots; the Orlando slot is added by the caller
        return {s(c.CarhitCount, l.CarToAchieveLevel), s(c.ClockhitCount, l.ClockToAchieveLevel),
                s(c.BillhitCount, l.BillBoardToAchieveLevel)};
    case K::ClockAndBillBased:
        return {s(c.ClockhitCount, l.ClockToAchieveLevel), s(c.BillhitCount, l.BillBoardToAchieveLevel)};
    case K::KiteTrainBased: return {s(c.KitesHitCount, l.KitesToachieveLevel), s(c.TrainHitCount, l.TrainToAchieveLevel)};
    case K::HoardingPanPooriExtraBall:
        return {s(c.HoardingHitCount, l.HoardingToAchieveLevel), s(c.PaniPooriHitCount, l.PaniPooriToAchieveLevel),
                s(c.ExtraBallhitCount, l.ExtraBallToAchieveLevel)};
    case K::TrainPaniPooriWelcomeBased:
        return {s(c.TrainHitCount, l.TrainToAchieveLevel), s(c.PaniPooriHitCount, l.PaniPooriToAchieveLevel),
                s(c.WelcomeHitCount, l.WelcomeBoardToachieveLevel)};
    case K::KitesHoliParachuteDholBased:
        return {s(c.KitesHitCount, l.KitesToachieveLevel), s(c.HoliHitCount, l.HoliToAchieveLevel),
                s(c.DholParachutehitCount, l.ParachuteDholToAchieveLevel)};
    case K::GaintWheelChopperBallonbased:
        return {s(c.GaintWheelHitCount, l.GaintWheelToAchieveLevel), s(c.ChopperHitCount, l.ChopperToAchieveLevel),
                s(c.BallonHitCount, l.BallonsToAchieveLevel)};
    case K::KitesExtraBallbased:
        return {s(c.KitesHitCount, l.KitesToachieveLevel), s(c.ExtraBallhitCount, l.ExtraBallToAchieveLevel)};
    case K::ColombusKitesChopperbased:
        return {s(c.ColombusHitCount, l.ColombusToAchieveLevel), s(c.ChopperHitCount, l.ChopperToAchieveLevel),
                s(c.KitesHitCount, l.KitesToachieveLevel)};
    case K::PaniPooriWelcomeHoardingMultiplierBased:
        return {s(c.PaniPooriHitCount, l.PaniPooriToAchieveLevel), s(c.WelcomeHitCount, l.WelcomeBoardToachieveLevel),
                s(c.HoardingHitCount, l.HoardingToAchieveLevel), s(multipliers, l.MultiplierToAchieveLevel)};
    case K::AnyOrlandoBased:
    case K::AnyOrlandoAndGelatoBased: return {};
    }
    // Reached only by a value that no case handles. A new kind needs its own case above, because
    // plainRule takes an empty list as met with progress 100.
    return {};
}

// Writes one slot into the three parallel arrays of the result. `check` is the divisor form of the
// target, 1 where the target is 0, so a reader can divide by it.
void record(ObjectiveResult& r, int i, float count, float target, float check) {
    if (i >= 4) return;
    r.counts[i] = count;
    r.targets[i] = target;
    r.checks[i] = check;
}

/// The plain rule over `slots` (after the zero-target rule for two or more): fills counts, checks, progress
/// and met. A single slot with target 0 is met at once and shows 100 (there is nothing to divide by).
void plainRule(std::vector<Slot> slots, ObjectiveResult& r) {
    // `slots` is a copy, so the loop below can zero counts without touching the caller's data.
    // `met` starts true and a slot that falls short turns it false.
    r.slotCount = static_cast<int>(slots.size());
    r.met = true;
    if (slots.size() == 1) {
        const Slot& s = slots[0];
        record(r, 0, s.count, s.target, s.target == 0 ? 1.f : s.target);
        // The percentage is not capped: 6 hits for a target of 4 give 150. The zero target is
        // tested first to keep the division from giving infinity or NaN.
        r.progress = s.target == 0 ? 100.f : s.count / s.target * 100.f;
        r.met = s.count >= s.target;
        return;
    }
    // `n` counts the slots that take part in the average; it starts at the full number and drops
    // by one for each zero target.
    int n = r.slotCount;
    float sum = 0;
    // Example with slots 6:5, 1:4 and 7:0. The third has no target, so its count becomes 0 and n
    // falls to 2. The sum is 120 + 25 + 0 = 145 and progress is 72.5. The round is not met,
    // because 1 is below 4, although the first slot has more than it needs.
    for (int i = 0; i < r.slotCount; ++i) {
        Slot& s = slots[i];
        float divisor = s.target;
        if (s.target == 0) {
            // With the count at 0 and the divisor at 1 the slot adds nothing to the sum, and 0 < 0
            // is false, so it cannot block `met` either.
            s.count = 0;
            divisor = 1;
            --n;
        }
        record(r, i, s.count, s.target, divisor);
        sum += s.count / divisor * 100.f;
        if (s.count < s.target) r.met = false;
    }
    // Every target 0: the objective is met outright and shown complete.
    r.progress = n > 0 ? sum / static_cast<float>(n) : 100.f;
}

}  // namespace

// Fills the result for one level kind. A caller must look at `known` first, since a kind out of
// range comes back with the default values, which read as not met with no progress.
ObjectiveResult evaluateObjective(const LevelsDetails& l, const HitCounters& c, int currentScore, int iScore) {
    ObjectiveResult r;
    const int kind = static_cast<int>(l.eLevelTypeTarget);
    // The kind is checked as a plain integer before any switch sees it, so a record with a number
    // outside the list gets no verdict rather than falling into the default branch.
    if (kind < 0 || kind >= kLevelTypeCount) return r;
    r.known = true;
    const float o1 = static_cast<float>(c.Orlando1ChainhitCount), o2 = static_cast<float>(c.Orlando2ChainhitCount);
    const float t1 = static_cast<float>(l.Orland1ToAchieveLevel), t2 = static_cast<float>(l.Orland2ToAchieveLevel);

    // The cases here are the kinds where one of two Orlando groups is enough. The plain rule would
    // demand both.
    switch (l.eLevelTypeTarget) {
    case K::AnyOrlandoBased: {
        r.slotCount = 2;
        record(r, 0, o1, t1, t1 == 0 ? 1.f : t1);
        record(r, 1, o2, t2, t2 == 0 ? 1.f : t2);
        // One full group is enough. A group with target 0 passes at once, because its count is
        // never below 0 in play.
        r.met = o1 >= t1 || o2 >= t2;
        // The percentage follows the fuller group and divides by three whatever the targets say:
        // counts of 2 and 1 show about 66.7, and 4 in one group shows about 133.
        r.progress = std::max(o1, o2) / 3.f * 100.f;  // three houses to a dome group
        return r;
    }
    case K::AnyOrlandoAndGelatoBased: {
        r.slotCount = 3;
        // Hits on a group without a target are dropped, so they cannot raise the shown progress.
        const float a = t1 == 0 ? 0.f : o1, b = t2 == 0 ? 0.f : o2;
        const float gt = static_cast<float>(l.GellateToAchieveLevel);
        // Capped at its target, so surplus gelato hits cannot hide a missing Orlando group in the
        // average.
        const float g = gt == 0 ? 0.f : std::min(static_cast<float>(c.GellatoChainhitCount), gt);
        const float gdiv = gt == 0 ? 1.f : gt;
        record(r, 0, a, t1, t1 == 0 ? 1.f : t1);
        record(r, 1, b, t2, t2 == 0 ? 1.f : t2);
        record(r, 2, g, gt, gdiv);
        // Gelato is required in any case, along with either Orlando group.
        r.met = (b >= t2 || a >= t1) && g >= gt;
        // Each half weighs 50 percent. With Orlando counts 2 and 0 on targets of 3, and 1 gelato
        // of 4, this is (66.7 + 25) x 0.5, about 45.8. The Orlando half is capped at three hits.
        r.progress = (std::min(std::max(a, b), 3.f) / 3.f * 100.f + g / gdiv * 100.f) * 0.5f;
        return r;
    }
    case K::CarClockBillAnyOrlandoBased: {
        // Success: the three plain slots, and either Orlando group (a group with target 0 counts as met).
        // Shown: the average of the slots with a target, each capped at complete, the Orlando slot counting
        // the better of the two groups.
        plainRule(slotsOf(l, c, currentScore, iScore), r);
        const float a = t1 == 0 ? 0.f : o1, b = t2 == 0 ? 0.f : o2;
        // plainRule has already judged the three plain slots, so its verdict is kept and the
        // Orlando condition is added to it.
        r.met = r.met && (a >= t1 || b >= t2);
        float sum = 0;
        int n = 0;
        for (int i = 0; i < 3; ++i)
            if (r.targets[i] != 0) {
                // The cap keeps one overfilled slot from making up for another: with cars 6:3,
                // clocks 1:2, no bill target and Orlando 1:4 in one group, the sum is 1 + 0.5 +
                // 0.25 over n = 3, about 58.3 percent.
                sum += std::min(r.counts[i] / r.targets[i], 1.f);
                ++n;
            }
        if (t1 != 0 || t2 != 0) {
            // A group without a target gives ratio 0, so the other group decides the maximum and
            // nothing is divided by 0.
            const float ra = t1 != 0 ? std::min(a / t1, 1.f) : 0.f, rb = t2 != 0 ? std::min(b / t2, 1.f) : 0.f;
            sum += std::max(ra, rb);
            ++n;
        }
        // The two groups share the fourth slot, shown as the larger count against the larger
        // target. These values are for display; `met` was settled above from each group's own
        // target.
        record(r, 3, std::max(a, b), std::max(t1, t2), std::max(std::max(t1, t2), 1.f));
        r.slotCount = 4;
        // Replaces the uncapped average that plainRule left in the result.
        r.progress = n > 0 ? sum / static_cast<float>(n) * 100.f : 100.f;
        return r;
    }
    default: plainRule(slotsOf(l, c, currentScore, iScore), r); return r;
    }
}

// With 15 percent and a score of 1230 the bonus is 18450 / 100 = 184, the fraction being dropped,
// and the total is 1414. Against thresholds of 1000, 1300 and 1500 that earns 2 stars.
WonRoundScore scoreWonRound(const LevelsDetails& level, int score, int batPercent) {
    WonRoundScore w;
    // The product is formed in 64 bits, since percent times score can pass the int range before
    // the division brings it down.
    const std::int64_t bonus = static_cast<std::int64_t>(batPercent) * score / 100;
    w.batBonus = static_cast<int>(std::clamp<std::int64_t>(bonus, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
    // The sum is widened as well, so a very large total stops at the int maximum instead of
    // wrapping to a negative score without stars.
    const std::int64_t total = static_cast<std::int64_t>(score) + w.batBonus;
    w.finalScore = static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
    // Tested from the highest threshold down, because a total that reaches three stars normally
    // passes the lower tests too.
    if (w.finalScore >= level.ScoreTOAchieve3Star) w.stars = 3;
    else if (w.finalScore >= level.ScoreToAchieve2Star) w.stars = 2;
    else if (w.finalScore >= level.ScoreToAchieve1Star) w.stars = 1;
    return w;
}

}  // namespace game
