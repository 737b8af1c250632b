/*
 * Moves a list of items under the pointer and settles it on a page or inside its bounds.
 * InitScroll() builds the indicator, the bounds and the view camera, and update() does no
 * scrolling work before it has run. A press records base positions, a held button moves the list
 * relative to them, and the release either turns pages or pulls the list back. Both kinds of
 * settling go through moveToPosition(), which blocks new presses until the snap ends. The list's
 * position measured against _Bounds also feeds the scroll indicator.
 */
#include "game/gui/scroll_and_paging.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_ui_layer.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/layout_math.h"
#include "game/gui/paging_delegate.h"
#include "game/gui/scroll_delegate.h"
#include "game/gui/scroll_snap.h"

namespace game {

ENGINE_COMPONENT(ScrollAndPaging);

namespace {
const char* const kScrollTypeNames[] = {"ScorllNone", "ScorllVertical", "ScorllHorizontal", "ScorllAll"};

// An empty reference, an absent library and an unknown name all count as no template, so callers
// need a single test.
bool hasTemplate(const engine::Component& c, const engine::TemplateRef& t) {
    return !t.empty() && c.context().assets && c.context().assets->hasTemplate(t.name);
}

void putOnLayer(engine::SceneObject& o, int layer) {
    o.setLayer(layer);
    for (std::size_t i = 0; i < o.childCount(); ++i) putOnLayer(*o.child(i), layer);
}

// Visits the object itself first and then its whole subtree.
void forEachButton(engine::SceneObject& o, const std::function<void(GUIItemButton&)>& fn) {
    if (auto* b = o.getComponent<GUIItemButton>()) fn(*b);
    for (std::size_t i = 0; i < o.childCount(); ++i) forEachButton(*o.child(i), fn);
}

}  // namespace

std::span<const char* const> enumNames(eScrollType) { return kScrollTypeNames; }

void ScrollerData::fields(engine::Fields& f) {
    f("_IndicatorTemplate", _IndicatorTemplate);
    f("_StartPosition", _StartPosition);
    f("_EndPosition", _EndPosition);
    f("_alignCenterAccordingToScreen", _alignCenterAccordingToScreen);
    f("_adjustSizeAccordingToScreen", _adjustSizeAccordingToScreen);
}

void PagingData::fields(engine::Fields& f) {
    f("_IndicatorTemplate", _IndicatorTemplate);
    f("_PositionDiff", _PositionDiff);
    f("_BasePosition", _BasePosition);
}

void ScrollAndPaging::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_ScrollData", _ScrollData);
    f("_PagingData", _PagingData);
    f("_ScrollType", _ScrollType);
    f("_Sensitivity", _Sensitivity);
    f("_InvertContol", _InvertContol);
    f("_pagingMode", _pagingMode);
    f("_bounceEffect", _bounceEffect);
    f("_ViewRect", _ViewRect);
    f("_Pages", _Pages);
    f("_Inertia", _Inertia);
    f("_CameraTemplate", _CameraTemplate);
    f("_alignViewRectAccordingToScreen", _alignViewRectAccordingToScreen);
    f("_ListLayer", _ListLayer);
    f("_Bounds", _Bounds);
    f("_AffectPageSize", _AffectPageSize);
}

void ScrollAndPaging::InitScroll() {
    Init();
    // At least one page, because the count is a divisor below and an upper limit when paging.
    if (_Pages < 1) _Pages = 1;
    const bool horizontal = _ScrollType == eScrollType::ScorllHorizontal;
    // Three pages give a width of 3 and height 0 for a horizontal list, the reverse for a vertical
    // one, and 3 by 3 for ScorllAll.
    auto setBounds = [&] {
        _Bounds.height = horizontal ? 0.f : static_cast<float>(_Pages);
        _Bounds.width = horizontal ? static_cast<float>(_Pages) : 0.f;
        if (_ScrollType == eScrollType::ScorllAll) _Bounds.width = static_cast<float>(_Pages);
    };
    // An indicator that already exists is kept, and the bounds are then left as they are.
    if (!_Delegate) {
        if (_pagingMode && hasTemplate(*this, _PagingData._IndicatorTemplate)) {
            engine::SceneObject& holder = scene().createObject("PagingDelegate");
            auto& dots = holder.addComponent<PagingDelegate>();
            dots._IndicatorTemplate = _PagingData._IndicatorTemplate;
            dots._PositionDiff = _PagingData._PositionDiff;
            dots._BasePosition = _PagingData._BasePosition;
            _Delegate = &holder;
            _pagingDelegate = &dots;
            dots.OnSetNumberOfPages(_Pages);
            dots.OnPageChanged(miCurPage);
            // Pages are whole units of the view: the root steps back by one page per page.
            setBounds();
            const float pages = static_cast<float>(_Pages);
            // One unit along the scrolled axis and 0 along the other: three horizontal pages give
            // {1, 0}. The zero keeps pagePosition() from shifting the list sideways.
            mPageSize = {_Bounds.width / pages, _Bounds.height / pages};
        } else if (!_pagingMode && hasTemplate(*this, _ScrollData._IndicatorTemplate)) {
            engine::SceneObject& holder = scene().createObject("ScrollDelegate");
            auto& knob = holder.addComponent<ScrollDelegate>();
            knob._IndicatorTemplate = _ScrollData._IndicatorTemplate;
            knob._StartPosition = _ScrollData._StartPosition;
            knob._EndPosition = _ScrollData._EndPosition;
            knob._alignCenterAccordingToScreen = _ScrollData._alignCenterAccordingToScreen;
            knob._adjustSizeAccordingToScreen = _ScrollData._adjustSizeAccordingToScreen;
            _Delegate = &holder;
            _scrollDelegate = &knob;
            setBounds();
            if (_AffectPageSize) {
                _Bounds.height = mPageSize.y + static_cast<float>(_Pages);
                _Bounds.width = mPageSize.x + static_cast<float>(_Pages);
            }
            _ScrollingIndicator = &holder;
        } else if (_ScrollType != eScrollType::ScorllNone) {
            engine::logLine("ScrollAndPaging: no indicator template on " + object().name() +
                            "; the list keeps its authored bounds");
        }
    }

    // The main camera is the fallback view; a camera made from the template replaces it below.
    mViewCamera = engine::Camera::main(scene());
    if (hasTemplate(*this, _CameraTemplate)) {
        engine::SceneObject& cam = scene().instantiate(_CameraTemplate);
        cameraObject = &cam;
        engine::Camera* camera = cam.getComponent<engine::Camera>();
        if (!camera) camera = &cam.addComponent<engine::Camera>();
        if (!cam.getComponent<engine::ScreenUILayer>()) cam.addComponent<engine::ScreenUILayer>();
        // The culling mask has one bit per layer, so only 0 to 31 are usable; layer 5 gives the
        // mask 32. Camera and list change together, otherwise the camera would not draw the list.
        // Any other value leaves both alone.
        if (_ListLayer >= 0 && _ListLayer < 32) {
            camera->setCullingMask(1 << _ListLayer);
            putOnLayer(object(), _ListLayer);
        }
        mViewCamera = camera;
        placeViewCamera();
    } else if (mViewCamera) {
        cameraObject = &mViewCamera->object();
    }
    // Buttons need the list's own camera to test the pointer against what it shows; with the main
    // camera they keep their setting.
    if (mViewCamera && cameraObject && cameraObject.get() != &engine::Camera::main(scene())->object())
        forEachButton(object(), [&](GUIItemButton& b) { b.setCamera(mViewCamera.get()); });
    mbScrollInitialised = true;
}

void ScrollAndPaging::placeViewCamera() {
    engine::Camera* cam = mViewCamera.get();
    // The main camera's rectangle is left alone, since it serves more than this list.
    if (!cam || !cameraObject || engine::Camera::main(scene()) == cam) return;
    engine::Rect r = _ViewRect;
    if (_alignViewRectAccordingToScreen) {
        // Worked out from _ViewRect on each call, so scaling does not build up and a resized
        // window is followed at the next update.
        const engine::Screen& s = context().screen;
        const AspectFit fit = aspectFit(static_cast<float>(s.width), static_cast<float>(s.height));
        r.x = alignedX(r.x, fit.x);
        r.width *= fit.x;
        r.y = alignedY(r.y, fit.y);
        r.height *= fit.y;
    }
    cam->setRect(r);
}

engine::SceneObject* ScrollAndPaging::pageIndicator() const {
    // The paging indicator comes first, then the scroll indicator; null when neither was made.
    return _pagingDelegate ? &_pagingDelegate->object() : _ScrollingIndicator.get();
}

void ScrollAndPaging::update() {
    GUIItemsManager::update();
    if (!mbScrollInitialised) return;
    // Placed before the drag is handled, because handleDrag() tests the pointer against this
    // camera's pixel rectangle.
    placeViewCamera();
    handleDrag();
    checkPercentageCompletion();
}

engine::Vec3 ScrollAndPaging::axisPoint(engine::Vec2 pointer) const {
    // Coordinates off the scroll axis become zero, so differences between two points carry no
    // movement along them. All points share the list's z, which cancels out in the same way.
    engine::Vec3 p{pointer.x, pointer.y, transform().position().z};
    switch (_ScrollType) {
    case eScrollType::ScorllHorizontal: p.y = 0.f; break;
    case eScrollType::ScorllVertical: p.x = 0.f; break;
    case eScrollType::ScorllNone: p.x = p.y = 0.f; break;
    case eScrollType::ScorllAll: break;
    }
    return p;
}

void ScrollAndPaging::handleDrag() {
    engine::Input* input = context().input;
    if (!input || !input->enabled()) return;
    const engine::Vec2 pointer = input->mousePosition();
    // inputDisabled is set while a snap runs, so a press during it does not start a drag.
    if (input->mouseButtonDown(0) && !inputDisabled) {
        const engine::Camera* cam = mViewCamera.get();
        // Only a press inside the view starts a drag; once started, it goes on when the pointer
        // leaves the view. Without a camera any position is accepted.
        if (!cam || cam->pixelRect().contains(pointer)) {
            stopAllAnimations();
            if (!mouseActive) {
                mouseActive = true;
                clickBasePosition = axisPoint(pointer);
                clickMovePosition = clickBasePosition;
                // This is the list's own position at the press, from which each later frame is
                // computed.
                cameraBasePos = transform().position();
                lastPointer_ = clickBasePosition;
                dragVelocity_ = engine::Vec3(0.f);
            }
        }
    }
    if (input->mouseButtonUp(0) && mouseActive) {
        clickMovePosition = axisPoint(pointer);
        mouseActive = false;
        // Lets dragged() still answer for the touch in the frame it lifts, after mouseActive has
        // been cleared.
        releasedAtFrame_ = time().frameCount();
        // With neither paging nor bounce the list stays where it is, as it was held inside the
        // bounds during the drag.
        if (_pagingMode) HandlePaging();
        else if (_bounceEffect) CheckBounds();
        return;
    }
    if (input->mouseButton(0) && mouseActive) {
        clickMovePosition = axisPoint(pointer);
        const float dt = static_cast<float>(time().delta());
        // Averages the old velocity with the newest sample, in pixels a second: 100 before and 10
        // pixels in 0.02 seconds (500) give 300. A zero time step is skipped because it is the
        // divisor.
        if (dt > 0.f) dragVelocity_ = 0.5f * dragVelocity_ + 0.5f * (clickMovePosition - lastPointer_) / dt;
        lastPointer_ = clickMovePosition;
        const float s = _InvertContol ? -1.f : 1.f;
        // Measured from the press and not from the last frame, so rounding does not add up. With
        // sensitivity 0.01, a pointer going from x 300 to 200 shifts the list by +1, or by -1 when
        // inverted.
        const engine::Vec3 moved = cameraBasePos + s * _Sensitivity * (clickBasePosition - clickMovePosition);
        // With bounce the list may leave its bounds while held; the release brings it back.
        if (_bounceEffect) transform().setPosition(moved);
        else CheckBoundEnforced(moved);
    }
}

bool ScrollAndPaging::dragged() const {
    // Only the touch under way (or the one lifting this frame) can have been a drag: between touches the list
    // takes taps again.
    if (!mouseActive && time().frameCount() != releasedAtFrame_) return false;
    // The points have their off-axis part removed, so a sideways slide on a vertical list still
    // counts as a tap.
    const engine::Vec3 d = clickBasePosition - clickMovePosition;
    return std::fabs(d.x) >= kPageTurnPixels || std::fabs(d.y) >= kPageTurnPixels;
}

bool ScrollAndPaging::acceptsTaps() const { return GUIItemsManager::acceptsTaps() && !dragged(); }

engine::Vec3 ScrollAndPaging::clampedToBounds(engine::Vec3 p) const {
    // The list travels towards negative x and positive y. With the origin at 0 and an extent of 3,
    // x stays in -3 to 0 and y in 0 to 3. The extents must not be negative, since std::clamp needs
    // its lower limit first.
    p.x = std::clamp(p.x, _Bounds.x - _Bounds.width, _Bounds.x);
    p.y = std::clamp(p.y, _Bounds.y, _Bounds.y + _Bounds.height);
    return p;
}

void ScrollAndPaging::CheckBounds() {
    const engine::Vec3 at = transform().position();
    const engine::Vec3 inside = clampedToBounds(at);
    // A list already inside is left alone, so no snap starts and input stays on.
    if (!engine::samePosition(at, inside)) moveToPosition(inside);
}

void ScrollAndPaging::CheckBoundEnforced(engine::Vec3 requiredPos) { transform().setPosition(clampedToBounds(requiredPos)); }

void ScrollAndPaging::HandlePaging() {
    if (_ScrollType == eScrollType::ScorllHorizontal) {
        const float d = clickBasePosition.x - clickMovePosition.x;
        // Each pass changes miCurPage and replaces the snap of the pass before, so only the last
        // one plays: two turns from page 1 give one movement to page 3. Direction -1 is passed
        // because horizontal pages lie towards negative x.
        for (int i = 0, n = pagesToTurn(d); i < n; ++i) {
            if (d < 0 && std::fabs(d) >= kPageTurnPixels) movePagePrevious(-1);
            else if (d > 0 && std::fabs(d) >= kPageTurnPixels) movePageNext(-1);
            else moveSamePage(-1);
        }
    } else {
        // ScorllAll also comes here and pages along y. Direction 1 matches pages that lie towards
        // positive y, and the signs of d are the reverse of the horizontal case.
        const float d = clickBasePosition.y - clickMovePosition.y;
        for (int i = 0, n = pagesToTurn(d); i < n; ++i) {
            if (d > 0 && std::fabs(d) >= kPageTurnPixels) movePagePrevious(1);
            else if (d < 0 && std::fabs(d) >= kPageTurnPixels) movePageNext(1);
            else moveSamePage(1);
        }
    }
}

int ScrollAndPaging::pagesToTurn(float dragPixels) const {
    // A short drag also returns 1, so that HandlePaging() runs once and moves back to the same
    // page.
    if (!_Inertia || std::fabs(dragPixels) < kPageTurnPixels) return 1;
    const float page = _ScrollType == eScrollType::ScorllHorizontal ? mPageSize.x : mPageSize.y;
    // Guards the division below; without a page size or sensitivity, pixels cannot be converted to
    // pages.
    if (page <= 0.f || _Sensitivity <= 0.f) return 1;
    // The flick's speed along the drag (only when it still moves the same way) carries the list on.
    const float v = -(_ScrollType == eScrollType::ScorllHorizontal ? dragVelocity_.x : dragVelocity_.y);
    const float carried = (dragPixels > 0) == (v > 0) ? v * kInertiaSeconds : 0.f;
    // Pixels to pages: a drag of 100 with 80 carried on, at sensitivity 0.01 and page size 1,
    // gives 1.8 and rounds to 2.
    const float units = std::fabs(dragPixels + carried) * _Sensitivity / page;
    // The inner max keeps the upper limit at 1 for a single page, where _Pages - 1 would be 0 and
    // below the lower limit.
    return std::clamp(static_cast<int>(std::lround(units)), 1, std::max(1, _Pages - 1));
}

engine::Vec3 ScrollAndPaging::pagePosition(int page, int direction) const {
    // Page 1 sits at the bounds' origin. Page 3 with direction -1 and page size {1, 0} lies 2
    // units towards negative x, with y unchanged.
    const float k = static_cast<float>((page - 1) * direction);
    return {_Bounds.x + mPageSize.x * k, _Bounds.y + mPageSize.y * k, transform().position().z};
}

void ScrollAndPaging::movePageNext(int direction) {
    // On the last page there is nothing to turn to, so the dragged list returns to its place and
    // the dots are not told.
    if (miCurPage >= _Pages) {
        moveSamePage(direction);
        return;
    }
    miCurPage += 1;
    moveToPosition(pagePosition(miCurPage, direction));
    if (PagingDelegate* dots = _pagingDelegate.get()) dots->OnPageChanged(miCurPage);
}

void ScrollAndPaging::movePagePrevious(int direction) {
    if (miCurPage <= 1) {
        moveSamePage(direction);
        return;
    }
    // Changed before the position is computed, as both the target and the dots use the new page.
    miCurPage -= 1;
    moveToPosition(pagePosition(miCurPage, direction));
    if (PagingDelegate* dots = _pagingDelegate.get()) dots->OnPageChanged(miCurPage);
}

void ScrollAndPaging::moveSamePage(int direction) { moveToPosition(pagePosition(miCurPage, direction)); }

void ScrollAndPaging::moveToPosition(engine::Vec3 p) {
    // Ends a running snap first, so two never move the list at once. It also turns input back on,
    // which the early return below relies on.
    stopAllAnimations();
    const engine::Vec3 at = transform().position();
    const float distance = glm::length(engine::Vec2{p.x - at.x, p.y - at.y});
    if (distance <= 0.f) return;
    inputDisabled = true;
    // Dividing by the speed makes the duration grow with the distance. The callback captures this,
    // which is why onDestroy() destroys the snap's object.
    animationGameObj = &startScrollSnap(*this, object(), {p.x, p.y}, distance / kSnapSpeed, [this] { callBackAfterMoveTo(); });
}

void ScrollAndPaging::callBackAfterMoveTo() {
    destroyAndForget(scene(), animationGameObj);
    inputDisabled = false;
}

void ScrollAndPaging::stopAllAnimations() {
    // Cancels a snap wherever it has got to; the list keeps its present position.
    destroyAndForget(scene(), animationGameObj);
    inputDisabled = false;
}

void ScrollAndPaging::checkPercentageCompletion() {
    const engine::Vec3 at = transform().position();
    percentageDisplacement = {at.x - _Bounds.x, at.y - _Bounds.y, 0.f};
    // Negated because x runs negative: at -1 with a width of 2 the result is 0.5. An axis without
    // extent reports 0 instead of dividing by zero, and a list pulled past its bounds gives values
    // outside 0 to 1.
    const float fx = _Bounds.width != 0.f ? -percentageDisplacement.x / _Bounds.width : 0.f;
    const float fy = _Bounds.height != 0.f ? percentageDisplacement.y / _Bounds.height : 0.f;
    ScrollDelegate* knob = _scrollDelegate.get();
    if (!knob) return;
    // The indicator takes a single fraction, so with ScorllAll or ScorllNone it is not updated.
    if (_ScrollType == eScrollType::ScorllHorizontal) knob->OnScrollPercentage(fx);
    else if (_ScrollType == eScrollType::ScorllVertical) knob->OnScrollPercentage(fy);
}

void ScrollAndPaging::onDestroy() {
    destroyAndForget(scene(), animationGameObj);
    // The indicator's holder was created as an object of its own in the scene, so it has to be
    // destroyed here explicitly.
    destroyAndForget(scene(), _Delegate);
    // Only the copy made from the template: the main camera stays.
    if (cameraObject && hasTemplate(*this, _CameraTemplate)) destroyAndForget(scene(), cameraObject);
}

}  // namespace game
