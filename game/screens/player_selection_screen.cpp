/*
 * Runs one paged list for either players or bats, the kind being settled in start from the
 * object's name. Start copies the first card for every further entry, fills the cards from the
 * player manager's catalogue and opens on the worn entry. From then on update derives curIndex
 * from the scroll page and reports changes through onEntryShown, while taps buy or wear through
 * the player manager and then redraw every card's button. Item names built by itemOf tie cards to
 * entries, so the cards must exist before anything is filled or given a tap handler.
 */
#include "game/screens/player_selection_screen.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/gui/menu_item_exit_anim.h"
#include "game/gui/paging_delegate.h"
#include "game/gui/screen_manager.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"
#include "game/screens/shop_screen_manager.h"
#include "game/screens/shop_showroom.h"

namespace game {

ENGINE_COMPONENT(PlayerSelectionScreen);

void PlayerSelectionScreen::fields(engine::Fields& f) {
    ScrollAndPaging::fields(f);
    f("PurchasedButtonNormalTexture", PurchasedButtonNormalTexture, engine::AssetKind::Texture);
    f("PurchasedButtonActiveTexture", PurchasedButtonActiveTexture, engine::AssetKind::Texture);
    f("ActiveButtonNormalTexture", ActiveButtonNormalTexture, engine::AssetKind::Texture);
    f("ActiveButtonActiveTexture", ActiveButtonActiveTexture, engine::AssetKind::Texture);
    f("LockedButtonNormalTexture", LockedButtonNormalTexture, engine::AssetKind::Texture);
    f("LockedButtonActiveTexture", LockedButtonActiveTexture, engine::AssetKind::Texture);
}

// 0 without a player manager, which leaves the loops over the entries with nothing to do.
int PlayerSelectionScreen::entryCount() const {
    const PlayerManager* pm = sPlayerManager.get();
    if (!pm) return 0;
    return static_cast<int>(mbBats ? pm->BatType.size() : pm->Playertype.size());
}

std::string PlayerSelectionScreen::itemOf(int index, const std::string& part) const {
    return kind() + std::to_string(index + 1) + part;
}

void PlayerSelectionScreen::start() {
    // The list opened last is the one reachable through instance; onDestroy clears it.
    instance = this;
    sGameManager = matchController();
    if (GameManager* gm = sGameManager.get()) sPlayerManager = gm->scrPlayerManager;
    mgTipText = scene().find("TipText");
    if (mgTipText) setItemShown(mgTipText.get(), false);
    // Must be known before makeCards, because kind() and entryCount() both depend on it. The name
    // is accepted with and without the "(Clone)" suffix.
    mbBats = object().name() == "BatsSelectionSubScreen(Clone)" || object().name() == "BatsSelectionSubScreen";
    makeCards();
    // An empty catalogue still counts as one page, which keeps the upper bound of the clamp below
    // at 0 and not under its lower bound.
    _Pages = std::max(1, entryCount());
    InitScroll();
    if (mbBats) changeBatParameters();
    else changePlayerParameters();
    refreshLooks();
    // The list opens on the entry worn now.
    const PlayerManager* pm = sPlayerManager.get();
    const int worn = pm ? (mbBats ? pm->_CurBatIndex : pm->_CurPlayerIndex) : 0;
    // A worn index outside the catalogue is pulled into range. Indexes count from 0 and pages from
    // 1, so worn entry 2 opens page 3.
    curIndex = std::clamp(worn, 0, _Pages - 1);
    miCurPage = curIndex + 1;
    // Sets the position directly, where showEntry slides there, so the list is already on its page
    // when it comes in.
    transform().setPosition(pagePosition(miCurPage, -1));
    if (PagingDelegate* dots = _pagingDelegate.get()) dots->OnPageChanged(miCurPage);
    // Opening either list turns both stored selection flags from 1 back to 0; other values are
    // left alone.
    if (DataSaveDevice* d = sGameManager ? sGameManager->getComponent<DataSaveDevice>() : nullptr) {
        if (d->getFlagFromDevice(store_keys::kBatSelection) == 1) d->saveIntDataInDevice(store_keys::kBatSelection, 0);
        if (d->getFlagFromDevice(store_keys::kPlayerSelection) == 1) d->saveIntDataInDevice(store_keys::kPlayerSelection, 0);
    }
    // The shop's showroom batsman wears the entry on the page in front.
    if (!onEntryShown)
        if (ShopShowroom* room = scene().findComponent<ShopShowroom>()) {
            // The callback keeps a Ref and tests it on each call, since the showroom may be gone
            // by the time a page turns.
            engine::Ref<ShopShowroom> shown = room;
            // Of the two arguments one is the entry and the other -1: bat 2 calls show(-1, 2),
            // player 2 calls show(2, -1).
            onEntryShown = [shown, bats = mbBats](int i) {
                if (ShopShowroom* r = shown.get()) r->show(bats ? -1 : i, bats ? i : -1);
            };
        }
    for (int i = 0; i < entryCount(); ++i) {
        onTap(itemOf(i, "Button"), [this, i] {
            if (mbBats) BatButtonEvent(i);
            else PlayerButtonEvent(i);
        });
        // Each card has its own Close, and they all put away the whole list.
        onTap(itemOf(i, "Close"), [this] { back(); });
    }
}

// Every entry after the first gets a copy of the first card's items, a page (one unit of the list's view)
// further along.
void PlayerSelectionScreen::makeCards() {
    // The pattern is every child whose name is this prefix plus a part that does not start with a
    // digit: "Player1Button" belongs to it, "Player10Button" and a bare "Player1" do not.
    const std::string first = kind() + "1";
    std::vector<engine::SceneObject*> pattern;
    // Collected in full before any copying, because the copies become children of this same object
    // and would otherwise be walked over too.
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject* item = object().child(i);
        const std::string& n = item->name();
        if (n.rfind(first, 0) == 0 && n.size() > first.size() && !std::isdigit(static_cast<unsigned char>(n[first.size()])))
            pattern.push_back(item);
    }
    // Starts at 1, as the first card itself serves entry 0.
    for (int index = 1; index < entryCount(); ++index)
        for (engine::SceneObject* item : pattern) {
            engine::SceneObject& card = scene().copy(*item, &object());
            // The prefix is cut off and the part put behind the new number: for index 2,
            // "Bat1Price" leaves "Price" and becomes "Bat3Price".
            card.setName(itemOf(index, item->name().substr(first.size())));
            const float shift = static_cast<float>(index);
            engine::Vec3 p = card.transform().localPosition();
            card.transform().setLocalPosition({p.x + shift, p.y, p.z});
            // The entry and exit animations hold end positions of their own, so they need the same
            // shift as the item; unshifted, they would still name the first card's place.
            if (auto* entry = card.getComponent<MenuItemEntryAnim>()) entry->_EndPos.x += shift;
            if (auto* exit = card.getComponent<MenuItemExitAnim>()) exit->_EndPos.x += shift;
        }
}

void PlayerSelectionScreen::update() {
    if (!mbEntered) return;  // no drag until the cards have come in
    ScrollAndPaging::update();
    // The page comes from the scrolling base class, counted from 1. The inner max keeps the
    // clamp's bounds in order when there are no entries.
    curIndex = std::clamp(miCurPage - 1, 0, std::max(0, entryCount() - 1));
    // shownIndex_ starts at -1, so the first update after the cards have come in reports the
    // opening entry even though no page was turned.
    if (curIndex != shownIndex_) {
        shownIndex_ = curIndex;
        if (onEntryShown) onEntryShown(curIndex);
    }
}

// Clamps first, then pages: with 5 entries, index 99 goes to page 5 and -1 to page 1. Asking for
// the current page does nothing. curIndex is not set here; the next update after entry derives it
// and calls onEntryShown.
void PlayerSelectionScreen::showEntry(int index) {
    const int page = std::clamp(index, 0, std::max(0, entryCount() - 1)) + 1;
    if (page == miCurPage) return;
    miCurPage = page;
    moveToPosition(pagePosition(miCurPage, -1));
    if (PagingDelegate* dots = _pagingDelegate.get()) dots->OnPageChanged(miCurPage);
}

// Works for both kinds of card, as itemOf picks the prefix. A card without a Preview item or
// without an image on it simply gets no picture.
void PlayerSelectionScreen::fillCard(int index, const std::string& texture, int price, const std::string& name) {
    if (engine::SceneObject* o = object().find(itemOf(index, "Preview")))
        if (auto* img = o->getComponent<engine::ScreenImage>()) img->setTexture(texture);
    setScreenText(object().find(itemOf(index, "Price")), std::to_string(price));
    setScreenText(object().find(itemOf(index, "Name")), name);
}

void PlayerSelectionScreen::changePlayerParameters() {
    PlayerManager* pm = sPlayerManager.get();
    if (!pm) return;
    for (int i = 0; i < static_cast<int>(pm->Playertype.size()); ++i) {
        const Player& p = pm->Playertype[i];
        fillCard(i, p.PlayerTexture, p.PurchasedCoinRequired, p.PlayerName);
    }
}

// Does what changePlayerParameters does, plus the bonus line: 0 reads "No Bonus" and 15 reads "15%
// more score".
void PlayerSelectionScreen::changeBatParameters() {
    PlayerManager* pm = sPlayerManager.get();
    if (!pm) return;
    for (int i = 0; i < static_cast<int>(pm->BatType.size()); ++i) {
        const Bat& b = pm->BatType[i];
        fillCard(i, b.BatTexture, b.PurchasedCoinRequired, b.BatName);
        setScreenText(object().find(itemOf(i, "Bonus")), b.ScorePercentage == 0
                                                             ? std::string("No Bonus")
                                                             : std::to_string(b.ScorePercentage) + "% more score");
    }
}

void PlayerSelectionScreen::setLook(int index, eStatus status) {
    // The locked look is the starting point, and the two tests below replace all three values
    // together for a bought or a worn entry.
    const std::string* normal = &LockedButtonNormalTexture;
    const std::string* active = &LockedButtonActiveTexture;
    const char* label = "BUY";
    if (status == eStatus::Purchased) normal = &PurchasedButtonNormalTexture, active = &PurchasedButtonActiveTexture, label = "USE";
    if (status == eStatus::Active) normal = &ActiveButtonNormalTexture, active = &ActiveButtonActiveTexture, label = "IN USE";
    if (engine::SceneObject* o = object().find(itemOf(index, "Button")))
        if (auto* b = o->getComponent<GUIItemButton>()) {
            b->_texNormalState = *normal;
            // Selected and hover share the active texture, so a button has two pictures for its
            // three states.
            b->_texSelectedState = *active;
            b->_texHoverState = *active;
            // The image is switched at once, as the button's fields above only name the textures
            // for its states.
            if (auto* img = o->getComponent<engine::ScreenImage>()) img->setTexture(*normal);
        }
    setScreenText(object().find(itemOf(index, "Label")), label);
    // The price is shown only while the entry is still to buy.
    const bool locked = status == eStatus::locked;
    for (const char* part : {"Price", "PriceBG", "PriceIcon"}) setItemShown(object().find(itemOf(index, part)), locked);
}

// An index outside the catalogue is ignored, so list[i] is never read out of range here;
// ChekButtonBat keeps the same rule for bats.
void PlayerSelectionScreen::CheckButtonPlayer(int i) {
    PlayerManager* pm = sPlayerManager.get();
    if (pm && i >= 0 && i < static_cast<int>(pm->Playertype.size())) setLook(i, pm->Playertype[i].eStatusType);
}

void PlayerSelectionScreen::ChekButtonBat(int i) {
    PlayerManager* pm = sPlayerManager.get();
    if (pm && i >= 0 && i < static_cast<int>(pm->BatType.size())) setLook(i, pm->BatType[i].eStatusType);
}

// Every card: wearing one entry takes the "in use" look from the one worn before.
void PlayerSelectionScreen::refreshLooks() {
    for (int i = 0; i < entryCount(); ++i) {
        if (mbBats) ChekButtonBat(i);
        else CheckButtonPlayer(i);
    }
}

namespace {
// One tap of the buy button on entry `index` of `list`: a locked entry is bought when the wallet holds its price
// (else the coin counter pulses, nothing is taken and the not-enough-coins pop-up offers more), a bought one is
// worn, a worn one stays. False when the
// wallet refused.
template <class T, class Buy, class Wear>
bool buyOrWear(std::vector<T>& list, int index, const std::string& name, Buy buy, Wear wear) {
    switch (list[index].eStatusType) {
    case eStatus::locked:
        // The buy callback decides whether the coins suffice; this function only reacts to its
        // answer. A refusal is shown twice over, by the coin counter and, when a shop screen
        // exists, by the shop.
        if (!buy(name)) {
            if (GUIHandler* gui = interfaceController()) gui->ShowLessCoinsEffect();
            if (ShopScreenManager* shop = ShopScreenManager::instance.get()) shop->refusedPurchase();
            return false;
        }
        return true;
    case eStatus::Purchased: wear(name); return true;
    case eStatus::Active: return true;
    }
    // Reached only by a status that is none of the three above, and treated like a worn entry.
    return true;
}
}  // namespace

// The index is checked before buyOrWear, which reads list[index] unchecked. The player manager is
// addressed by name, not by index. After a refusal the cards are not redrawn, since no purchase
// went through.
void PlayerSelectionScreen::PlayerButtonEvent(int index) {
    PlayerManager* pm = sPlayerManager.get();
    if (!pm || index < 0 || index >= static_cast<int>(pm->Playertype.size())) return;
    if (buyOrWear(pm->Playertype, index, pm->Playertype[index].PlayerName,
                  [pm](const std::string& n) { return pm->PurchasePlayer(n); },
                  [pm](const std::string& n) { pm->ActivateAndUnlockPlayer(n); }))
        refreshLooks();
}

// The same path as PlayerButtonEvent, over BatType and the bat calls of the player manager.
void PlayerSelectionScreen::BatButtonEvent(int index) {
    PlayerManager* pm = sPlayerManager.get();
    if (!pm || index < 0 || index >= static_cast<int>(pm->BatType.size())) return;
    if (buyOrWear(pm->BatType, index, pm->BatType[index].BatName,
                  [pm](const std::string& n) { return pm->PurchaseBat(n); },
                  [pm](const std::string& n) { pm->ActivateAndUnlockBat(n); }))
        refreshLooks();
}

// Closes the customisation slot first and then gives input back to the interface.
void PlayerSelectionScreen::back() {
    GUIHandler* gui = interfaceController();
    if (!gui) return;
    gui->closeCustomization();
    gui->EnableInput();
}

// The back key counts only while the list has settled, so pressing it during the entry or exit
// animation does nothing. A card's Close calls back() directly and does not pass this test.
void PlayerSelectionScreen::CloseThisFromBack() {
    if (State() != eGUI_ITEMS_MANAGER_STATE::Settled || !_screenManager) return;
    back();
}

// Items can be shown or hidden only once they have entered: the prices follow the entry now.
void PlayerSelectionScreen::OnEntryAnimationCompleted() {
    // Opens the gate in update, for both dragging and the reports to the showroom.
    mbEntered = true;
    refreshLooks();
}

// Brings back the tip text that start hid while the list was up.
void PlayerSelectionScreen::OnExitAnimationCompleted() {
    if (mgTipText) setItemShown(mgTipText.get(), true);
}

void PlayerSelectionScreen::onDestroy() {
    // Cleared only if it still points here: another list may have started and taken the place
    // before this one is destroyed.
    if (instance.get() == this) instance.reset();
    // Paging only previewed entries on the showroom batsman, so he is sent back to what is really
    // worn.
    if (ShopShowroom* room = scene().findComponent<ShopShowroom>()) room->showWorn();
    ScrollAndPaging::onDestroy();
}

}  // namespace game
