/*
 * Swings alpha up and down and writes it to the image or the text, leaving the other colour
 * channels as read. Each update starts a fadeStep routine, which waits for the next fixed step
 * before moving alpha; update itself turns the direction at the ends.
 */
#include "game/gui/fade_in_fade_out.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace game {

ENGINE_COMPONENT(Fadeinfadeout);

void Fadeinfadeout::awake() {
    if (!mFadeImage) mFadeImage = getComponent<engine::ScreenImage>();
    if (!mFadeText) mFadeText = getComponent<engine::ScreenText>();
}

engine::Routine Fadeinfadeout::fadeStep() {
    co_await engine::nextFixedStep();
    alpha = std::clamp(alpha + fadeSpeed * fadeDir * static_cast<float>(time().delta()), 0.f, 1.f);
    if (_isTexture && mFadeImage) {
        tempcolor = mFadeImage->color();
        tempcolor.a = alpha;
        mFadeImage->setColor(tempcolor);
    } else if (!_isTexture && mFadeText) {
        tempcolor = mFadeText->color();
        tempcolor.a = alpha;
        mFadeText->setColor(tempcolor);
    }
}

void Fadeinfadeout::update() {
    startRoutine(fadeStep());
    // fadeDir starts at 0, so alpha stands still until one of these tests holds; with the default
    // alpha of 1 above maxFade 0.9, the first update sets -1.
    if (alpha > maxFade) fadeDir = -1.f;
    // The exact comparison is met for a minFade of 0 because the clamp lands on exactly 0.
    if (alpha == minFade) fadeDir = 1.f;
}

void Fadeinfadeout::fields(engine::Fields& f) {
    f("_isTexture", _isTexture);
    f("mFadeImage", mFadeImage);
    f("mFadeText", mFadeText);
    f("fadeSpeed", fadeSpeed);
    f("alpha", alpha);
    f("minFade", minFade);
    f("maxFade", maxFade);
}

}  // namespace game
