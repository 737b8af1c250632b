#pragma once
// The shop's player and bat lists beside its showroom, "PlayerSelectionSubScreen" and "BatsSelectionSubScreen"
// (customisation slot): a sideways paged list with one card for each player (or bat) of the catalogue, showing
// its name, kit or bat, price and (for bats) score bonus, and a button that buys a locked entry (when the wallet
// holds its price; otherwise the coin counter pulses and nothing is taken), wears a bought one, and shows the
// worn one as in use. The list opens on the worn entry; a drag turns a page and a flick carries it further,
// page dots show where it is, and the showroom batsman wears the entry on the page in front. The screen's items
// of the first card ("Player1..." or "Bat1...": Card, Name, Close, CloseLabel, Preview, Bonus, PriceBG,
// PriceIcon, Price, Button, Label) are the pattern of every card: each entry gets a copy of them, one page
// further along. A card's Close puts the list away.
#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "game/gui/scroll_and_paging.h"
#include "game/play/roster.h"

namespace game {

class GameManager;
class PlayerManager;
class GUIItemButton;

class PlayerSelectionScreen : public ScrollAndPaging {
public:
    static inline engine::Ref<PlayerSelectionScreen> instance;

    engine::Ref<PlayerManager> sPlayerManager;
    engine::Ref<GameManager> sGameManager;
    /// The entry on the page in front (0-based).
    int curIndex = 0;
    engine::Ref<engine::SceneObject> mgTipText;
    std::string PurchasedButtonNormalTexture = "gui_button_confirm", PurchasedButtonActiveTexture = "gui_button_confirm_pressed";
    std::string ActiveButtonNormalTexture = "gui_button_disabled", ActiveButtonActiveTexture = "gui_button_disabled";
    std::string LockedButtonNormalTexture = "gui_button_primary", LockedButtonActiveTexture = "gui_button_primary_pressed";
    /// Called with the entry on the page in front whenever it changes (and once the list opens).
    std::function<void(int)> onEntryShown;

    bool isBatScreen() const { return mbBats; }
    /// Players or bats in the catalogue (the cards and pages of the list).
    int entryCount() const;
    /// The name of card `index`'s item `part` ("Bat3Button" for part "Button" of bat index 2).
    std::string itemOf(int index, const std::string& part) const;
    /// Pages the list to entry `index` (clamped to the catalogue).
    void showEntry(int index);
    /// Names, kits or bats, prices and bonuses of every card from the catalogue.
    void changePlayerParameters();
    void changeBatParameters();
    /// Card i's button takes the look of entry i's status; its price shows only while it is to buy.
    void CheckButtonPlayer(int index);
    void ChekButtonBat(int index);
    void PlayerButtonEvent(int index);
    void BatButtonEvent(int index);
    void CloseThisFromBack();

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;
    void OnEntryAnimationCompleted() override;
    void OnExitAnimationCompleted() override;
    void OnBackButton() override { CloseThisFromBack(); }
    void onDestroy() override;

private:
    void makeCards();
    /// Card `index`'s kit or bat picture, price and name.
    void fillCard(int index, const std::string& texture, int price, const std::string& name);
    void refreshLooks();
    void setLook(int index, eStatus status);
    void back();
    std::string kind() const { return mbBats ? "Bat" : "Player"; }
    bool mbBats = false;
    bool mbEntered = false;
    int shownIndex_ = -1;  // the entry last reported to onEntryShown
};

}  // namespace game
