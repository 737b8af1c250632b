// The time mode's street list: every street shows the time the player will have, and a tap on one chooses it
// and brings up the time game's HUD.
#include "screens_fixture.h"

namespace {

class StreetList : public screens_test::Screens {};

TEST_F(StreetList, ATapChoosesTheStreetAndTheClockComesUp) {
    build(0, false, [&] {
        rt->context().options.screen = "TimeModeScrollScreenSlot";
        gm->_GAMEMODE = game::GAMEMODE::TIMEBASED;
        gm->_TimeModeController.TotalTimeAvailable = 75.5f;
    });
    run(1.5);
    for (const char* t : {"TimeText1", "TimeText2", "TimeText3"}) EXPECT_EQ(textOf(t), "75.5") << t;
    tap("WestIndiesButton");
    run(1);
    EXPECT_EQ(gm->_eCOUNTRY, game::COUNTRY::WI);
    EXPECT_TRUE(waitFor("TimeAttackHUDScreen"));
}

}  // namespace
