#pragma once
// Moves its object along a path of world points, straight or smooth, over a duration or at a speed, with
// easing, optional turning to face along the path, looping, a completion call and a scene-wide pause.
//   {"type": "PathTween", "pathName": "HeliPath", "fromCurrentPosition": true, "speed": 12,
//    "orientToPath": true, "lookAhead": 0.1, "completeMessage": "PathDone"}
// Tweens advance in the animation phase, after Animations.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/animation/tween_path.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

enum class PathCurve { Straight, Smooth };
std::span<const char* const> enumNames(PathCurve);
/// None stops at the end; Loop starts again from the first point; PingPong runs back and forth.
enum class TweenLoop { None, Loop, PingPong };
std::span<const char* const> enumNames(TweenLoop);

class PathTween : public Component {
public:
    /// The path, first found wins: `path`'s children (in order), the children of the scene object named
    /// `pathName`, then `points`. All are world positions, read when the tween starts.
    Ref<SceneObject> path;
    std::string pathName;
    std::vector<Vec3> points;
    /// Start from where the object stands instead of jumping to the first point.
    bool fromCurrentPosition = false;
    PathCurve curve = PathCurve::Straight;
    /// Seconds for the whole path (one way); ignored when `speed` is above 0 (metres per second).
    float duration = 1.f;
    float speed = 0.f;
    Ease ease = Ease::Linear;
    /// Turn the object's forward towards the point `lookAhead` (a fraction of the path) further on.
    bool orientToPath = false;
    float lookAhead = 0.05f;
    TweenLoop loop = TweenLoop::None;
    /// Seconds to wait after play() before moving.
    float delay = 0.f;
    bool playOnStart = true;
    /// Sent to the object's components (their onMessage handlers) when a non-looping tween ends.
    std::string completeMessage;
    /// Called when a non-looping tween ends (before completeMessage). Looping tweens never end.
    std::function<void()> onComplete;

    void fields(Fields& f) override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    /// Reads the path and starts from its beginning (again, if it was running). False when there is no path.
    bool play();
    /// Stops where it is; the tween does not complete.
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    /// Started and not yet ended or stopped (also while paused or waiting for the delay).
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return playing_ && paused_; }
    /// Eased fraction of the path reached, 0..1.
    float progress() const { return progress_; }
    /// Seconds one way takes (known once started).
    float pathDuration() const { return oneWay_; }
    const TweenPath& currentPath() const { return path_; }

    /// Pause or resume every running tween of the scene (pausing a game).
    static void pauseAll(Scene& scene);
    static void resumeAll(Scene& scene);

    /// The animation phase: move by `dt` game seconds.
    void advance(double dt);

private:
    void place(float f, bool forward);
    void finish();

    TweenPath path_;
    double elapsed_ = 0;
    float oneWay_ = 0;
    float progress_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
};

}  // namespace engine
