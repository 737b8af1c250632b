#pragma once
// The hub's waiting overlay (shown while the game waits on a download): the background picture centred on the
// screen at its own size and a spinner turning at `speed` degrees a second about a point 20 px below the centre,
// in front of every screen element. Without the pictures a dimmed screen and a ring of dots stand in.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace game {

class LoadingOverlay : public engine::Component {
public:
    std::string mBackground = "bg";
    std::string mIndicator = "loading_indicator";
    float rotAngle = 0;
    float speed = 200;  ///< degrees per second
    engine::Vec2 pivot{0.f};
    engine::Rect mBackgroundRect, mIndicatorRect;

    void Show();
    void Hide();
    bool shown() const { return mbShown; }

    void lateUpdate() override;
    void fields(engine::Fields& f) override;

private:
    void layout();
    bool mbShown = false;
};

}  // namespace game
