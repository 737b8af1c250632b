#pragma once
// scoreTextHandler: a screen-space score text that rises and fades by itself and removes itself after
// _fDestroyingTime seconds of play (a pause holds it where it is, switched off).
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"
#include "game/play/pause_held.h"

namespace game {

class scoreTextHandler : public engine::Component, public PauseHeld {
public:
    float _fColorChangeSpeed = 0.005f;  ///< alpha lost per physics step
    float _fSpeedToMove = 0.002f;       ///< rise per physics step, viewport units
    float _fDestroyingTime = 1.f;       ///< s until the text removes itself
    engine::Transform* myTransform = nullptr;
    engine::Ref<engine::ScreenText> _text;

    void start() override;
    void fixedUpdate() override;
    void fields(engine::Fields& f) override;

private:
    double shownFor_ = 0;  // s of physics steps since it appeared
};

}  // namespace game
