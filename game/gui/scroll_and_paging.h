#pragma once
// ScrollAndPaging: the item manager of a screen that holds more than fits (a pack's levels, the coin packs, the
// bat and player lists, the time mode's countries). The player drags the whole screen root, with all its
// items, along one or both axes; the screen is seen through a camera of its own whose viewport is a part of
// the display, and its buttons are hit-tested through that camera. A released drag snaps to whole pages
// (paging mode, with page dots) or springs back inside the bounds (scroll mode, with a scroll-bar knob).
//
// Positions are viewport units of the list camera: one page is one unit, so page n of a horizontal list lies
// at x + (n - 1) and the root moves left by one unit a page (up by one in a vertical list).
// A subclass calls InitScroll() when it starts (in place of Init()) and keeps calling
// ScrollAndPaging::update() from its own update, if it has one.
#include <cstdint>
#include <span>

#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class PagingDelegate;
class ScrollDelegate;

/// Movement axes of a scroller.
enum class eScrollType : std::int32_t { ScorllNone = 0, ScorllVertical = 1, ScorllHorizontal = 2, ScorllAll = 3 };
std::span<const char* const> enumNames(eScrollType);

/// Scroll-bar settings: the knob and where it runs (viewport positions at 0 % and 100 %).
struct ScrollerData {
    engine::TemplateRef _IndicatorTemplate;
    engine::Vec3 _StartPosition{0.f};
    engine::Vec3 _EndPosition{0.f};
    bool _alignCenterAccordingToScreen = true;
    bool _adjustSizeAccordingToScreen = true;
    void fields(engine::Fields& f);
};

/// Page-dot settings: one dot's template, the step between dots and the centre of the row (viewport units).
struct PagingData {
    engine::TemplateRef _IndicatorTemplate;
    engine::Vec3 _PositionDiff{0.f};
    engine::Vec3 _BasePosition{0.f};
    void fields(engine::Fields& f);
};

class ScrollAndPaging : public GUIItemsManager {
public:
    /// Drag distance along the axis, in pixels, that turns a page.
    static constexpr float kPageTurnPixels = 10.f;
    /// Snap speed: viewport units a second.
    static constexpr float kSnapSpeed = 30.f;

    ScrollerData _ScrollData;
    PagingData _PagingData;
    engine::Ref<PagingDelegate> _pagingDelegate;
    engine::Ref<ScrollDelegate> _scrollDelegate;
    engine::Ref<engine::SceneObject> _Delegate;
    eScrollType _ScrollType = eScrollType::ScorllVertical;
    float _Sensitivity = 0.02f;  ///< viewport units per pixel of drag
    bool _InvertContol = false;
    bool _pagingMode = true;
    bool _bounceEffect = true;
    engine::Rect _ViewRect{0, 0, 1, 1};
    int _Pages = 1;
    /// Paging mode: a flick carries the list on by as many pages as its speed would (at least the one a drag
    /// turns), instead of always one.
    bool _Inertia = false;
    /// Seconds a released flick keeps going at its speed, for the pages it carries the list on.
    static constexpr float kInertiaSeconds = 0.25f;
    /// The list camera's template; without one the list is seen through the main camera.
    engine::TemplateRef _CameraTemplate;
    /// The view rectangle is authored for 4:3 and pulled to the centre line on wider screens.
    bool _alignViewRectAccordingToScreen = true;
    /// The object layer the list camera shows; the root and its items are put on it.
    int _ListLayer = 8;
    engine::Ref<engine::Camera> mViewCamera;
    engine::Rect _Bounds{0, 0, 0, 0};
    engine::Vec3 cameraBasePos{0.f}, clickBasePosition{0.f}, clickMovePosition{0.f}, percentageDisplacement{0.f};
    bool mouseActive = false;
    long releasedAtFrame_ = -1;  // the frame the last drag's finger lifted (its taps are judged then)
    bool inputDisabled = false;
    int miCurPage = 1;
    bool _AffectPageSize = false;
    engine::Vec2 mPageSize{0.f};
    engine::Ref<engine::SceneObject> animationGameObj;
    engine::Ref<engine::SceneObject> cameraObject;
    engine::Ref<engine::SceneObject> _ScrollingIndicator;

    /// Init(), the page dots or scroll knob, the bounds and the list camera.
    void InitScroll();
    void HandlePaging();
    void movePageNext(int direction);
    void movePagePrevious(int direction);
    void moveSamePage(int direction);
    /// Pages (at least 1) a released drag turns: with inertia the flick's speed carries it further.
    int pagesToTurn(float dragPixels) const;
    /// Snaps the root to `pPosition` (x, y) over distance / kSnapSpeed seconds; presses wait for the end.
    void moveToPosition(engine::Vec3 pPosition);
    /// Outside the bounds: snaps to the nearest allowed position.
    void CheckBounds();
    /// Places the root at `requiredPos` clamped to the bounds.
    void CheckBoundEnforced(engine::Vec3 requiredPos);
    void stopAllAnimations();
    void callBackAfterMoveTo();
    /// Shows the scroll fraction on the knob (scroll mode).
    void checkPercentageCompletion();
    /// The nearest position inside the bounds (x from bounds x - width to x, y from y to y + height).
    engine::Vec3 clampedToBounds(engine::Vec3 p) const;
    /// The root's position for page `page` (1-based).
    engine::Vec3 pagePosition(int page, int direction) const;
    /// The last drag went far enough to turn a page: its release is not a tap on an item.
    bool dragged() const;
    /// As for any screen, but not at the end of a drag.
    bool acceptsTaps() const override;
    /// The page-dot holder object (the interface controller hides it with the list), or nullptr.
    engine::SceneObject* pageIndicator() const;

    void start() override { InitScroll(); }
    void update() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void handleDrag();
    void placeViewCamera();
    engine::Vec3 axisPoint(engine::Vec2 pointer) const;
    bool mbScrollInitialised = false;
    engine::Vec3 lastPointer_{0.f};
    engine::Vec3 dragVelocity_{0.f};  // pixels a second along the axes, smoothed over the last frames
};

}  // namespace game
