#include "game/screens/player_selection_screen.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/screen_manager.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(PlayerSelectionScreen);

void PlayerSelectionScreen::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("PurchasedButtonNormalTexture", PurchasedButtonNormalTexture, engine::AssetKind::Texture);
    f("PurchasedButtonActiveTexture", PurchasedButtonActiveTexture, engine::AssetKind::Texture);
    f("ActiveButtonNormalTexture", ActiveButtonNormalTexture, engine::AssetKind::Texture);
    f("ActiveButtonActiveTexture", ActiveButtonActiveTexture, engine::AssetKind::Texture);
    f("LockedButtonNormalTexture", LockedButtonNormalTexture, engine::AssetKind::Texture);
    f("LockedButtonActiveTexture", LockedButtonActiveTexture, engine::AssetKind::Texture);
}

void PlayerSelectionScreen::start() {
    Init();
    instance = this;
    sGameManager = matchController();
    if (GameManager* gm = sGameManager.get()) sPlayerManager = gm->scrPlayerManager;
    mgTipText = scene().find("TipText");
    if (mgTipText) setItemShown(mgTipText.get(), false);
    mbBats = object().name() == "BatsSelectionSubScreen(Clone)" || object().name() == "BatsSelectionSubScreen";
    auto find = [this](const char* n) { return engine::Ref<engine::SceneObject>(object().find(n)); };
    CoinValueObj = find("CoinValue");
    CoinValueBGObj = find("CoinValueBG");
    _PropText = find("PropText");
    _ScoreBonusText = find("ScoreBonusText");
    _Preview = find("Preview");
    _BuyLabel = find("BuyLabel");
    _PrevPlayerBtn = find("PrevPlayerButton");
    _NextPlayerBtn = find("NextPlayerButton");
    _PrevBatBtn = find("PrevBatButton");
    _NextBatBtn = find("NextBatButton");
    if (engine::SceneObject* b = object().find(mbBats ? "BuyBatButton" : "BuyPlayerButton")) BuyButton = b->getComponent<GUIItemButton>();
    PlayerManager* pm = sPlayerManager.get();
    // The look follows the entry shown (the worn one at first).
    if (mbBats) {
        curIndex = pm ? pm->_CurBatIndex : 0;
        changeBatParameters();
        ChekButtonBat(curIndex);
        CheckBatButtons();
    } else {
        curIndex = pm ? pm->_CurPlayerIndex : 0;
        changePlayerParameters();
        CheckButtonPlayer(curIndex);
        CheckPlayerButtons();
    }
    if (DataSaveDevice* d = sGameManager ? sGameManager->getComponent<DataSaveDevice>() : nullptr) {
        if (d->getFlagFromDevice(store_keys::kBatSelection) == 1) d->saveIntDataInDevice(store_keys::kBatSelection, 0);
        if (d->getFlagFromDevice(store_keys::kPlayerSelection) == 1) d->saveIntDataInDevice(store_keys::kPlayerSelection, 0);
    }
    onTap("PrevPlayerButton", [this] { changePlayer(-1); CheckPlayerButtons(); });
    onTap("NextPlayerButton", [this] { changePlayer(+1); CheckPlayerButtons(); });
    onTap("PrevBatButton", [this] { changeBat(-1); CheckBatButtons(); });
    onTap("NextBatButton", [this] { changeBat(+1); CheckBatButtons(); });
    onTap("BuyPlayerButton", [this] { PlayerButtonEvent(curIndex); });
    onTap("BuyBatButton", [this] { BatButtonEvent(curIndex); });
    onTap("BackFromBat", [this] { back(); });
    onTap("BackFromPlayer", [this] { back(); });
}

namespace {
/// One step of `dir` through `count` entries, stopping at both ends.
int stepped(int index, int dir, int count) {
    if (dir < 0 && index > 0) return index - 1;
    if (dir > 0 && index < count - 1) return index + 1;
    return index;
}
}  // namespace

void PlayerSelectionScreen::changePlayer(int dir) {
    PlayerManager* pm = sPlayerManager.get();
    curIndex = stepped(curIndex, dir, pm ? static_cast<int>(pm->Playertype.size()) : 0);
    CheckButtonPlayer(curIndex);
    changePlayerParameters();
}

void PlayerSelectionScreen::changeBat(int dir) {
    PlayerManager* pm = sPlayerManager.get();
    curIndex = stepped(curIndex, dir, pm ? static_cast<int>(pm->BatType.size()) : 0);
    ChekButtonBat(curIndex);
    changeBatParameters();
}

void PlayerSelectionScreen::changePlayerParameters() {
    PlayerManager* pm = sPlayerManager.get();
    if (!pm || curIndex < 0 || curIndex >= static_cast<int>(pm->Playertype.size())) return;
    const Player& p = pm->Playertype[curIndex];
    if (auto* img = _Preview ? _Preview->getComponent<engine::ScreenImage>() : nullptr) img->setTexture(p.PlayerTexture);
    setScreenText(CoinValueObj.get(), std::to_string(p.PurchasedCoinRequired));
    setScreenText(_PropText.get(), p.PlayerName);
}

void PlayerSelectionScreen::changeBatParameters() {
    PlayerManager* pm = sPlayerManager.get();
    if (!pm || curIndex < 0 || curIndex >= static_cast<int>(pm->BatType.size())) return;
    const Bat& b = pm->BatType[curIndex];
    if (auto* img = _Preview ? _Preview->getComponent<engine::ScreenImage>() : nullptr) img->setTexture(b.BatTexture);
    setScreenText(CoinValueObj.get(), std::to_string(b.PurchasedCoinRequired));
    setScreenText(_PropText.get(), b.BatName);
    setScreenText(_ScoreBonusText.get(),
                  b.ScorePercentage == 0 ? std::string("No Bonus") : std::to_string(b.ScorePercentage) + "% more score");
}

void PlayerSelectionScreen::setLook(eStatus status) {
    const std::string* normal = &LockedButtonNormalTexture;
    const std::string* active = &LockedButtonActiveTexture;
    const char* label = "BUY";
    if (status == eStatus::Purchased) normal = &PurchasedButtonNormalTexture, active = &PurchasedButtonActiveTexture, label = "USE";
    if (status == eStatus::Active) normal = &ActiveButtonNormalTexture, active = &ActiveButtonActiveTexture, label = "IN USE";
    if (GUIItemButton* b = BuyButton.get()) {
        b->_texNormalState = *normal;
        b->_texSelectedState = *active;
        b->_texHoverState = *active;
        if (auto* img = b->object().getComponent<engine::ScreenImage>()) img->setTexture(*normal);
    }
    setScreenText(_BuyLabel.get(), label);
    // The price is shown only while the entry is still to buy.
    const bool locked = status == eStatus::locked;
    setItemShown(CoinValueObj.get(), locked);
    setItemShown(CoinValueBGObj.get(), locked);
    if (engine::SceneObject* icon = object().find("CoinValueIcon")) setItemShown(icon, locked);
}

void PlayerSelectionScreen::CheckButtonPlayer(int i) {
    PlayerManager* pm = sPlayerManager.get();
    if (pm && i >= 0 && i < static_cast<int>(pm->Playertype.size())) setLook(pm->Playertype[i].eStatusType);
}

void PlayerSelectionScreen::ChekButtonBat(int i) {
    PlayerManager* pm = sPlayerManager.get();
    if (pm && i >= 0 && i < static_cast<int>(pm->BatType.size())) setLook(pm->BatType[i].eStatusType);
}

// An arrow button and its label ("PrevBatButton" and "PrevBatLabel") show and hide together.
void PlayerSelectionScreen::showArrow(engine::SceneObject* button, bool shown) {
    if (!button) return;
    setItemShown(button, shown);
    std::string label = button->name();
    if (const auto at = label.rfind("Button"); at != std::string::npos) label.replace(at, 6, "Label");
    setItemShown(object().find(label), shown);
}

void PlayerSelectionScreen::CheckPlayerButtons() {
    PlayerManager* pm = sPlayerManager.get();
    const int last = pm ? static_cast<int>(pm->Playertype.size()) - 1 : 0;
    showArrow(_PrevPlayerBtn.get(), curIndex > 0);
    showArrow(_NextPlayerBtn.get(), curIndex < last);
}

void PlayerSelectionScreen::CheckBatButtons() {
    PlayerManager* pm = sPlayerManager.get();
    const int last = pm ? static_cast<int>(pm->BatType.size()) - 1 : 0;
    showArrow(_PrevBatBtn.get(), curIndex > 0);
    showArrow(_NextBatBtn.get(), curIndex < last);
}

namespace {
// One tap of the buy button on entry `index` of `list`: a locked entry is bought when the wallet holds its price
// (else the coin counter pulses and nothing is taken), a bought one is worn, a worn one stays. False when the
// wallet refused.
template <class T, class Buy, class Wear>
bool buyOrWear(std::vector<T>& list, int index, const std::string& name, Buy buy, Wear wear) {
    switch (list[index].eStatusType) {
    case eStatus::locked:
        if (!buy(name)) {
            if (GUIHandler* gui = interfaceController()) gui->ShowLessCoinsEffect();
            return false;
        }
        return true;
    case eStatus::Purchased: wear(name); return true;
    case eStatus::Active: return true;
    }
    return true;
}
}  // namespace

void PlayerSelectionScreen::PlayerButtonEvent(int index) {
    PlayerManager* pm = sPlayerManager.get();
    if (!pm || index < 0 || index >= static_cast<int>(pm->Playertype.size())) return;
    if (buyOrWear(pm->Playertype, index, pm->Playertype[index].PlayerName,
                  [pm](const std::string& n) { return pm->PurchasePlayer(n); },
                  [pm](const std::string& n) { pm->ActivateAndUnlockPlayer(n); }))
        CheckButtonPlayer(index);
}

void PlayerSelectionScreen::BatButtonEvent(int index) {
    PlayerManager* pm = sPlayerManager.get();
    if (!pm || index < 0 || index >= static_cast<int>(pm->BatType.size())) return;
    if (buyOrWear(pm->BatType, index, pm->BatType[index].BatName,
                  [pm](const std::string& n) { return pm->PurchaseBat(n); },
                  [pm](const std::string& n) { pm->ActivateAndUnlockBat(n); }))
        ChekButtonBat(index);
}

void PlayerSelectionScreen::back() {
    GUIHandler* gui = interfaceController();
    if (!gui) return;
    gui->closeCustomization();
    gui->EnableInput();
}

void PlayerSelectionScreen::CloseThisFromBack() {
    if (State() != eGUI_ITEMS_MANAGER_STATE::Settled || !_screenManager) return;
    back();
}

// Items can be shown or hidden only once they have entered: the arrows and the price follow the entry now.
void PlayerSelectionScreen::OnEntryAnimationCompleted() {
    if (mbBats) {
        ChekButtonBat(curIndex);
        CheckBatButtons();
    } else {
        CheckButtonPlayer(curIndex);
        CheckPlayerButtons();
    }
}

void PlayerSelectionScreen::OnExitAnimationCompleted() {
    if (mgTipText) setItemShown(mgTipText.get(), true);
}

void PlayerSelectionScreen::onDestroy() {
    if (instance.get() == this) instance.reset();
}

}  // namespace game
