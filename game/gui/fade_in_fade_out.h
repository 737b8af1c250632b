#pragma once
// A blinking fader for a picture or a text that should pulse: its alpha swings between minFade and just above
// maxFade at fadeSpeed per second, keeping red, green and blue.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"

namespace game {

class Fadeinfadeout : public engine::Component {
public:
    /// True: fade the screen image; false: the screen text.
    bool _isTexture = true;
    engine::Ref<engine::ScreenImage> mFadeImage;
    engine::Ref<engine::ScreenText> mFadeText;
    float fadeSpeed = 3.f;
    float alpha = 1.f;
    float fadeDir = 0.f;
    float minFade = 0.f;
    float maxFade = 0.9f;
    engine::Color tempcolor;

    void awake() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    engine::Routine fadeStep();
};

}  // namespace game
