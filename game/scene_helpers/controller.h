#pragma once
// A key-driven effect spawner for trying effects out in a scene: the buttons "Effekt1" to "Effekt3" (keys
// named in the data, "1" to "3" by default) each make a copy of their effect template at the controller's
// position and rotation.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class Controller : public engine::Component {
public:
    engine::TemplateRef Effekt1, Effekt2, Effekt3;
    std::string itemTexture;  ///< kept for the data
    std::string mStrKey1 = "1", mStrKey2 = "2", mStrKey3 = "3";

    void update() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
