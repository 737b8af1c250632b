// Lists that scroll and page: drags move the whole screen root, releases snap to pages or spring back into
// the bounds, page dots follow the page, and taps on the list's buttons go through its own camera.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "game/gui/c_scroller_scr.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/paging_delegate.h"
#include "game/gui/scroll_and_paging.h"
#include "game/gui/scroll_delegate.h"
#include "game/gui/scroll_menu_item_manager.h"
#include "game/gui/screen_manager.h"
#include "gui_test_fixture.h"

namespace game::test {
namespace {

// Builds small lists in a test scene, feeds them simulated touches frame by frame and checks where
// the root, the dots and the knob end up. makeList sets up a list and keeps it in `list`; drag
// then plays a press, its moves and the release, and most tests run further frames so that the
// snap or spring can finish before they read rootX or rootY. Tests that build their own objects
// leave `list` null, so they must not use rootX or rootY.
struct ScrollList : GuiFixture {
    ScrollAndPaging* list = nullptr;

    /// A root with one image item per page; paging horizontally unless told otherwise.
    ScrollAndPaging& makeList(int pages, bool paging = true, eScrollType type = eScrollType::ScorllHorizontal) {
        engine::SceneObject& root = rt.scene().createObject("TestList");
        for (int i = 0; i < pages; ++i) {
            engine::SceneObject& item = rt.scene().createObject("Item" + std::to_string(i + 1), &root);
            // Items stand one unit apart: for three pages at x = 0.5, 1.5 and 2.5. Turning a page
            // therefore means moving the root by one unit.
            item.transform().setLocalPosition({0.5f + static_cast<float>(i), 0.5f, 1.f});
            auto& img = item.addComponent<engine::ScreenImage>();
            img.setPixelInset({-40, -40, 80, 80});
        }
        // The items are made first so that the root already has its children when the list joins
        // it.
        list = &root.addComponent<ScrollAndPaging>();
        list->_ScrollType = type;
        list->_Pages = pages;
        list->_pagingMode = paging;
        // Units per pixel: a drag of 100 px is worth one unit, which is one page.
        list->_Sensitivity = 0.01f;
        list->_PagingData._IndicatorTemplate = {"PageDot"};
        list->_PagingData._PositionDiff = {0.05f, 0.f, 0.f};
        list->_PagingData._BasePosition = {0.5f, 0.1f, 5.f};
        list->_ScrollData._IndicatorTemplate = {"ScrollKnob"};
        list->_ScrollData._StartPosition = {0.9f, 0.8f, 5.f};
        list->_ScrollData._EndPosition = {0.9f, 0.2f, 5.f};
        // This frame must come after the fields are set, because tests read values such as _Bounds
        // and mPageSize straight after makeList.
        frames(1);
        return *list;
    }
    /// Press at `from`, move in `steps` frames to `to`, release there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        // The press gets a frame of its own, so the list sees the touch at `from` before it sees
        // any movement.
        rt.input().pressTouch(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The last step has the fraction 1 and lands exactly on `to`, so the release adds no
            // movement. A 9 px drag in four steps moves 2.25 px a frame.
            rt.input().moveTouch(0, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        rt.input().releaseTouch(0, to);
        frames(1);
    }
    float rootX() const { return list->transform().position().x; }
    float rootY() const { return list->transform().position().y; }
};

TEST_F(ScrollList, APageTurnsFromTenPixelsOfDragAndSnapsBackBelow) {
    makeList(3);
    EXPECT_FLOAT_EQ(list->_Bounds.width, 3.f);
    EXPECT_FLOAT_EQ(list->mPageSize.x, 1.f);
    drag({500, 300}, {491, 300});  // 9 px to the left
    // Time for the snap to finish; the page number and the root's position are only compared once
    // the root is at rest.
    frames(30);
    EXPECT_EQ(list->miCurPage, 1);
    EXPECT_NEAR(rootX(), 0.f, 1e-5);
    drag({500, 300}, {490, 300});  // 10 px
    frames(30);
    EXPECT_EQ(list->miCurPage, 2);
    EXPECT_NEAR(rootX(), -1.f, 1e-5);
    drag({400, 300}, {450, 300});  // back to the right
    frames(30);
    EXPECT_EQ(list->miCurPage, 1);
    EXPECT_NEAR(rootX(), 0.f, 1e-5);
}

TEST_F(ScrollList, OnTheLastPageAForwardDragSnapsBack) {
    makeList(2);
    drag({500, 300}, {400, 300});
    frames(30);
    ASSERT_EQ(list->miCurPage, 2);
    // 200 px are worth two units, but there is no third page, so the root must come back to -1,
    // where page 2 stands.
    drag({500, 300}, {300, 300});
    frames(30);
    EXPECT_EQ(list->miCurPage, 2);
    EXPECT_NEAR(rootX(), -1.f, 1e-5);
}

TEST_F(ScrollList, VerticalPagesMoveTheRootUp) {
    makeList(3, true, eScrollType::ScorllVertical);
    EXPECT_FLOAT_EQ(list->_Bounds.height, 3.f);
    drag({500, 300}, {500, 340});  // finger up: the next page comes up from below
    frames(30);
    EXPECT_EQ(list->miCurPage, 2);
    EXPECT_NEAR(rootY(), 1.f, 1e-5);
}

TEST_F(ScrollList, PageDotsCentreOnTheBaseAndLightTheCurrentPage) {
    PagingDelegate dots;
    dots._BasePosition = {0.5f, 0.1f, 0.f};
    dots._PositionDiff = {0.1f, 0.f, 0.f};
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        const float first = n == 4 ? 0.3f : 0.4f;  // base - 2d for four, base - d for three
        // Three dots stand at 0.4, 0.5 and 0.6, four at 0.3, 0.4, 0.5 and 0.6, so the base falls
        // on the second dot of three and on the third of four.
        for (int i = 0; i < n; ++i) EXPECT_NEAR(dots.dotPosition(i, n).x, first + 0.1f * static_cast<float>(i), 1e-6);
    }
    makeList(4);
    auto* holder = rt.scene().find("PagingDelegate");
    ASSERT_NE(holder, nullptr);
    PagingDelegate* live = holder->getComponent<PagingDelegate>();
    ASSERT_EQ(live->_IndicatorArray.size(), 4u);
    // The current page's dot is told by its higher alpha. Dots count from 0 and pages from 1, so
    // page 2 is tint(1).
    auto tint = [&](int i) { return live->_IndicatorArray[i]->getComponent<engine::ScreenImage>()->color().a; };
    EXPECT_GT(tint(0), tint(1));
    // No further frames are run here: the dots must have changed by the frame of the release,
    // without waiting for the snap to end.
    drag({500, 300}, {400, 300});
    EXPECT_GT(tint(1), tint(0));
    EXPECT_EQ(tint(0), tint(2));
    live->OnPageChanged(9);  // outside the row: the tints stay
    EXPECT_GT(tint(1), tint(0));
}

TEST_F(ScrollList, ASnapTakesDistanceOverThirtySecondsAndIgnoresPressesMeanwhile) {
    makeList(3);
    list->moveToPosition({-0.6f, 0.f, 0.f});  // 0.6 units: 0.02 s
    // Input is blocked as soon as moveToPosition returns, before any frame has run, so a press in
    // the very next frame is already ignored.
    EXPECT_TRUE(list->inputDisabled);
    rt.input().pressTouch(0, {300, 300});
    frames(1);
    EXPECT_FALSE(list->mouseActive);  // the snap is still running
    frames(2);
    EXPECT_NEAR(rootX(), -0.6f, 1e-5);
    EXPECT_FALSE(list->inputDisabled);
    // The helper object that runs the snap must be gone once the root has arrived.
    EXPECT_EQ(rt.scene().find("ScrollAnimation"), nullptr);
    rt.input().releaseTouch(0, {300, 300});
    frames(1);
}

TEST_F(ScrollList, WithoutBounceTheRootStaysInsideTheBoundsWhileDragging) {
    makeList(2, false);
    list->_bounceEffect = false;
    rt.input().pressTouch(0, {500, 300});
    frames(1);
    // At 0.01 units per pixel these points lie 1 and 3 units right of the press, then 2, 4 and 4.9
    // units left of it, enough to push the root past both ends of its range from 0 to -2.
    for (float x : {600.f, 800.f, 300.f, 100.f, 10.f}) {
        rt.input().moveTouch(0, {x, 300});
        frames(1);
        EXPECT_LE(rootX(), 0.f);
        EXPECT_GE(rootX(), -2.f);
    }
    rt.input().releaseTouch(0, {10, 300});
    frames(1);
}

TEST_F(ScrollList, ScrollModeSpringsBackAndMovesItsKnob) {
    makeList(2, false, eScrollType::ScorllVertical);
    ASSERT_NE(list->_ScrollingIndicator.get(), nullptr);
    frames(1);  // the knob is made when its holder starts
    auto* knob = list->_scrollDelegate->mIndicator.get();
    ASSERT_NE(knob, nullptr);
    // Kept before the first drag, as the knob's resting height to compare with after both drags.
    const float top = knob->transform().position().y;
    drag({500, 300}, {500, 200});  // one unit: half way
    EXPECT_NEAR(rootY(), 1.f, 1e-5);
    EXPECT_LT(knob->transform().position().y, top);
    // 300 px are worth three units while the root is only one unit from its start, so the drag
    // overshoots and the list has to spring back.
    drag({500, 300}, {500, 600});  // far past the start
    frames(60);
    EXPECT_NEAR(rootY(), 0.f, 1e-5);  // sprung back to the first position
    EXPECT_NEAR(knob->transform().position().y, top, 1e-5);
}

TEST_F(ScrollList, ButtonsAreHitThroughTheListCamera) {
    engine::SceneObject& root = rt.scene().createObject("CameraList");
    engine::SceneObject& button = rt.scene().createObject("Level1Button", &root);
    button.transform().setLocalPosition({0.5f, 0.5f, 1.f});
    button.addComponent<engine::ScreenImage>().setPixelInset({-20, -20, 40, 40});
    auto& b = button.addComponent<GUIItemButton>();
    // Presses and releases at one point and tells whether the button was down in between. The
    // release comes in every case, so one probe leaves no touch behind for the next.
    auto pressed = [&](engine::Vec2 p) {
        rt.input().pressTouch(0, p);
        frames(1);
        const bool down = b.mbMouseClicked;
        rt.input().releaseTouch(0, p);
        frames(1);
        return down;
    };
    auto& l = root.addComponent<ScrollAndPaging>();
    l._CameraTemplate = {"ListCamera"};
    l._ViewRect = {0.5f, 0.f, 0.5f, 1.f};  // the right half of a 4:3 screen
    l._ScrollType = eScrollType::ScorllNone;
    // The camera is made from its template during these frames, so mViewCamera is only read after
    // them.
    frames(2);
    ASSERT_NE(l.mViewCamera.get(), nullptr);
    // The view starts at half the screen's width: 0.5 * 1024 = 512.
    EXPECT_EQ(l.mViewCamera->pixelRect().x, 512.f);
    EXPECT_EQ(button.layer(), l._ListLayer);
    // The button sits at 0.5 of the list's own view, which is 512 + 0.5 * 512 = 768 on the screen.
    // Hit through a full-screen camera it would be at 512, the point that the next check expects
    // to miss.
    EXPECT_TRUE(pressed({768, 384}));   // the middle of the right half
    EXPECT_FALSE(pressed({512, 384}));  // the middle of the screen is the list's left edge: nothing there
    // The camera is a separate object in the scene, so it has to be removed along with the list.
    rt.scene().destroy(root);
    frames(1);
    EXPECT_EQ(rt.scene().find("ListCamera(Clone)"), nullptr);
}

TEST_F(ScrollList, TheDragScrollerSpringsItsTargetBackIntoItsBounds) {
    engine::SceneObject& target = rt.scene().createObject("Picture");
    auto& s = target.addComponent<CScrollerScr>();
    s._ScrollType = eScrollType::ScorllHorizontal;
    s._Sensitivity = 0.01f;
    s._Bounds = {0.f, 0.f, 1.f, 0.f};
    frames(1);
    rt.input().pressTouch(0, {500, 300});
    frames(1);
    // 200 px to the right at 0.01 move the target by -2: this scroller goes against the finger.
    rt.input().moveTouch(0, {700, 300});
    frames(1);
    EXPECT_NEAR(target.transform().position().x, -2.f, 1e-5);  // never clamped while held
    rt.input().releaseTouch(0, {700, 300});
    // Once let go, the target returns to 0, the nearer end of its bounds.
    frames(70);
    EXPECT_NEAR(target.transform().position().x, 0.f, 1e-5);
}

TEST_F(ScrollList, ATryOutListOnlyLogsItsTaps) {
    engine::LogCapture log;
    engine::SceneObject& root = rt.scene().createObject("TryList");
    engine::SceneObject& button = rt.scene().createObject("Row1", &root);
    button.transform().setLocalPosition({0.5f, 0.5f, 1.f});
    button.addComponent<engine::ScreenImage>().setPixelInset({-40, -40, 80, 80});
    auto& b = button.addComponent<GUIItemButton>();
    auto& l = root.addComponent<ScrollMenuItemManager>();
    auto& slot = rt.scene().createObject("Slot").addComponent<ScreenManager>();
    slot._LoadDefault = false;
    frames(1);
    l._screenManager = &slot;
    // The state is set by hand and the event called directly, so this test depends on neither
    // touches nor the list's opening.
    l.setState(eGUI_ITEMS_MANAGER_STATE::Settled);
    l.OnSelectedEvent(&b);
    EXPECT_TRUE(log.contains("------- IN derived Class.. GUI item selected : Row1"));
}

}  // namespace
}  // namespace game::test
