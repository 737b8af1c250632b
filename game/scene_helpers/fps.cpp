#include "game/scene_helpers/fps.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/time/time.h"

namespace game {

ENGINE_COMPONENT(FPS);

void FPS::fields(engine::Fields& f) { f("updateInterval", updateInterval); }

void FPS::start() {
    context().screen.targetFrameRate = 50;
    lastInterval = time().unscaledTime();
    frames = 0;
}

void FPS::update() {
    ++frames;
    const double now = time().unscaledTime();
    if (now > lastInterval + updateInterval) {
        fps = static_cast<float>(frames / (now - lastInterval));
        frames = 0;
        lastInterval = now;
    }
}

}  // namespace game
