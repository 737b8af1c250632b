// The timer's diagnostics display: the current time, the saved time and the totals passed, and its reset switch.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/ui/screen_text.h"
#include "game/rewards/application_timer.h"
#include "game/rewards/ttf_timer.h"

using namespace game;

// Drives the diagnostics display from a hand-set clock and reads the three texts back after a
// frame. The installed clock reads a local variable, so assigning that variable moves the time.
// The clock must be installed before the saved time is reset, because 9:05:07 on 2 March becomes
// the saved time.
TEST(TTFTimer, ShowsTheClockTheSavedTimeAndTheTotalsAndResetsOnce) {
    CivilTime clock{2026, 3, 2, 9, 5, 7};
    ApplicationTimer::setClock([&clock] { return clock; });
    engine::Runtime rt{engine::RuntimeConfig{}};
    ApplicationTimer::resetSavedTimer(rt.store());
    auto& o = rt.scene().createObject("Diagnostics");
    auto* t = &o.addComponent<TTF_Timer>();
    auto text = [&](const char* name) {
        auto& child = rt.scene().createObject(name);
        child.addComponent<engine::ScreenText>();
        return &child;
    };
    t->mCurrentDateTimeText = text("Now");
    t->mSavedDateTimeText = text("Saved");
    t->mDateTimePassedText = text("Passed");
    clock = {2026, 3, 3, 10, 5, 8};  // a day, an hour and a second later
    rt.frame(1.0 / 60);
    auto shown = [](engine::SceneObject* o) { return o->getComponent<engine::ScreenText>()->text(); };
    EXPECT_EQ(shown(t->mCurrentDateTimeText.get()), "3/3/2026 : 10-5-8");
    EXPECT_EQ(shown(t->mSavedDateTimeText.get()), "2/3/2026 : 9-5-7");
    // The second half holds whole totals, not remainders: 25 hours, 25 * 60 = 1500 minutes, 1500 *
    // 60 + 1 = 90001 seconds.
    EXPECT_EQ(shown(t->mDateTimePassedText.get()), "1/0/0 : 25-1500-90001");
    t->resetTimer = true;
    rt.frame(1.0 / 60);
    EXPECT_FALSE(t->resetTimer);
    EXPECT_EQ(shown(t->mSavedDateTimeText.get()), "3/3/2026 : 10-5-8");
    EXPECT_EQ(shown(t->mDateTimePassedText.get()), "0/0/0 : 0-0-0");
    // The installed lambda refers to this test's local clock, so it is replaced before that
    // variable goes away.
    ApplicationTimer::setClock({});
}
