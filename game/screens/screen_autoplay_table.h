#pragma once
// The autoplay's choice on each screen, a table keyed by screen name: the buttons that move the game on, in
// order of preference (the first that can be tapped is tapped; a screen still standing after a while is
// given the next one), an optional test of whether the screen is ready for it, and an optional decision
// that replaces the list. A screen that moves on by itself (play, notices) says so and is left alone.
// Screens join by adding a row in screen_autoplay_table.cpp. The screen tour reads the same table: these
// buttons move play on, so it tries them after the screen's other buttons.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

class GUIItemsManager;
class ScreenAutoplay;

struct AutoplayRow {
    /// Buttons that move the game on, first preferred.
    std::vector<std::string> forward;
    /// Buttons that leave play for the menu: the tour tries them last.
    std::vector<std::string> leave;
    /// The screen moves on by itself (play, a notice): nothing to tap, never backed out of.
    bool movesOnItself = false;
    /// Whether the screen is ready for the tap (empty: once settled).
    std::function<bool(GUIItemsManager&)> ready;
    /// Replaces the list: taps what it chooses and says whether it tapped.
    std::function<bool(ScreenAutoplay&, GUIItemsManager&)> decide;
};

/// The rows by screen name (the template name, without "(Clone)").
const std::map<std::string, AutoplayRow>& autoplayTable();
/// The row of `screen`, or nullptr.
const AutoplayRow* autoplayRow(const std::string& screen);

}  // namespace game
