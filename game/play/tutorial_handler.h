#pragma once
// TutorialHandler: the hand that shows the first swipe. Given a target (the first level collectable of a
// tutorial round), it slides on screen from its start point towards the target's screen position, over and
// over, until the target is gone; then it removes itself. The rectangle is designed for a 480 x 320 screen,
// y measured from the top, and scaled to the real screen. Its fingertip is the rectangle's position. It is
// hidden while a screen stands in front of play (the pause screen, the objective pop-up) and goes at the
// player's first accepted swipe: the lesson is learned.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class TutorialHandler : public engine::Component {
public:
    std::string _HandTexture = "play_tutorial_hand";
    engine::Rect _HandRect{240, 250, 48, 60};  ///< x, y (fingertip, from the top-left), width, height at 480 x 320
    float _SwipingSpeed = 0.2f;                ///< pixels per second along the driven axis
    engine::Vec2 mInitialRectPosition{0, 0}, mTargetRectPosition{0, 0};  ///< screen pixels, y from the top
    float fwidthFactor = 1, fheightFactor = 1;  ///< screen size over 480 x 320
    engine::Ref<engine::SceneObject> tTargetTransform;
    bool mRectMovementHor = false;  ///< driven by y (x follows the line); otherwise driven by x
    float mMinYDiff = 100;          ///< design pixels

    /// Starts the hand towards `targetTransform` (a scene object in the street).
    void setTarget(engine::Transform& targetTransform);
    /// Back to the start point.
    void resetHandRectPosition();
    /// Removes the hand and lets the next tutorial round have one again.
    void destroyThisTutorial();
    /// `rect` scaled from the 480 x 320 design to the screen.
    engine::Rect ResolutionHelper(engine::Rect rect) const;
    /// The hand's rectangle now (scaled, y from the top).
    engine::Rect handRect() const { return rect_; }
    /// Whether the hand is drawn now.
    bool shown() const;

    void awake() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void fields(engine::Fields& f) override;

private:
    void show();
    /// Whether a screen other than the in-play HUD is up.
    bool playHidden() const;
    void showOnlyOverPlay();
    engine::Rect rect_;
    bool removed_ = false;
};

}  // namespace game
