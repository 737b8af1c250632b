#pragma once
// A level played headless by the autoplay bot, as `street-cricket --headless --autoplay --level N` runs it
// (in-memory store), for the benchmarks and the allocation test; and a watch that tells a steady frame of it
// (one in which no scene object comes or goes) from the others.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/play/bowler_controller.h"

namespace match_support {

constexpr double kFrame = 1.0 / 60.0;

struct HeadlessMatch {
    engine::LogCapture log{false};  // the match's log lines stay off the output
    std::unique_ptr<engine::Runtime> rt;

    explicit HeadlessMatch(std::uint64_t seed, int level = 1) {
        game::EventManager::clearAll();
        engine::RuntimeConfig cfg;
        cfg.seed = seed;
        cfg.options.headless = true;
        cfg.options.autoplay = true;
        cfg.options.level = level;
        cfg.options.scene = "game";
        rt = std::make_unique<engine::Runtime>(cfg);
        engine::AppOptions app;
        app.headless = true;
        engine::installPlatformServices(*rt, app);
        rt->loadScene("game");
    }
    ~HeadlessMatch() {
        rt.reset();
        game::EventManager::clearAll();
    }

    game::GameManager* gm() const { return game::GameManager::instance.get(); }
    /// A round is being played (of whichever level the session has gone on to).
    bool playing() const {
        const game::GameManager* m = gm();
        return m && m->_eGameStatesType == game::eGameStates::GameRunning;
    }
    /// Plays until the session's first round is over, so that what is done once a session (reading a clip the
    /// first time it is heard, a list's first growth) is behind; false when no round ends.
    bool warmUp(int limit = 20000) {
        for (int i = 0; i < limit && rt->report().rounds().empty(); ++i) rt->frame(kFrame);
        return !rt->report().rounds().empty();
    }
    /// The first round of level `level` is being played.
    bool running() const {
        const game::GameManager* m = gm();
        return m && m->_eGameStatesType == game::eGameStates::GameRunning && rt->report().rounds().empty();
    }
    bool ballInFlight() const {
        const game::GameManager* m = gm();
        const game::BowlerController* b = m ? m->_sBowlerController.get() : nullptr;
        return running() && b && b->_gBall;
    }
    /// Steps until the round runs with a bowled ball on its way; false when that never happens.
    bool toBallInFlight(int limit = 1200) {
        for (int i = 0; i < limit && !ballInFlight(); ++i) rt->frame(kFrame);
        return ballInFlight();
    }
};

/// Tells whether a frame was steady: every scene object there before it is still there after it, and there
/// are as many. Taking the picture allocates, so take it outside the span being counted.
class SteadyFrameWatch {
public:
    void before(const engine::Scene& scene) {
        lives_.clear();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) collect(*scene.root(i));
    }
    bool steadyAfter(const engine::Scene& scene) const {
        for (const engine::LifeToken& life : lives_)
            if (!life || !life->alive) return false;
        std::size_t now = 0;
        for (std::size_t i = 0; i < scene.rootCount(); ++i) now += count(*scene.root(i));
        return now == lives_.size();
    }

private:
    void collect(const engine::SceneObject& o) {
        lives_.push_back(o.lifeToken());
        for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i));
    }
    static std::size_t count(const engine::SceneObject& o) {
        std::size_t n = 1;
        for (std::size_t i = 0; i < o.childCount(); ++i) n += count(*o.child(i));
        return n;
    }
    std::vector<engine::LifeToken> lives_;
};

}  // namespace match_support
