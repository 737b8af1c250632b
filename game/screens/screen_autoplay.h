#pragma once
// ScreenAutoplay: plays the game's screens for --autoplay runs as a person would, tapping buttons by name
// through the same touch input a finger uses (a press on the button's rectangle, a release a frame later).
// It starts each round from the loaded-level screen, uses a power-up when one is offered, goes on to the next
// level after a win (home at the end of a pack) and replays after a loss. Against the clock it retries at the
// first time over, buys more time with the first pack at the second (when the coins allow, else retries) and
// ends the run at the third. The batting itself is the batsman's own autoplay. Made by the interface
// controller when the run asks for autoplay.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class GUIItemsManager;

class ScreenAutoplay : public engine::Component {
public:
    float mfThinkTime = 0.6f;  ///< seconds a settled screen is looked at before a tap
    bool mbUsePowerUps = true;
    bool mbAlwaysOn = false;   ///< play even without --autoplay (tests)
    float mfRetryTime = 3.f;   ///< seconds before a screen that has not answered a tap is tapped again
    int miTouchId = 0;         ///< the finger used for taps (the batting finger is 0 too, as on a phone)

    /// Taps the named item of `screen` now (press this frame, release the next). False when it cannot be
    /// tapped: missing, hidden, disabled, or a tap still in progress.
    bool tapItem(GUIItemsManager& screen, const std::string& itemName);
    /// Whether a tap is in progress.
    bool tapping() const { return releaseFrame_ >= 0; }

    void update() override;
    void fields(engine::Fields& f) override;

private:
    GUIItemsManager* mainScreen() const;
    GUIItemsManager* moreTimePopup() const;  // the settled-or-not more-time pop-up, or nullptr
    int firstPackPrice() const;              // -1 when there is no first pack
    void decide(GUIItemsManager& screen);
    bool decideTimeOver(GUIItemsManager& screen);
    void decideMoreTime(GUIItemsManager& popup);

    engine::Ref<GUIItemsManager> seen_;
    double seenSince_ = 0;
    long releaseFrame_ = -1;
    engine::Ref<GUIItemsManager> popupSeen_;  // the more-time pop-up being looked at
    double popupSeenSince_ = 0;
    engine::Vec2 tapAt_{0.f};
    engine::Ref<GUIItemsManager> tappedOn_;  // the screen of the last tap
    double tappedAt_ = 0;
    engine::Ref<GUIItemsManager> timeOverScreen_;  // the time mode's game-over screen last answered
    int timeOversSeen_ = 0;                        // how many of them the run has seen
    bool quitAsked_ = false;
};

}  // namespace game
