// The pause holds the whole street still: in every street, at a moment of play, nothing behind the pause
// screen moves (cars, vans, rides, balloons, board men, the bowler and the batsman), and after Resume play
// goes on from where it stood.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <map>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/screens/screen_autoplay.h"
#include "tests/game/core/autoplayed_game.h"

namespace {

constexpr double kFrame = game_test::AutoplayedGame::kFrame;

class PausedMatch : public game_test::AutoplayedGame {
public:
    using AutoplayedGame::AutoplayedGame;
    game::GameManager* gm() const { return game::GameManager::instance.get(); }
    /// Runs until the match has been running for `seconds`; false when it never ran.
    bool playFor(double seconds) {
        for (int i = 0; i < 60 * 30; ++i) {
            if (gm() && gm()->_eGameStatesType == game::eGameStates::GameRunning) break;
            frames(1);
        }
        if (!gm() || gm()->_eGameStatesType != game::eGameStates::GameRunning) return false;
        frames(static_cast<int>(std::lround(seconds / kFrame)));
        return gm()->_eGameStatesType == game::eGameStates::GameRunning;
    }
    /// The autoplay would answer the pause screen at once: it looks away while the street is watched.
    void autoplay(bool on) {
        for (game::ScreenAutoplay* a : rt().scene().findComponents<game::ScreenAutoplay>()) a->setEnabled(on);
    }
    /// Every object of the scene outside the screens: path, place, turn and size, one line each.
    std::vector<std::string> street() const {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < rt().scene().rootCount(); ++i) describe(*rt().scene().root(i), "", lines);
        return lines;
    }

private:
    static long q(float v) { return std::lround(v * 1e4); }
    static void describe(const engine::SceneObject& o, const std::string& path, std::vector<std::string>& out) {
        const std::string here = path + "/" + o.name();
        // The screens animate in over the street; the loading cover fades: those are not the street.
        if (here.find("Screen") != std::string::npos || here.find("Popup") != std::string::npos) return;
        // Sparks finish their short burst (the particle system has no pause).
        if (!o.activeInHierarchy() || o.getComponent<engine::ParticleSystem>()) return;
        const engine::Transform& t = o.transform();
        const engine::Vec3 p = t.position(), s = t.lossyScale();
        const engine::Quat r = t.rotation();
        std::ostringstream line;
        line << here << " p " << q(p.x) << " " << q(p.y) << " " << q(p.z) << " r " << q(r.x) << " " << q(r.y) << " "
             << q(r.z) << " " << q(r.w) << " s " << q(s.x) << " " << q(s.y) << " " << q(s.z);
        out.push_back(line.str());
        for (std::size_t i = 0; i < o.childCount(); ++i) describe(*o.child(i), here, out);
    }
};

/// The objects of `after` whose place, turn or size differ from `before` by more than `tolerance` (in the
/// 1e-4 units of the lines), and those that came or went.
std::string changed(const std::vector<std::string>& before, const std::vector<std::string>& after, long tolerance = 0) {
    auto byPath = [](const std::vector<std::string>& lines) {
        std::map<std::string, std::string> m;
        for (const std::string& l : lines) {
            std::string key = l.substr(0, l.find(" p "));
            while (m.count(key)) key += "'";  // objects of the same name under one parent
            m[key] = l;
        }
        return m;
    };
    auto numbers = [](const std::string& line) {
        std::vector<long> v;
        std::istringstream in(line.substr(line.find(" p ")));
        std::string word;
        while (in >> word)
            if (word != "p" && word != "r" && word != "s") v.push_back(std::stol(word));
        return v;
    };
    auto differ = [&](const std::string& a, const std::string& b) {
        const std::vector<long> x = numbers(a), y = numbers(b);
        if (x.size() != y.size()) return true;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::labs(x[i] - y[i]) > tolerance) return true;
        return false;
    };
    const auto a = byPath(before), b = byPath(after);
    std::ostringstream out;
    int n = 0;
    auto note = [&](const std::string& what) {
        if (++n <= 16) out << "\n  " << what;
    };
    for (const auto& [key, line] : b) {
        const auto was = a.find(key);
        if (was == a.end()) note("came: " + line);
        else if (differ(was->second, line)) note(was->second + "\n   -> " + line.substr(line.find(" p ")));
    }
    for (const auto& [key, line] : a)
        if (!b.count(key)) note("went: " + line);
    if (n > 16) out << "\n  ... and " << n - 16 << " more";
    return out.str();
}

struct Moment {
    int level;
    double seconds;  ///< of play before the pause
};

}  // namespace

TEST(PauseFreeze, NothingInTheStreetMovesWhilePaused) {
    // A moment in each street: South Africa with its ship and boats, the West Indies' cars, cable car and
    // balloon, India's train, rides and helicopter; some in a run-up, some with a ball in the air.
    for (const Moment m : {Moment{1, 2.0}, Moment{1, 5.5}, Moment{33, 3.0}, Moment{33, 7.0}, Moment{44, 4.0},
                           Moment{62, 3.0}, Moment{62, 6.5}}) {
        SCOPED_TRACE("level " + std::to_string(m.level) + " at " + std::to_string(m.seconds) + " s");
        PausedMatch match(m.level, 7);
        ASSERT_TRUE(match.playFor(m.seconds));
        match.autoplay(false);
        match.gm()->UpdaatingGameStates(game::eGameStates::GamePaused);
        ASSERT_EQ(match.gm()->_eGameStatesType, game::eGameStates::GamePaused);
        match.frames(2);
        const std::vector<std::string> held = match.street();
        match.frames(180);
        EXPECT_EQ(match.gm()->_eGameStatesType, game::eGameStates::GamePaused);
        const std::vector<std::string> later = match.street();
        const std::string moved = changed(held, later);
        EXPECT_TRUE(moved.empty()) << "moved behind the pause screen:" << moved;
        match.gm()->UpdaatingGameStates(game::eGameStates::GameResume);
        match.autoplay(true);
        EXPECT_EQ(match.gm()->_eGameStatesType, game::eGameStates::GameRunning);
        match.frames(30);
        EXPECT_FALSE(match.street() == later) << "the street stands still after Resume";
    }
}

TEST(PauseFreeze, ResumedPlayGoesOnFromWhereItStood) {
    // A pause of three seconds in the middle of play: once resumed, the street and the figures are where they
    // would have been a moment after the pause without it (countdowns included: nothing comes or goes early).
    for (const Moment m : {Moment{1, 6.0}, Moment{1, 8.0}, Moment{33, 3.0}, Moment{33, 7.0}, Moment{44, 4.0}, Moment{62, 4.5}, Moment{62, 6.5}}) {
        SCOPED_TRACE("level " + std::to_string(m.level) + " at " + std::to_string(m.seconds) + " s");
        std::vector<std::string> unpaused, resumed;
        {
            PausedMatch match(m.level, 7);
            ASSERT_TRUE(match.playFor(m.seconds));
            match.frames(120);
            unpaused = match.street();
        }
        {
            PausedMatch match(m.level, 7);
            ASSERT_TRUE(match.playFor(m.seconds));
            match.autoplay(false);
            match.gm()->UpdaatingGameStates(game::eGameStates::GamePaused);
            match.frames(180);
            match.gm()->UpdaatingGameStates(game::eGameStates::GameResume);
            match.autoplay(true);
            match.frames(120);
            resumed = match.street();
        }
        // Bodies in a joint (the ship's anchor) may settle a fraction of a millimetre apart.
        const std::string moved = changed(unpaused, resumed, 100);
        EXPECT_TRUE(moved.empty()) << "not where it would have been:" << moved;
    }
}
