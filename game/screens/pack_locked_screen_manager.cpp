/*
 * Fills the locked pack's labels from the interface controller's catalogue and passes the purchase
 * on to that controller. The pack in question is the controller's _LoadedPackForLockingState, read
 * afresh for the texts and again on the tap, so both follow the same index. This class checks only
 * the index and the coins; the state change after a purchase happens in the controller. The coin
 * label is registered with the controller at start and taken out again when the exit animation has
 * completed.
 */
#include "game/screens/pack_locked_screen_manager.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/game_manager.h"
#include "game/play/player_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/level_sel_screen_manager.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(PackLockedScreenManager);

void PackLockedScreenManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_CoinText", _CoinText);
    f("_PackRequirementText", _PackRequirementText);
    f("_PackProgressText", _PackProgressText);
    f("_CoinRequirementText", _CoinRequirementText);
}

void PackLockedScreenManager::start() {
    Init();
    sGameManager = matchController();
    sGUIHandler = interfaceController();
    // A reference already set through the fields is kept; only an empty one is looked up by name
    // among this object's items.
    if (!_CoinText) _CoinText = object().find("CoinText");
    if (!_PackRequirementText) _PackRequirementText = object().find("PackRequirementText");
    if (!_PackProgressText) _PackProgressText = object().find("PackProgressText");
    if (!_CoinRequirementText) _CoinRequirementText = object().find("CoinRequirementText");
    if (GUIHandler* gui = sGUIHandler.get()) gui->addCoinTextsObjects(_CoinText.get());
    setAllTexts();
    onTap("UnlockButton", [this] { BuyPack(); });
}

// Meant to run once for each screen: two of the numbers are appended to the text already in the
// label, so a second call would add them again.
void PackLockedScreenManager::setAllTexts() {
    GUIHandler* gui = sGUIHandler.get();
    if (!gui) return;
    const auto& packs = gui->catalogue()._PackDetails;
    const int p = gui->_LoadedPackForLockingState;
    if (p < 0 || p >= static_cast<int>(packs.size())) return;
    const PackDetails& pack = packs[p];
    // Place of the pack within its country. With three packs to a country, p = 4 gives position 1,
    // so the stars asked for are those of Pack1, and the progress is read from packs[3].
    const int position = p % kPacksPerCountry;
    if (position != 0) {
        setScreenText(_PackRequirementText.get(), "Requires " + std::to_string(pack._StarsNeededInPrevLevel) +
                                                      (position == 1 ? " Stars in Pack1" : " Stars in Pack2"));
    }
    auto append = [](engine::SceneObject* o, int value) {
        if (engine::ScreenText* t = screenTextOf(o)) t->setText(t->text() + std::to_string(value));
    };
    // The very first pack has no predecessor, and packs[-1] would be out of range.
    if (p > 0) append(_PackProgressText.get(), packs[p - 1]._StarsObtaineedInCurrentLevel);
    append(_CoinRequirementText.get(), pack._CoinsRequiredForUnlocking);
}

bool PackLockedScreenManager::BuyPack() {
    GUIHandler* gui = sGUIHandler.get();
    if (!gui) return false;
    const auto& packs = gui->catalogue()._PackDetails;
    const int p = gui->_LoadedPackForLockingState;
    if (p < 0 || p >= static_cast<int>(packs.size())) return false;
    PlayerManager* wallet = gui->object().getComponent<PlayerManager>();
    // The live wallet comes first, then the stored total, then 0 when there is no store either.
    const int coins = wallet ? wallet->GetTotalCoinStatus() : (context().store ? context().store->getInt("TotalCoin") : 0);
    // Holding exactly the price is enough: at a price of 500, 500 coins buy and 499 do not.
    if (coins < packs[p]._CoinsRequiredForUnlocking) {
        gui->ShowLessCoinsEffect();
        return false;
    }
    // The interface controller stores the unlock, takes the price and selects the pack's tab.
    return gui->BuyPack();
}

void PackLockedScreenManager::OnEntryAnimationCompleted() {
    if (GUIHandler* gui = sGUIHandler.get()) gui->EnableInput();
}

// Undoes the registration made in start, so the controller does not keep a label of a screen that
// has left.
void PackLockedScreenManager::OnExitAnimationCompleted() {
    if (GUIHandler* gui = sGUIHandler.get()) gui->removeCoinTextsObjects(_CoinText.get());
}

void PackLockedScreenManager::OnBackButton() { LevelSelScreenManager::backFromSubScreen(sGUIHandler.get()); }

}  // namespace game
