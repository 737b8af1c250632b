#include "game/rewards/ttf_timer.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/storage/store.h"
#include "game/rewards/application_timer.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(TTF_Timer);

void TTF_Timer::fields(engine::Fields& f) {
    f("resetTimer", resetTimer);
    f("mCurrentDateTimeText", mCurrentDateTimeText);
    f("mSavedDateTimeText", mSavedDateTimeText);
    f("mDateTimePassedText", mDateTimePassedText);
}

void TTF_Timer::update() {
    engine::Store* store = context().store;
    if (!store) return;
    if (resetTimer) {
        resetTimer = false;
        ApplicationTimer::resetSavedTimer(*store);
    }
    setScreenText(mCurrentDateTimeText.get(), ApplicationTimer::formatDateTime(ApplicationTimer::now()));
    setScreenText(mSavedDateTimeText.get(), ApplicationTimer::formatDateTime(ApplicationTimer::savedTime(*store)));
    setScreenText(mDateTimePassedText.get(), ApplicationTimer::formatPassed(ApplicationTimer::getNoOfSecondsPassed(*store)));
}

}  // namespace game
