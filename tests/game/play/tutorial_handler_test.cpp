// The swipe tutorial's hand: created over the first level collectable of a tutorial level only while the
// tutorial is on, it slides from its start towards the collectable on screen and starts again, hides while a
// screen stands in front of play, and goes when the collectable goes or the player makes the first swipe.
#include "../streets/bonus/bonus_fixture.h"

#include "engine/render/camera.h"
#include "engine/ui/screen_image.h"
#include "game/gui/gui_items_manager.h"
#include "game/play/tutorial_handler.h"

using namespace game;
using bonus_test::BonusMatch;
using bonus_test::kFrame;

namespace {

class Tutorial : public BonusMatch {
protected:
    void SetUp() override {
        BonusMatch::SetUp();
        rt->context().screen.width = 960;
        rt->context().screen.height = 640;
        auto& cam = scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({-3.4f, 1.6f, -3.2f});
        cam.transform().setEulerAngles({8, 0, 0});
        cam.addComponent<engine::Camera>();
        levels->_CurrentLevelDetails._CreateTutorial = true;  // level 1 teaches the swipe
        run(kFrame);
    }
    engine::SceneObject* levelBonus(engine::Vec3 at) {
        auto& spot = scene().createObject("Spot");
        spot.transform().setPosition(at);
        return creator->createBonusForLevel(spot.transform(), BONUSAMOUNTTYPE::_500score, 6);
    }
    std::vector<TutorialHandler*> hands() {
        std::vector<TutorialHandler*> out;
        for (TutorialHandler* h : scene().findComponents<TutorialHandler>())
            if (!h->object().destroyRequested()) out.push_back(h);
        return out;
    }
};

TEST_F(Tutorial, TheHandPointsAtTheFirstCollectableOnlyAndGoesWithIt) {
    ASSERT_TRUE(gm->_IsTutorialEnabled);
    engine::SceneObject* first = levelBonus({-2, 7, 24});
    ASSERT_TRUE(first);
    levelBonus({4, 7, 24});
    run(kFrame);
    auto h = hands();
    ASSERT_EQ(h.size(), 1u) << "only the first collectable gets the hand";
    TutorialHandler* hand = h[0];
    EXPECT_TRUE(gm->_IsTutorialCreated);
    EXPECT_EQ(hand->tTargetTransform.get(), &BonusObjectHandler::of(*first)->object());
    // Scaled from the 480 x 320 design to 960 x 640.
    EXPECT_FLOAT_EQ(hand->mInitialRectPosition.x, hand->_HandRect.x * 2);
    EXPECT_FLOAT_EQ(hand->mInitialRectPosition.y, hand->_HandRect.y * 2);
    engine::Camera* cam = engine::Camera::main(scene());
    const engine::Vec3 s = cam->worldToScreenPoint(BonusObjectHandler::of(*first)->transform().position());
    EXPECT_NEAR(hand->mTargetRectPosition.x, s.x, 1.f);
    EXPECT_NEAR(hand->mTargetRectPosition.y, 640.f - s.y, 1.f);
    EXPECT_TRUE(hand->mRectMovementHor) << "the collectable is above the start: driven by y";

    // It travels towards the collectable along the straight line, then starts again.
    const engine::Vec2 from = hand->mInitialRectPosition, to = hand->mTargetRectPosition;
    run(0.2);
    engine::Rect r = hand->handRect();
    EXPECT_LT(r.y, from.y);
    const float t = (r.y - from.y) / (to.y - from.y);
    EXPECT_NEAR(r.x, from.x + (to.x - from.x) * t, 0.5f);
    auto* image = hand->object().getComponent<engine::ScreenImage>();
    EXPECT_NEAR(image->pixelInset().y + image->pixelInset().height, 640.f - r.y, 0.5f) << "fingertip at the rectangle";
    float lowest = 1e9f;
    bool restarted = false;
    for (int i = 0; i < 300 && !restarted; ++i) {
        run(kFrame);
        lowest = std::min(lowest, hand->handRect().y);
        restarted = hand->handRect().y > lowest + 1.f;
    }
    EXPECT_TRUE(restarted);
    EXPECT_NEAR(lowest, to.y, hand->_SwipingSpeed * 0.02f + 0.5f);

    // The first accepted swipe ends the tutorial: the hand goes at once, and no new one comes.
    gm->_IsTutorialEnabled = false;
    engine::Ref<engine::SceneObject> handObject = &hand->object();
    run(0.1);
    EXPECT_FALSE(handObject) << "the hand does not outstay the swipe it teaches";
    EXPECT_FALSE(gm->_IsTutorialCreated);
    levelBonus({-2, 4, 24});
    run(kFrame);
    EXPECT_TRUE(hands().empty());
}

TEST_F(Tutorial, TheHandGoesWithItsCollectable) {
    engine::SceneObject* first = levelBonus({-2, 7, 24});
    run(kFrame);
    ASSERT_EQ(hands().size(), 1u);
    engine::Ref<engine::SceneObject> handObject = &hands()[0]->object();
    BonusObjectHandler::of(*first)->Replay();
    run(0.1);
    EXPECT_FALSE(handObject);
    EXPECT_FALSE(gm->_IsTutorialCreated);
}

// Only the levels that teach show the hand: not a level whose record does not ask for the tutorial (an India
// level played first after a launch), nor the time game.
TEST_F(Tutorial, OnlyATutorialLevelGetsTheHand) {
    struct Case {
        const char* what;
        bool tutorialLevel;
        GAMEMODE mode;
    };
    for (const Case& c : {Case{"a level without the tutorial", false, GAMEMODE::LEVELBASED},
                          Case{"the time game", true, GAMEMODE::TIMEBASED}}) {
        levels->_CurrentLevelDetails._CreateTutorial = c.tutorialLevel;
        gm->_GAMEMODE = c.mode;
        ASSERT_TRUE(gm->_IsTutorialEnabled);
        levelBonus({-2, 7, 24});
        run(kFrame);
        EXPECT_TRUE(hands().empty()) << c.what;
        EXPECT_FALSE(gm->_IsTutorialCreated) << c.what;
    }
}

// A pop-up (the pause screen, the objective) stands in front of play: the hand waits behind it, unseen, and
// shows again once the pop-up has gone.
TEST_F(Tutorial, TheHandHidesWhileAScreenIsInFront) {
    levelBonus({-2, 7, 24});
    run(kFrame);
    ASSERT_EQ(hands().size(), 1u);
    TutorialHandler* hand = hands()[0];
    EXPECT_TRUE(hand->shown());
    auto& popUp = scene().createObject("PauseScreen(Clone)");
    scene().createObject("ResumeButton", &popUp);
    popUp.addComponent<GUIItemsManager>();
    run(0.1);
    EXPECT_FALSE(hand->shown()) << "never drawn over a pop-up";
    scene().destroy(popUp);
    run(0.1);
    EXPECT_TRUE(hand->shown()) << "back once play is in front again";
}

TEST_F(Tutorial, ACollectableFarBelowTheStartIsReachedByX) {
    auto& hand = scene().instantiate("TutorialHand");
    auto* h = hand.getComponent<TutorialHandler>();
    h->_HandRect = {100, 20, 40, 50};  // near the top of the screen
    auto& spot = scene().createObject("Low");
    spot.transform().setPosition({-3.4f, -0.5f, 6});  // low in front of the camera
    h->setTarget(spot.transform());
    EXPECT_GT(h->mTargetRectPosition.y - h->mInitialRectPosition.y, h->mMinYDiff * h->fheightFactor);
    EXPECT_FALSE(h->mRectMovementHor);
    run(0.1);
    const engine::Rect r = h->handRect();
    const engine::Vec2 from = h->mInitialRectPosition, to = h->mTargetRectPosition;
    EXPECT_NEAR(std::fabs(r.x - from.x), h->_SwipingSpeed * 0.1f, h->_SwipingSpeed * 0.03f) << "x is driven";
    const float t = (r.x - from.x) / (to.x - from.x);
    EXPECT_NEAR(r.y, from.y + (to.y - from.y) * t, 0.5f) << "y follows the line";
}

}  // namespace
