#pragma once
// ScreenAutoplay: plays the game's screens for --autoplay runs as a person would, tapping buttons by name
// through the same touch input a finger uses (a press on the button's rectangle, a release a frame later).
// What it taps on each screen comes from the autoplay table (screen_autoplay_table.h): from launch it goes
// through the main menu and the selection screens, plays the level and comes back to the menu; a run started
// on a level goes on to the next level after a win (home at the end of a pack) and replays after a loss.
// Against the clock it retries at the first time over, buys more time with the first pack at the second (when
// the coins allow, else retries) and at the third goes back to the menu (or, in a run started on the time
// game, ends the run). It answers only the screen in front, after
// looking at it for a moment; a screen still standing a while after a tap gets the row's next button. The
// batting itself is the batsman's own autoplay. Made by the interface controller when the run asks for
// autoplay; the screen tour steers instead when it is on.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class GUIItemsManager;
struct AutoplayRow;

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
    /// Whether `itemName` on `screen` could be tapped now.
    bool canTap(GUIItemsManager& screen, const std::string& itemName) const;
    /// A finger drawn from `from` to `to` over a few frames (a swipe across a paging list), lifted at the end.
    bool swipe(engine::Vec2 from, engine::Vec2 to);
    /// Where the named item of `screen` is on the screen, as a finger finds it: through the screen's own list
    /// camera where it has one. Empty (zero size) when the item is missing or not in view.
    engine::Rect itemRect(GUIItemsManager& screen, const std::string& itemName) const;
    /// Whether a tap or a swipe is in progress.
    bool tapping() const { return releaseFrame_ >= 0; }
    /// The run began at the main menu (not on a level or a time game given on the command line).
    bool startedFromMenu() const;

    /// The HUD's power-ups: used whenever one is offered between deliveries.
    bool usePowerUp(GUIItemsManager& hud);
    /// The time game's game-over screen: retry, buy time, or end the run at the third.
    bool decideTimeOver(GUIItemsManager& screen);
    /// The table's answer on `screen` (`attempt` counts the taps it has not taken). True when it tapped.
    bool decide(GUIItemsManager& screen, int attempt);

    void update() override;
    void fields(engine::Fields& f) override;

private:
    int firstPackPrice() const;  // -1 when there is no first pack

    engine::Ref<GUIItemsManager> seen_;
    const AutoplayRow* seenRow_ = nullptr;  // the table's row for seen_, looked up once
    std::string seenName_;  // seen_'s name (kept for its storage)
    double seenSince_ = 0;
    long releaseFrame_ = -1;
    engine::Vec2 tapAt_{0.f};
    engine::Vec2 swipeFrom_{0.f}, swipeTo_{0.f};
    long swipeStartFrame_ = -1;  // the frame a swipe began, -1 when none
    static constexpr int kSwipeFrames = 8;
    engine::Ref<GUIItemsManager> tappedOn_;  // the screen of the last tap
    double tappedAt_ = 0;
    int attempts_ = 0;                             // taps on tappedOn_ it has not taken
    engine::Ref<GUIItemsManager> timeOverScreen_;  // the time mode's game-over screen last answered
    int timeOversSeen_ = 0;                        // how many of them the run has seen
    bool quitAsked_ = false;
};

}  // namespace game
