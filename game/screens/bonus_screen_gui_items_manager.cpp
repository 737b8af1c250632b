#include "game/screens/bonus_screen_gui_items_manager.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "engine/ui/screen_image.h"
#include "game/audio/sound_manager.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/play/data_save_device.h"
#include "game/rewards/bonus_handler.h"
#include "game/rewards/daily_bonus_handler.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(BonusScreenGUIItemsmanager);

namespace {
constexpr const char* kSpinSound = "SpinWheel";
}

void BonusScreenGUIItemsmanager::fields(engine::Fields& f) {
    TimedPopupGUIItemsManager::fields(f);
    f("_DailyBonusHandler", _DailyBonusHandler);
}

void BonusScreenGUIItemsmanager::awake() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Show_Banner_Top_Ads, "");
}

void BonusScreenGUIItemsmanager::start() {
    Init();
    if (!_CoinText) _CoinText = object().find("CoinText");
    if (!_RaminingSpins) _RaminingSpins = object().find("RemainingSpinsText");
    if (!_TimerCount) _TimerCount = object().find("TimerText");
    if (!_CollectedCoins) _CollectedCoins = object().find("CollectedCoinsText");
    if (GUIHandler* gui = interfaceController()) gui->addCoinTextsObjects(_CoinText.get());
    setAsTabButton("SpinButton");
    setAsTabButton("BackButton");
    engine::Store* store = context().store;
    showRemainingSpins(store ? store->getInt(store_keys::kRemainingSpins) : 0);
    showCollectedCoins(0);
    const bool spinsAvailable = store && store->getInt(store_keys::kBonusSpinsActive) == 1;
    setButtonActive(0, spinsAvailable && store->getInt(store_keys::kRemainingSpins) > 0);
    setScreenText(_TimerCount.get(), spinsAvailable ? "Spin the wheel!" : "");
    onTap("SpinButton", [this] { spinCall(); });
    onTap("BackButton", [this] { back(); });
}

void BonusScreenGUIItemsmanager::OnEntryAnimationCompleted() {
    if (mgDailyBonusHandlerRef || _DailyBonusHandler.empty()) return;
    hideScreensBeneath();
    engine::SceneObject& daily = scene().instantiate(_DailyBonusHandler);
    mgDailyBonusHandlerRef = &daily;
    if (auto* wheel = daily.getComponent<DailyBonusHandler>()) wheel->_BonusScreenGUIItemsmanager = this;
    if (auto* timer = daily.getComponent<BonusHandler>()) timer->_TimerCount = _TimerCount;
}

void BonusScreenGUIItemsmanager::spinCall() {
    DailyBonusHandler* wheel = mgDailyBonusHandlerRef ? mgDailyBonusHandlerRef->getComponent<DailyBonusHandler>() : nullptr;
    engine::Store* store = context().store;
    if (!wheel || !store || store->getInt(store_keys::kRemainingSpins) <= 0 ||
        store->getInt(store_keys::kBonusSpinsActive) != 1)
        return;
    DisableSpinButton();
    wheel->spinSelected();
    SoundManager::Instance(*this).PlaySFX(kSpinSound);
}

void BonusScreenGUIItemsmanager::DisableSpinButton() {
    setButtonActive(0, false);
    setButtonActive(1, false);
    mbCanClose = false;
    if (ScreenManager* slot = _screenManager.get()) slot->DisableInput();
}

void BonusScreenGUIItemsmanager::EnableSpinButton() {
    engine::Store* store = context().store;
    setButtonActive(0, store && store->getInt(store_keys::kRemainingSpins) != 0 &&
                           store->getInt(store_keys::kBonusSpinsActive) == 1);
    setButtonActive(1, true);
    mbCanClose = true;
    if (ScreenManager* slot = _screenManager.get()) slot->EnableInput();
}

void BonusScreenGUIItemsmanager::showRemainingSpins(int spins) {
    setScreenText(_RaminingSpins.get(), "Remaining\nSpins : " + std::to_string(spins));
}

void BonusScreenGUIItemsmanager::showCollectedCoins(int coins) {
    setScreenText(_CollectedCoins.get(), "Coins Gained\n" + std::to_string(coins));
}

const engine::ScreenText* BonusScreenGUIItemsmanager::coinCounter() const { return screenTextOf(_CoinText.get()); }

void BonusScreenGUIItemsmanager::OnBackButton() {
    if (mbCanClose) back();
}

void BonusScreenGUIItemsmanager::back() {
    if (!mbCanClose || closingItself()) return;
    GUIHandler* gui = interfaceController();
    if (engine::SceneObject* cam = scene().find("BonusCameraNotEnoughCoin(Clone)")) {
        if (engine::SceneObject* loading = scene().find("LevelLoadingSubScreenManager(Clone)"))
            if (auto* slot = loading->getComponent<ScreenManager>()) slot->EnableInput();
        if (gui) gui->closeBonusScreenFromBonus();
        scene().destroy(*cam);
    } else if (gui) {
        gui->closeBonusScreen();
    }
    closeScreenThen([this] { leftScreen(); });
}

void BonusScreenGUIItemsmanager::hideScreensBeneath() {
    auto hide = [this](engine::ScreenElement* e) {
        if (e->object().isChildOf(object()) || &e->object() == &object() || !e->enabled()) return;
        e->setEnabled(false);
        mHiddenBeneath.emplace_back(e);
    };
    for (auto* e : scene().findComponents<engine::ScreenImage>()) hide(e);
    for (auto* e : scene().findComponents<engine::ScreenText>()) hide(e);
}

void BonusScreenGUIItemsmanager::showScreensBeneath() {
    for (auto& e : mHiddenBeneath)
        if (e) e->setEnabled(true);
    mHiddenBeneath.clear();
}

void BonusScreenGUIItemsmanager::leftScreen() {
    showScreensBeneath();
    if (GUIHandler* gui = interfaceController()) gui->removeCoinTextsObjects(_CoinText.get());
    if (mgDailyBonusHandlerRef && !mgDailyBonusHandlerRef->destroyRequested()) scene().destroy(*mgDailyBonusHandlerRef);
}

void BonusScreenGUIItemsmanager::onDestroy() {
    // However the screen goes, the wheel and its camera go with it and the screens beneath show again.
    showScreensBeneath();
    if (mgDailyBonusHandlerRef && !mgDailyBonusHandlerRef->destroyRequested()) scene().destroy(*mgDailyBonusHandlerRef);
    TimedPopupGUIItemsManager::onDestroy();
}

}  // namespace game
