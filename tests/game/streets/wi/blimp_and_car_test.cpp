// The West Indies blimp and car as the bonus creator brings them: the blimp circles, each hit scores more and
// its labels count the hits, and it leaves after its time booking the next one; the car drives past with its
// wheels turning, scores once per contact, and after its life books the next car.
#include <gtest/gtest.h>

#include "../street_fixture.h"
#include "engine/render/text_mesh.h"
#include "game/streets/wi/balloon_handler.h"
#include "game/streets/wi/car_handler.h"

using namespace game;
using street_test::StreetMatch;

namespace {

const char* kBalloonHit = "April 1-Cricket sfx- south africa- zorvik ballon hit";
const char* kCarHit = "April- 2-sound effect-ball hit on car";
const char* kDrive = "April 3- sfx-south africa- car moving through road";

class BlimpAndCar : public StreetMatch {};

TEST_F(BlimpAndCar, TheBlimpCirclesScoresMoreWithEachHitAndLeavesForTheNextOne) {
    creator->createBallonDummy(0);
    run(0.05);
    engine::SceneObject* blimp = scene().find("WIBlimp");
    ASSERT_TRUE(blimp) << "the creator's balloon template";
    auto* parent = blimp->getComponent<BalloonHandler>();
    auto* balloon = blimp->findDeep("Balloon")->getComponent<BalloonHandler>();
    ASSERT_TRUE(parent && balloon);
    const engine::Vec3 was = balloon->transform().position();
    run(1.0);
    EXPECT_GT(glm::distance(was, balloon->transform().position()), 0.5f) << "circling over the street";
    EXPECT_NEAR(balloon->transform().position().y, was.y, 1e-3f);

    // Three balls in a row: each one once, for 2x, 3x, 4x its value.
    const int value = balloon->scoreToBeAdded;
    for (int i = 1; i <= 3; ++i) {
        // From below, straight up into the envelope.
        engine::Ref<engine::SceneObject> b = &ball(balloon->transform().position() - engine::Vec3{0, 6, 0}, {0, 30, 0});
        run(0.3);
        EXPECT_FALSE(b);
        EXPECT_EQ(gm->BlimphitStatus(), i);
        EXPECT_EQ(balloon->_scoreMulTiplier, i + 1);
    }
    EXPECT_EQ(gm->scoreStatus(), value * (2 + 3 + 4));
    EXPECT_EQ(heard(kBalloonHit), 3);
    EXPECT_EQ(blimp->findDeep("MultiplierCounter")->getComponent<engine::TextMesh>()->text(), "3");
    EXPECT_EQ(blimp->findDeep("MultiplierCounter1")->getComponent<engine::TextMesh>()->text(), "3");
    balloon->CollidedThis(balloon->transform(), balloon->transform().position(), POWERUPTYPE::BOMB);
    balloon->CollidedThis(balloon->transform(), balloon->transform().position(), POWERUPTYPE::NOTHING);
    EXPECT_EQ(gm->BlimphitStatus(), 4) << "a blast and a contact in one step are one hit";

    // Its time over the street ends; the next blimp is booked 7 to 9 s later.
    engine::Ref<engine::SceneObject> gone = blimp;
    run(parent->_iDestroyingTime);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(creator->BalloonTimer.isTimerRunning);
    EXPECT_GE(creator->BalloonTimer.mTimerNeeded, 7.f);
    EXPECT_LE(creator->BalloonTimer.mTimerNeeded, 9.f);
    run(creator->BalloonTimer.mTimerNeeded + 0.1);
    EXPECT_TRUE(scene().find("WIBlimp"));

    // The end of the round takes it away.
    EventManager::GameOverTrigger();
    run(0.05);
    EXPECT_FALSE(scene().find("WIBlimp"));
}

TEST_F(BlimpAndCar, TheCarDrivesPastScoresOncePerContactAndBooksTheNext) {
    creator->createcar();
    run(0.02);
    engine::SceneObject* car = scene().find("WICar");
    ASSERT_TRUE(car);
    auto* handler = car->getComponent<CarHandler>();
    EXPECT_EQ(heard(kDrive), 1);
    const engine::Vec3 start = car->transform().position();
    const engine::Quat wheel = car->findDeep("Low_Camaro_tyre1")->transform().localRotation();
    run(1.0);
    const engine::Vec3 moved = car->transform().position() - start;
    EXPECT_NEAR(glm::length(moved), handler->_fSpeedToMove * 1.0f, handler->_fSpeedToMove * 0.05f);
    EXPECT_GT(glm::dot(glm::normalize(moved), car->transform().forward()), 0.999f) << "along its own forward";
    EXPECT_NE(car->findDeep("Low_Camaro_tyre1")->transform().localRotation(), wheel) << "the wheels turn";

    engine::Ref<engine::SceneObject> b = &ball(car->transform().position() + engine::Vec3{0, 0.8f, -4}, {0, 0, 30});
    run(0.3);
    EXPECT_FALSE(b);
    EXPECT_EQ(gm->CarhitStatus(), 1);
    EXPECT_EQ(gm->scoreStatus(), handler->scoreToBeAdded);
    EXPECT_EQ(heard(kCarHit), 1);

    engine::Ref<engine::SceneObject> gone = car;
    run(handler->_CarLifeTimeValue);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(creator->CarTimer.isTimerRunning);
    EXPECT_GE(creator->CarTimer.mTimerNeeded, 7.f);
    EXPECT_LE(creator->CarTimer.mTimerNeeded, 9.f);
}

}  // namespace
