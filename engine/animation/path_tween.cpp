/*
 * Turns a list of points into timed motion. play() gathers the points, measures them as a
 * TweenPath and fixes the time of one way; advance() then adds game time, derives a fraction from
 * the loop mode and eases it, and place() writes position and heading. Disabling only takes the
 * tween off the system's list, so its elapsed time is kept. The non-looping mode alone ends in
 * finish(), whose callbacks may destroy the tween.
 */
#include "engine/animation/path_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/path_tween_system.h"
#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_COMPONENT(PathTween);

std::span<const char* const> enumNames(PathCurve) {
    static const char* const names[] = {"Straight", "Smooth"};
    return names;
}

std::span<const char* const> enumNames(TweenLoop) {
    static const char* const names[] = {"None", "Loop", "PingPong"};
    return names;
}

void PathTween::fields(Fields& f) {
    f("path", path);
    f("pathName", pathName);
    f("points", points);
    f("fromCurrentPosition", fromCurrentPosition);
    f("curve", curve);
    f("duration", duration);
    f("speed", speed);
    f("ease", ease);
    f("orientToPath", orientToPath);
    f("lookAhead", lookAhead);
    f("loop", loop);
    f("delay", delay);
    f("playOnStart", playOnStart);
    f("completeMessage", completeMessage);
}

void PathTween::onEnable() {
    scene().system<PathTweenSystem>().add(*this);
    registered_ = true;
}

void PathTween::onDisable() {
    if (registered_) scene().system<PathTweenSystem>().remove(*this);
    registered_ = false;
}

void PathTween::start() {
    // A tween already started by a play() call before this point is not sent back to its
    // beginning.
    if (playOnStart && !playing_) play();
}

void PathTween::pauseAll(Scene& scene) { scene.system<PathTweenSystem>().pauseAll(); }
void PathTween::resumeAll(Scene& scene) { scene.system<PathTweenSystem>().resumeAll(); }

bool PathTween::play() {
    std::vector<Vec3> pts;
    if (fromCurrentPosition) pts.push_back(transform().position());
    SceneObject* holder = path.get();
    if (!holder && !pathName.empty()) {
        holder = scene().find(pathName);
        if (!holder) logLine("PathTween on " + object().path() + ": no path object named \"" + pathName + "\"");
    }
    // A holder without children does not fall back on `points`; only a missing holder does.
    if (holder) {
        for (std::size_t i = 0; i < holder->childCount(); ++i) pts.push_back(holder->child(i)->transform().position());
    } else {
        pts.insert(pts.end(), points.begin(), points.end());
    }
    // With fromCurrentPosition a lone point is the object's own position, so there is nowhere to
    // go. Without it, a single point is accepted and the object is simply put there.
    if (pts.empty() || (fromCurrentPosition && pts.size() == 1)) {
        logLine("PathTween on " + object().path() + ": the path has no points");
        playing_ = false;
        return false;
    }
    path_ = TweenPath(std::move(pts), curve == PathCurve::Smooth);
    // A 30 m path at speed 12 takes 2.5 s one way. A negative duration becomes 0.
    oneWay_ = speed > 0.f ? path_.length() / speed : std::max(0.f, duration);
    elapsed_ = 0;
    progress_ = 0;
    playing_ = true;
    paused_ = false;
    // Shows the first point at once; with a delay the object stays where it is until the delay has
    // passed.
    if (delay <= 0.f) place(0.f, true);
    return true;
}

void PathTween::stop() {
    playing_ = false;
    paused_ = false;
}

void PathTween::advance(double dt) {
    if (!playing_ || paused_) return;
    elapsed_ += dt;
    const double t = elapsed_ - delay;
    if (t < 0) return;
    const double d = oneWay_;
    switch (loop) {
        case TweenLoop::None:
            // A one-way time of 0 always ends here, so the division below never sees d = 0.
            if (t >= d) {
                place(1.f, true);
                finish();
                return;
            }
            place(applyEase(ease, static_cast<float>(t / d)), true);
            return;
        case TweenLoop::Loop:
            if (d <= 0) return place(1.f, true);
            place(applyEase(ease, static_cast<float>(std::fmod(t, d) / d)), true);
            return;
        case TweenLoop::PingPong: {
            if (d <= 0) return place(1.f, true);
            // One cycle is there and back. With d = 2, t = 5 gives c = 1, halfway out; t = 7 gives
            // c = 3, halfway on the way back.
            const double c = std::fmod(t, 2 * d);
            if (c < d) place(applyEase(ease, static_cast<float>(c / d)), true);
            else place(applyEase(ease, static_cast<float>((2 * d - c) / d)), false);
            return;
        }
    }
}

void PathTween::place(float f, bool forward) {
    progress_ = f;
    Transform& tr = transform();
    const Vec3 p = path_.at(f);
    tr.setPosition(p);
    if (!orientToPath || path_.length() <= 0.f) return;
    // Face the point a little further on; at the far end, keep the heading of the last stretch.
    const float ahead = std::max(lookAhead, 0.001f);
    const float step = forward ? ahead : -ahead;
    Vec3 dir = path_.at(std::clamp(f + step, 0.f, 1.f)) - p;
    // At f = 1 the clamped point ahead is p itself, so the direction comes from the point behind.
    // On the way back `step` is negative, which makes the object face its travel.
    if (glm::dot(dir, dir) < 1e-10f) dir = p - path_.at(std::clamp(f - step, 0.f, 1.f));
    if (glm::dot(dir, dir) < 1e-10f) return;
    tr.lookAt(p + dir);
}

void PathTween::finish() {
    playing_ = false;
    paused_ = false;
    // The flags are cleared before the callbacks, so a play() made in one of them stands. Each
    // callback may destroy this tween, so the token is checked before members are touched again.
    const LifeToken life = lifeToken();
    if (onComplete) {
        auto fn = onComplete;  // the call may replace it
        fn();
        if (!life->alive) return;
    }
    if (completeMessage.empty()) return;
    SceneObject& o = object();
    bool handled = false;
    // The count is read again each turn, as a handler may add or remove components.
    for (std::size_t k = 0; k < o.componentCount(); ++k) {
        Component& c = o.component(k);
        if (c.destroyed() || !c.handlesMessage(completeMessage)) continue;
        handled = true;
        c.receiveMessage(completeMessage, "");
        if (!life->alive) return;
    }
    if (!handled) logLine("PathTween on " + o.path() + ": no component handles \"" + completeMessage + "\"");
}

}  // namespace engine
