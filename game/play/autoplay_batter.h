#pragma once
// AutoplayBatter: the batsman's own player for --autoplay runs. It plays as a person would: it watches the
// bowled ball come on, picks a target among the scoring objects it can see on screen (preferring those that
// move a part of the level's objective not yet reached), arms a bomb or splitter ball when the objective asks
// for one, and swipes towards the target through the same touch input a finger uses, timed so the stroke meets
// the ball. Choices come from the game's seeded random, so a run is repeatable.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/level_types.h"

namespace engine {
class Collider;
}

namespace game {

class ScoringObjectsUtiliser;

class AutoplayBatter : public engine::Component {
public:
    /// The swipe is let go when the falling ball, carried on at its present pace, would be this low (world):
    /// a little under the pitch, so the stroke meets the ball just after the bounce.
    float mfReleaseHeight = -1.05f;
    int miSwipeFrames = 4;          ///< frames from touching down to letting go
    float mfSwipeRise = 170.f;      ///< pixels the finger travels up the screen
    float mfPreferObjective = 0.85f;  ///< chance of aiming at an object the objective still needs, when one is seen
    bool mbAlwaysOn = false;        ///< play even without --autoplay (tests, demos)

    /// Screen points (pixels) of the scoring objects in view now, and whether the objective still needs each.
    struct Target {
        engine::Vec2 screen{0.f};
        engine::Ref<engine::SceneObject> object;
        bool wanted = false;
        int need = -1;  ///< index of the first objective part this object moves (among the unmet ones), or -1
        bool forScore = false;  ///< that part is the score
        int points = 0;         ///< what a hit on it is worth, as far as can be told
        engine::Vec3 world{0.f};  ///< the spot seen, in the world
        engine::Vec3 velocity{0.f};  ///< how that part of the object moves (m/s), from the last frame
    };
    /// Valid until the next call.
    const std::vector<Target>& visibleTargets() const;

    void awake() override;
    void start() override;  ///< stays idle when another player is already in the scene
    void update() override;
    void fields(engine::Fields& f) override;

private:
    void beginSwipe();
    void armPowerUp();
    /// Screen point of a spot of `s` that the camera sees directly; false when all of it is hidden or off screen.
    bool seenAt(ScoringObjectsUtiliser& s, engine::Vec2& screen, engine::Vec3* world = nullptr,
                engine::Vec3* velocity = nullptr) const;
    /// The screen point to swipe to for `t`: ahead of a moving target by the ball's flight, where the object
    /// itself or a part of the same thing is there to catch the aim (a train's cars ahead, the next seat row
    /// of a ride); else the spot seen. `blocked`, when given, tells whether the target moves and something else
    /// stands where it will be (so a swipe at the spot seen would find it gone).
    engine::Vec2 aimFor(const Target& t, bool* blocked = nullptr) const;
    /// The swipe's end for a target of `pool` picked at `first`: a moving one whose way is blocked gives its
    /// place to the next in the pool (for the same need) that can be led, when there is one.
    engine::Vec2 aimForAnyOf(const std::vector<const Target*>& pool, std::size_t first) const;
    /// Remembers where every scoring object's colliders are this frame (for the speed of moving targets).
    void noteMotion();

    engine::Ref<engine::SceneObject> watched_;  // the ball being played
    engine::Ref<engine::SceneObject> played_;   // the last ball a swipe was made for
    engine::Vec3 last_{0.f};
    bool haveLast_ = false;
    bool armed_ = false;  // a power-up was armed for the coming ball
    int frame_ = -1;  // >= 0 while a swipe is being made
    engine::Vec2 from_{0.f}, to_{0.f};
    std::vector<std::pair<const engine::Component*, engine::Vec3>> lastMid_;  // collider middles last frame
    // Kept between frames for their storage.
    std::vector<const engine::SceneObject*> scoringObjects_;
    mutable std::vector<engine::Collider*> seenColliders_;
    std::vector<LevelTarget> unmet_;
    mutable std::vector<ScoringObjectsUtiliser*> visibleScratch_;
    mutable std::vector<Target> targets_;
    mutable std::vector<LevelTarget> unmetSeen_;
    std::vector<int> needs_;
    std::vector<const Target*> pool_;
    double lastMotionTime_ = -1;
};

}  // namespace game
