#pragma once
// The text counterpart of ResizingImage: the text's pixel offset follows the viewport ratio.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"

namespace game {

/// Keeps a screen text's pixel offset at its base offset times the viewport ratio.
class ResizingText : public engine::Component {
public:
    engine::Ref<engine::ScreenText> myText;
    float pi_X = 0, pi_Y = 0, pi_Width = 0, pi_Height = 0;
    engine::Vec2 tempRect{0.f};

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
