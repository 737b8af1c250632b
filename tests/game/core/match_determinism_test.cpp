// The whole game scene played headless by the autoplay batsman, as `street-cricket --headless --autoplay
// --level 1` runs it: the same seed gives the same final state (every object's place, the score, the balls, the
// match state and the recorded rounds), also when a slow or a fast display draws it, and another seed plays a
// round through as well.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame_loop.h"
#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "tests/game/core/autoplayed_game.h"

namespace {

// Level 1's first round takes about 1,100 frames; the state is compared a little after it, with level 2 begun.
constexpr int kFrames = 1400;

class Match : public game_test::AutoplayedGame {
public:
    explicit Match(std::uint64_t seed) : AutoplayedGame(1, seed) {}

    /// Plays through the frame loop on a display of `fps` frames a second until `n` simulation frames have run.
    void displayFrames(int fps, int n) {
        engine::FrameLoop loop(rt());
        auto done = [&] { return rt().context().time.frameCount() + 1 >= n; };
        for (long i = 0; !done(); ++i) loop.displayFrame(double(i) / fps, done);
    }
    /// One line per object (depth-first: name and world position to 1e-4), then the match controller and the
    /// recorded rounds.
    std::string state() const {
        std::ostringstream out;
        for (std::size_t i = 0; i < rt().scene().rootCount(); ++i) describe(*rt().scene().root(i), "", out);
        if (const game::GameManager* gm = game::GameManager::instance.get())
            out << "score " << gm->scoreStatus() << " balls " << gm->CurrentLevelBallCountValue << " bowled "
                << gm->_BallThrownCount << " state " << static_cast<int>(gm->_eGameStatesType) << "\n";
        else
            out << "no match controller\n";
        out << "rounds " << rt().report().rounds().dump() << "\n";
        return out.str();
    }

private:
    static void describe(const engine::SceneObject& o, const std::string& path, std::ostringstream& out) {
        const std::string here = path + "/" + o.name();
        const engine::Vec3 p = o.transform().position();
        out << here << " " << std::lround(p.x * 1e4) << " " << std::lround(p.y * 1e4) << " "
            << std::lround(p.z * 1e4) << "\n";
        for (std::size_t i = 0; i < o.childCount(); ++i) describe(*o.child(i), here, out);
    }
};

std::uint64_t fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

/// The first line where two states part, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(ia, la)), moreB = static_cast<bool>(std::getline(ib, lb));
        if (!more && !moreB) return "none";
        if (la != lb || more != moreB) return "line " + std::to_string(line) + ": \"" + la + "\" vs \"" + lb + "\"";
    }
}

}  // namespace

TEST(MatchDeterminism, TheSameSeedPlaysLevelOneToTheSameState) {
    std::string first, second;
    {
        Match m(7);
        m.frames(kFrames);
        first = m.state();
        // The run really played: level 1's round is over and was scored.
        const auto& rounds = m.rt().report().rounds();
        ASSERT_EQ(rounds.size(), 1u) << "level 1 did not finish its round in " << kFrames << " frames";
        EXPECT_EQ(rounds[0].value("level", 0), 1);
        EXPECT_GT(rounds[0].value("score", 0), 0);
        EXPECT_GT(m.rt().scene().objectCount(), 100u);
    }
    {
        Match m(7);
        m.frames(kFrames);
        second = m.state();
    }
    EXPECT_EQ(fnv1a(first), fnv1a(second)) << "first difference: " << firstDifference(first, second);
}

TEST(MatchDeterminism, AnotherSeedPlaysARoundThrough) {
    Match m(12345);
    for (int i = 0; i < 3000 && m.rt().report().rounds().empty(); ++i) m.frames(1);
    ASSERT_EQ(m.rt().report().rounds().size(), 1u);
    EXPECT_EQ(m.rt().report().rounds()[0].value("level", 0), 1);
    EXPECT_FALSE(m.state().empty());
}

TEST(MatchDeterminism, AnyDisplayRatePlaysTheSameRound) {
    std::string reference;
    {
        Match m(7);
        m.frames(kFrames);
        reference = m.state();
    }
    for (int fps : {15, 30, 60, 144}) {
        SCOPED_TRACE(fps);
        Match m(7);
        m.displayFrames(fps, kFrames);
        const std::string state = m.state();
        EXPECT_EQ(fnv1a(state), fnv1a(reference)) << "first difference: " << firstDifference(state, reference);
    }
}
