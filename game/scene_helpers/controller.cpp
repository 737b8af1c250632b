#include "game/scene_helpers/controller.h"

#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace game {

ENGINE_COMPONENT(Controller);

void Controller::fields(engine::Fields& f) {
    f("Effekt1", Effekt1);
    f("Effekt2", Effekt2);
    f("Effekt3", Effekt3);
    f("itemTexture", itemTexture);
    f("mStrKey1", mStrKey1);
    f("mStrKey2", mStrKey2);
    f("mStrKey3", mStrKey3);
}

void Controller::update() {
    const engine::Input* input = context().input;
    if (!input) return;
    const std::pair<const std::string*, const engine::TemplateRef*> buttons[] = {
        {&mStrKey1, &Effekt1}, {&mStrKey2, &Effekt2}, {&mStrKey3, &Effekt3}};
    for (const auto& [key, effect] : buttons)
        if (!effect->empty() && (input->keyDown(*key)))
            scene().instantiate(effect->name, transform().position(), transform().rotation());
}

}  // namespace game
