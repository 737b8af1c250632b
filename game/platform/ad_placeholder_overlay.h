#pragma once
// What stands in for a full-screen ad or a rewarded video on a platform without an ad service: a dark screen with
// a plainly labelled card in front of everything, which the player closes with a tap. Runs without a player
// (headless or autoplay) close it by itself after kAutoCloseSeconds of unscaled game time, so a paused game
// cannot hold it open. While it is up, screen input is locked; it closes once the closing touch is lifted, so that
// touch reaches nothing underneath.
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace game {

class AdPlaceholderOverlay : public engine::Component {
public:
    static constexpr const char* kLabel = "Advertisement placeholder \u2014 tap to close";
    static constexpr double kAutoCloseSeconds = 2.0;

    /// Opens the card titled `kindTitle` ("Full-screen ad", "Rewarded video"); `onClosed` runs when it closes.
    /// A card still open is closed first (its own `onClosed` runs).
    void Open(std::string kindTitle, std::function<void()> onClosed = {});
    /// Closes it now (runs `onClosed`); nothing when it is not open.
    void Close();
    bool isOpen() const { return mbOpen; }
    const std::string& title() const { return mTitle; }
    /// Whether it closes by itself (no player to tap).
    bool closesByItself() const;

    void update() override;
    void onDisable() override;

private:
    void lockInput(bool on);
    void draw();

    bool mbOpen = false;
    bool mbClosing = false;  // tapped: waits for the touch to lift
    double mfShownFor = 0;
    long mOpenedFrame = 0;
    std::string mTitle;
    std::function<void()> mOnClosed;
};

}  // namespace game
