/*
 * Steps the enabled tweens through a list whose removed entries become null until the walk is
 * over. A tween added during the walk waits for the next frame.
 */
#include "engine/animation/path_tween_system.h"

#include <algorithm>

#include "engine/animation/path_tween.h"
#include "engine/scene/scene.h"

namespace engine {

void PathTweenSystem::animate() {
    const double dt = scene().context().time.delta();
    const std::size_t n = list_.size();  // completion calls may add or remove tweens
    for (std::size_t i = 0; i < n; ++i)
        if (PathTween* t = list_[i]) t->advance(dt);
    if (holes_) {
        std::erase(list_, nullptr);
        holes_ = false;
    }
}

void PathTweenSystem::add(PathTween& t) {
    if (std::find(list_.begin(), list_.end(), &t) == list_.end()) list_.push_back(&t);
}

void PathTweenSystem::remove(PathTween& t) {
    auto it = std::find(list_.begin(), list_.end(), &t);
    if (it == list_.end()) return;
    *it = nullptr;
    holes_ = true;
}

// Tweens that are not playing keep their flag, and a tween started after this call runs.
// resumeAll() also wakes tweens that were paused one by one.
void PathTweenSystem::pauseAll() {
    for (PathTween* t : list_)
        if (t && t->isPlaying()) t->pause();
}

void PathTweenSystem::resumeAll() {
    for (PathTween* t : list_)
        if (t && t->isPaused()) t->resume();
}

}  // namespace engine
