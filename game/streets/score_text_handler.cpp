/*
 * Moves a score text up and lowers its alpha by fixed amounts per physics step, while adding up
 * the step times to know when to destroy it. Speeds are therefore per step, but the lifetime is in
 * seconds.
 */
#include "game/streets/score_text_handler.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace game {

void scoreTextHandler::fields(engine::Fields& f) {
    f("_fColorChangeSpeed", _fColorChangeSpeed);
    f("_fSpeedToMove", _fSpeedToMove);
    f("_fDestroyingTime", _fDestroyingTime);
}

void scoreTextHandler::start() {
    myTransform = &transform();
    _text = object().getComponentInChildren<engine::ScreenText>(true);
}

void scoreTextHandler::fixedUpdate() {
    shownFor_ += time().fixedDelta();
    if (shownFor_ >= _fDestroyingTime && !object().destroyRequested()) scene().destroy(object());
    engine::Vec3 p = myTransform->position();
    p.y += _fSpeedToMove;
    myTransform->setPosition(p);
    if (engine::ScreenText* t = _text.get()) {
        engine::Color c = t->color();
        // Stops at 0; from an alpha of 1, 0.005 a step takes 200 steps.
        c.a = std::max(0.f, c.a - _fColorChangeSpeed);
        t->setColor(c);
    }
}

ENGINE_COMPONENT(scoreTextHandler);

}  // namespace game
