#pragma once
// Keeps a screen image's pixel rectangle at its base rectangle (reference pixels) times the viewport ratio.
// A base width or height below 1 is taken from the texture's pixel size converted to reference units.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/screen_image.h"

namespace game {

class ResizingImage : public engine::Component {
public:
    engine::Ref<engine::ScreenImage> myTexture;
    float pi_X = 0, pi_Y = 0, pi_Width = 0, pi_Height = 0;
    engine::Rect tempRect;

    /// Sets the inset's size to the texture's pixel size converted to reference units (logs the sizes).
    void UpdateSizeWithViewPort();

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    engine::Vec2 textureSize() const;
};

}  // namespace game
