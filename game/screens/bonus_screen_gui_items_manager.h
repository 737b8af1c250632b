#pragma once
// "BonusScreen", the daily spin wheel's pop-up (pop-up slot): the remaining spins, the coins won since it
// opened, the countdown to the next batch, and the Spin and Back buttons. Once it has entered it makes the
// daily bonus object (the wheel with its own camera) and hands it this screen. While the wheel turns neither
// button nor the back key answers. It closes itself; opened from the not-enough-coins pop-up it gives the
// level-loading screen its input back.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"
#include "game/screens/timed_popup_gui_items_manager.h"

namespace game {

class DailyBonusHandler;

class BonusScreenGUIItemsmanager : public TimedPopupGUIItemsManager {
public:
    engine::TemplateRef _DailyBonusHandler{"DailyBonus"};
    engine::Ref<engine::SceneObject> _CoinText, _RaminingSpins, _TimerCount, _CollectedCoins;
    engine::Ref<engine::SceneObject> mgDailyBonusHandlerRef;
    bool mbCanClose = true;
    std::vector<engine::Ref<engine::ScreenElement>> mHiddenBeneath;

    void spinCall();
    /// After a spin: Spin answers again while spins remain; Back always.
    void EnableSpinButton();
    void DisableSpinButton();

    void showRemainingSpins(int spins);
    void showCollectedCoins(int coins);
    /// The coin counter's text (coins fly to it), or nullptr.
    const engine::ScreenText* coinCounter() const;

    void awake() override;
    void start() override;
    void fields(engine::Fields& f) override;
    void OnEntryAnimationCompleted() override;
    void OnBackButton() override;
    void onDestroy() override;

private:
    /// The wheel is drawn in the 3D view, under every screen-space item: while it shows, the items of the
    /// screens beneath are hidden, and shown again when this screen leaves.
    void hideScreensBeneath();
    void showScreensBeneath();
    void back();
    void leftScreen();
};

}  // namespace game
