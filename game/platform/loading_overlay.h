#pragma once
// The loading overlay: the background picture ("bg") centred on the screen at its own size and the indicator
// ("loading_indicator") turning clockwise at `speed` degrees a second about a point 20 px below the centre, in
// front of every screen element. The request hub shows it while the game waits on a download; the loading
// cover (a copy of the "LoadingCover" template) shows it over a filled screen while the game moves on after a
// button. It is drawn whole or not at all: without both pictures nothing is drawn (and that is logged once).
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
    /// Fill the whole screen with `mCoverColor` behind the picture (the loading cover hides the scene).
    bool mbCoverScreen = false;
    engine::Color mCoverColor = engine::Color::fromHex(0x6EC6FF);
    /// Shown from the start (a cover copied from its template); the hub's own overlay waits for Show().
    bool mbShowOnStart = false;

    void Show();
    void Hide();
    bool shown() const { return mbShown; }
    /// Both pictures exist in the built content.
    bool hasArt();

    void start() override;
    void lateUpdate() override;
    void fields(engine::Fields& f) override;

private:
    void layout();
    bool mbShown = false;
    bool mbMissingLogged = false;
};

}  // namespace game
