#pragma once
// What the entry and exit animations of one GUI item share: after an initial wait the item moves to _EndPos,
// scales to _EndScale (both eased by _actionType/_easeType) and changes colour to _EndColor, then reports to
// the call-back with the item's object. Actions live on a holder object under the item, which exists exactly
// while a wait or motion is pending. Colours are the engine's: (1, 1, 1, 1) shows an image untinted.
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "game/actions/ease_type.h"
#include "game/gui/layout_math.h"

namespace game {

/// Report of one item: its scene object.
using itemCallBack = std::function<void(engine::SceneObject* obj)>;

class MenuItemAnimBase : public engine::Component {
public:
    engine::Ref<engine::SceneObject> mAnimObj;
    itemCallBack onCallBack;
    /// Viewport position at the end of the motion (its z is not used: the item keeps its depth).
    engine::Vec3 _EndPos{0.f};
    engine::Vec2 _StartScale{1.f};
    engine::Vec2 _EndScale{1.f};
    engine::Color _StartColor{1, 1, 1, 1};
    engine::Color _EndColor{1, 1, 1, 1};
    float _InitialStartDelay = 1.f;
    float _duration = 1.f;
    bool _VisibleOnStart = true;
    bool _alignCenterAccordingToScreen = true;
    bool _adjustSizeAccordingToScreen = true;
    /// The screen edge the item keeps to on a phone held upright (entry animations; the exit follows it).
    ScreenEdge _KeepToEdge = ScreenEdge::None;
    EaseActionType _actionType = EaseActionType::EaseNormal;
    EaseType _easeType = EaseType::EaseIn;
    float mfDefaultResolution = kReferenceAspect;
    float mfCurrentResolution = 0.f;
    float mfResMultiplier = 1.f;
    /// The vertical multiplier: below 1 on screens narrower than 4:3 (portrait), where the item's place is
    /// pulled towards the horizontal centre line instead.
    float mfResMultiplierY = 1.f;
    /// How far that pull moved the item's place up or down (viewport units). The whole path moves by it, so an
    /// item that slides in from beyond the top still starts beyond it.
    float mfShiftY = 0.f;

    /// Starts the item's animation and reports to `pCallBack` when done.
    virtual void beginAnimationWithCallBack(itemCallBack pCallBack) = 0;
    /// The motion step, run after the initial wait.
    void beginEntryAnimation();
    /// Stops and reports.
    void beginAnimationFinished();
    /// Removes the holder object, which ends every action on it.
    void stopAllActions();
    bool animating() const { return static_cast<bool>(mAnimObj); }

protected:
    /// Measures the screen's aspect and the 4:3 multipliers.
    void measureScreen();
    void setVisible(bool on);
    /// A holder with a wait of _InitialStartDelay, then the motion step.
    void runDelayThenMotion();
    void commonFields(engine::Fields& f);
    engine::ScreenImage* image() const { return getComponent<engine::ScreenImage>(); }
    engine::ScreenText* text() const { return getComponent<engine::ScreenText>(); }
    /// The colour the item shows now (its image's, else its text's).
    engine::Color shownColor() const;
    virtual void finished() {}
};

}  // namespace game
